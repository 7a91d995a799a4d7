/*
 * Checks raw numbers against the goal and icon enumerations and turns goal kinds into their names.
 * The two range checks and the name switch repeat by hand what the enumerations declare, so a new
 * member has to be added here too, or its number is refused or named "?". The goal and icon checks
 * differ on purpose of their numbering: 16 is an icon but no goal, while 43 is a goal but no icon.
 */
#include "board/flow/level_enums.h"

namespace board {

// The bounds go first, then the gaps: 21 passes, 23 lies in the gap from 22 to 24 and fails, 45 is
// past the end and fails. The value -1, None, counts as known.
bool IsKnownGoalType(std::int32_t value) {
  if (value < -1 || value > 44) return false;
  return value != 16 && value != 19 && !(value >= 22 && value <= 24);
}

// One gap only, so 22 to 24 pass here although the goal check refuses them.
bool IsKnownIconType(std::int32_t value) { return value >= -1 && value <= 42 && value != 19; }

// The results are string literals, so callers may keep the pointer and must not free it.
const char* GoalTypeName(EGoalType goal) {
  switch (goal) {
    case EGoalType::None: return "None";
    case EGoalType::ChipBlue: return "ChipBlue";
    case EGoalType::ChipCyan: return "ChipCyan";
    case EGoalType::ChipGreen: return "ChipGreen";
    case EGoalType::ChipOrange: return "ChipOrange";
    case EGoalType::ChipPurple: return "ChipPurple";
    case EGoalType::ChipRed: return "ChipRed";
    case EGoalType::ChipYellow: return "ChipYellow";
    case EGoalType::Box: return "Box";
    case EGoalType::Jelly: return "Jelly";
    case EGoalType::Bear: return "Bear";
    case EGoalType::Ice: return "Ice";
    case EGoalType::Cup: return "Cup";
    case EGoalType::Chain: return "Chain";
    case EGoalType::ItemInBox: return "ItemInBox";
    case EGoalType::Jam: return "Jam";
    case EGoalType::SalverCoin: return "SalverCoin";
    case EGoalType::Ticket: return "Ticket";
    case EGoalType::Coin: return "Coin";
    case EGoalType::Hole: return "Hole";
    case EGoalType::ChocolateDuck: return "ChocolateDuck";
    case EGoalType::BoostRocket: return "BoostRocket";
    case EGoalType::BoostAir: return "BoostAir";
    case EGoalType::BoostBomb: return "BoostBomb";
    case EGoalType::BoostRainbow: return "BoostRainbow";
    case EGoalType::BoostAll: return "BoostAll";
    case EGoalType::Pancakes: return "Pancakes";
    case EGoalType::RubbishCup: return "RubbishCup";
    case EGoalType::CocosMark: return "CocosMark";
    case EGoalType::BoostBombRocket: return "BoostBombRocket";
    case EGoalType::BoostBombBomb: return "BoostBombBomb";
    case EGoalType::BoostBombAir: return "BoostBombAir";
    case EGoalType::BoostRocketRocket: return "BoostRocketRocket";
    case EGoalType::BoostRocketAir: return "BoostRocketAir";
    case EGoalType::BoostAirAir: return "BoostAirAir";
    case EGoalType::BoostRainbowRainbow: return "BoostRainbowRainbow";
    case EGoalType::BoostRainbowRocket: return "BoostRainbowRocket";
    case EGoalType::BoostRainbowAir: return "BoostRainbowAir";
    case EGoalType::BoostRainbowBomb: return "BoostRainbowBomb";
    case EGoalType::Roulette: return "Roulette";
    case EGoalType::EventRoomMark: return "EventRoomMark";
  }
  // Reached when a number without a member, such as 16, was cast to the enumeration; the switch
  // has no default to catch it.
  return "?";
}

}  // namespace board
