#pragma once
// Win and loss of the level played, decided once per attempt.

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
  // Stores the state and raises nothing (the reshuffle's give-up writes LOST this way).
  virtual void SetState(EGameState state) = 0;
  // Undecided again, raising nothing (after extra moves were bought).
  virtual void ResetState() = 0;
  // Set the state and raise its event, whatever the state was (debug console).
  virtual void ForceWin() = 0;
  virtual void ForceLose() = 0;
};

}  // namespace board
