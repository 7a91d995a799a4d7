#pragma once
// The goals and moves of the level played (least form until the goals arrive: the moves
// and what the board and the level flow read of them).

#include <cstdint>

#include "engine/core/event.h"

namespace board {

class ILevelGoalModel {
 public:
  virtual ~ILevelGoalModel() = default;
  engine::Event<> OnMakeMove;
  engine::Event<> OnMovesChange;
  // The goal amounts in flight cover every goal: the level is about to be won.
  engine::Event<> OnIsWillComplete;

  // Moves made in this attempt; 0 before the first move.
  virtual std::int32_t UsedMoves() const = 0;
  // Moves left.
  virtual std::int32_t Moves() const = 0;
  // Uses one move: UsedMoves grows, Moves drops but not below 0, then OnMakeMove.
  virtual void MakeMove() = 0;
};

}  // namespace board
