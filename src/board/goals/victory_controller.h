#pragma once
// Win and loss of the level played (least form: what the level flow reads).

#include <cstdint>

#include "engine/core/event.h"

namespace board {

enum class EGameState : std::int32_t {
  UNKNOWN = 0,
  WON = 1,
  LOST = 2,
};

class IVictoryController {
 public:
  virtual ~IVictoryController() = default;
  // Raised once when the goals are met.
  engine::Event<> OnWin;
  // Raised when the moves run out with goals left, and again each time bought moves do.
  engine::Event<> OnLoose;
  virtual EGameState State() const = 0;
};

}  // namespace board
