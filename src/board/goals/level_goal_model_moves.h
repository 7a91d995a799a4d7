#pragma once
// The moves of the level played, in the least form the board needs until the goals
// arrive: the moves the level file gives, those used, and their events.

#include <cstdint>

#include "board/flow/level_loader.h"
#include "board/goals/level_goal_model.h"
#include "engine/core/event.h"

namespace board {

class LevelGoalModel : public ILevelGoalModel, public ILevelLoaderInitializationOrder, public engine::IDisposable {
 public:
  std::int32_t UsedMoves() const override { return _usedMoves; }
  std::int32_t Moves() const override { return _moves; }
  void MakeMove() override;

  ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const override {
    return ELevelLoaderInitializationOrder::LevelGoalModel;
  }
  // A negative count in the file plays as none left.
  void InitializeLevel(const LevelData& levelData) override;
  void Dispose() override;

 private:
  std::int32_t _moves = 0;
  std::int32_t _usedMoves = 0;
};

}  // namespace board
