#pragma once
// The enumerations a level file stores by number besides the block model's own.

#include <cstdint>

namespace board {

// Sets the level reward and the level's presentation.
enum class ELevelDifficulty : std::int32_t {
  NORMAL = 0,
  HARD = 1,
  EXPERT = 2,
};

// The goal kinds; 16, 19 and 22 to 24 are not used.
enum class EGoalType : std::int32_t {
  None = -1,
  ChipBlue = 0,
  ChipCyan = 1,
  ChipGreen = 2,
  ChipOrange = 3,
  ChipPurple = 4,
  ChipRed = 5,
  ChipYellow = 6,
  Box = 7,
  Jelly = 8,
  Bear = 9,
  Ice = 10,
  Cup = 11,
  Chain = 12,
  ItemInBox = 13,
  Jam = 14,
  SalverCoin = 15,
  Ticket = 17,
  Coin = 18,
  Hole = 20,
  ChocolateDuck = 21,
  BoostRocket = 25,
  BoostAir = 26,
  BoostBomb = 27,
  BoostRainbow = 28,
  BoostAll = 29,
  Pancakes = 30,
  RubbishCup = 31,
  CocosMark = 32,
  BoostBombRocket = 33,
  BoostBombBomb = 34,
  BoostBombAir = 35,
  BoostRocketRocket = 36,
  BoostRocketAir = 37,
  BoostAirAir = 38,
  BoostRainbowRainbow = 39,
  BoostRainbowRocket = 40,
  BoostRainbowAir = 41,
  BoostRainbowBomb = 42,
  Roulette = 43,
  EventRoomMark = 44,
};

// Pictures of special spawners, numbered in step with the goal kinds; 19 is not used.
enum class EIconType : std::int32_t {
  None = -1,
  ChipBlue = 0,
  ChipCyan = 1,
  ChipGreen = 2,
  ChipOrange = 3,
  ChipPurple = 4,
  ChipRed = 5,
  ChipYellow = 6,
  Box = 7,
  Jelly = 8,
  Bear = 9,
  Ice = 10,
  Cup = 11,
  Chain = 12,
  ItemInBox = 13,
  Foam = 14,
  SalverCoin = 15,
  Carpet = 16,
  Ticket = 17,
  Coin = 18,
  Hole = 20,
  Nut = 21,
  Marshmallow = 22,
  Donut = 23,
  Coffeemachine = 24,
  BoostRocket = 25,
  BoostAir = 26,
  BoostBomb = 27,
  BoostRainbow = 28,
  BoostAll = 29,
  Turtle = 30,
  RubbishCup = 31,
  CocosMark = 32,
  BoostBombRocket = 33,
  BoostBombBomb = 34,
  BoostBombAir = 35,
  BoostRocketRocket = 36,
  BoostRocketAir = 37,
  BoostAirAir = 38,
  BoostRainbowRainbow = 39,
  BoostRainbowRocket = 40,
  BoostRainbowAir = 41,
  BoostRainbowBomb = 42,
};

// Whether a stored number names a member; the reader refuses numbers that do not.
bool IsKnownGoalType(std::int32_t value);
// The member's name ("ChipRed"); "?" for a number that names none.
const char* GoalTypeName(EGoalType goal);
bool IsKnownIconType(std::int32_t value);

}  // namespace board
