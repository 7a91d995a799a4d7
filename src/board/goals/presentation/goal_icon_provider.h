#pragma once
// Icons of the goal kinds (least form), with a stand-in that answers at once with the
// built-in goal sprites until the goals feature loads its own atlas.

#include <cstdint>
#include <functional>
#include <string>

#include "board/flow/level_enums.h"

namespace board {

class IGoalIconProvider {
 public:
  // The sprite to draw ("sprites/level_flow/goal_box"); empty when the kind has no icon.
  using SpriteCallback = std::function<void(const std::string& sprite)>;

  virtual ~IGoalIconProvider() = default;
  // Loads the icon of a goal kind and calls back, at once or later.
  virtual void GetSpriteAsync(EGoalType goal, SpriteCallback callback) = 0;
};

struct BuiltinGoalIcon {
  EGoalType goal;
  const char* sprite;
};

// Every goal kind with its drawn icon: the chips and the board's obstacles as the
// play-level window draws them, the rest from the goals' own sheet.
inline constexpr BuiltinGoalIcon kBuiltinGoalIcons[] = {
    {EGoalType::ChipBlue, "sprites/level_flow/goal_chip_blue"},
    {EGoalType::ChipCyan, "sprites/level_flow/goal_chip_cyan"},
    {EGoalType::ChipGreen, "sprites/level_flow/goal_chip_green"},
    {EGoalType::ChipOrange, "sprites/level_flow/goal_chip_orange"},
    {EGoalType::ChipPurple, "sprites/level_flow/goal_chip_purple"},
    {EGoalType::ChipRed, "sprites/level_flow/goal_chip_red"},
    {EGoalType::ChipYellow, "sprites/level_flow/goal_chip_yellow"},
    {EGoalType::Box, "sprites/level_flow/goal_box"},
    {EGoalType::Jelly, "sprites/goals/goal_jelly"},
    {EGoalType::Bear, "sprites/level_flow/goal_bear"},
    {EGoalType::Ice, "sprites/level_flow/goal_ice"},
    {EGoalType::Cup, "sprites/level_flow/goal_cup"},
    {EGoalType::Chain, "sprites/level_flow/goal_chain"},
    {EGoalType::ItemInBox, "sprites/level_flow/goal_item_in_box"},
    {EGoalType::Jam, "sprites/goals/goal_jam"},
    {EGoalType::SalverCoin, "sprites/goals/goal_salver_coin"},
    {EGoalType::Ticket, "sprites/goals/goal_ticket"},
    {EGoalType::Coin, "sprites/goals/goal_coin"},
    {EGoalType::Hole, "sprites/goals/goal_hole"},
    {EGoalType::ChocolateDuck, "sprites/goals/goal_chocolate_duck"},
    {EGoalType::BoostRocket, "sprites/goals/goal_rocket"},
    {EGoalType::BoostAir, "sprites/goals/goal_air"},
    {EGoalType::BoostBomb, "sprites/goals/goal_bomb"},
    {EGoalType::BoostRainbow, "sprites/goals/goal_rainbow"},
    {EGoalType::BoostAll, "sprites/goals/goal_boost_all"},
    {EGoalType::Pancakes, "sprites/goals/goal_pancakes"},
    {EGoalType::RubbishCup, "sprites/level_flow/goal_rubbish_cup"},
    {EGoalType::CocosMark, "sprites/goals/goal_cocos_mark"},
    {EGoalType::BoostBombRocket, "sprites/goals/goal_bomb_rocket"},
    {EGoalType::BoostBombBomb, "sprites/goals/goal_bomb_bomb"},
    {EGoalType::BoostBombAir, "sprites/goals/goal_bomb_air"},
    {EGoalType::BoostRocketRocket, "sprites/goals/goal_rocket_rocket"},
    {EGoalType::BoostRocketAir, "sprites/goals/goal_rocket_air"},
    {EGoalType::BoostAirAir, "sprites/goals/goal_air_air"},
    {EGoalType::BoostRainbowRainbow, "sprites/goals/goal_rainbow_rainbow"},
    {EGoalType::BoostRainbowRocket, "sprites/goals/goal_rainbow_rocket"},
    {EGoalType::BoostRainbowAir, "sprites/goals/goal_rainbow_air"},
    {EGoalType::BoostRainbowBomb, "sprites/goals/goal_rainbow_bomb"},
    {EGoalType::Roulette, "sprites/goals/goal_roulette"},
    {EGoalType::EventRoomMark, "sprites/goals/goal_event_room_mark"},
};

// The built-in goal sprite of a kind; empty for None and numbers that name no kind.
inline std::string BuiltinGoalSprite(EGoalType goal) {
  for (const auto& icon : kBuiltinGoalIcons)
    if (icon.goal == goal) return icon.sprite;
  return {};
}

// Whether a number stored in a level or designer file names a goal kind (None aside).
inline bool IsGoalType(std::int32_t value) { return !BuiltinGoalSprite(static_cast<EGoalType>(value)).empty(); }

class BuiltinGoalIconProvider : public IGoalIconProvider {
 public:
  void GetSpriteAsync(EGoalType goal, SpriteCallback callback) override {
    if (callback) callback(BuiltinGoalSprite(goal));
  }
};

}  // namespace board
