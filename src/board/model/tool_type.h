#pragma once
// The board tools the player can use on a cell.

#include <cstdint>

namespace board {

enum class EToolType : std::int32_t {
  NONE = -1,
  SHOVEL = 0,
  TONGS = 1,
  HAMMER = 2,
};

}  // namespace board
