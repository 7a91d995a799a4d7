#pragma once
// The scripted tutorials a player has been through, as one bit set; saved in the soft
// tutorials' state too, where ALL switches their windows off.

#include <cstdint>

namespace board {

enum class ETutorialType : std::int32_t {
  NONE = 0,
  MATCH3_BASICS = 1,
  DYNAMITE = 2,
  ROCKET = 4,
  BOMB = 8,
  RAINBOW_AND_MOVES = 16,
  SHOVEL = 32,
  TONGS = 64,
  HAMMER = 128,
  ALL = -1,
};

}  // namespace board
