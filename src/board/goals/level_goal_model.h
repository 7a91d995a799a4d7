#pragma once
// The goals and moves of the level played (least form: what the level flow reads).

#include <cstdint>

namespace board {

class ILevelGoalModel {
 public:
  virtual ~ILevelGoalModel() = default;
  // Moves made in this attempt; 0 before the first move.
  virtual std::int32_t UsedMoves() const = 0;
};

}  // namespace board
