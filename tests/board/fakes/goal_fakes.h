/*
 * Doubles for the goal and victory interfaces that work on plain fields. The data controller gives
 * neutral answers and ignores changes and registrations, the level goal model counts moves, and
 * the victory controller holds a game state. Nothing links them: running out of moves does not
 * change the victory state. Where an event is raised, the fields are updated first, so a listener
 * reads the new values.
 */
#pragma once
// A goal data controller that serves no goal; test fakes derive from it and answer only
// the questions their test asks.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/goals/victory_controller.h"
#include "board/model/block_model.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_goal_model.h"

namespace board::testing {

class GoalDataControllerStub : public IGoalDataController {
 public:
  EGoalType TwoBombToGoal(EBlockType, EBombType, EBlockType, EBombType) const override { return EGoalType::None; }
  std::vector<EGoalType> FullBlockToGoal(EBlockType, EChipType, EBombType) const override { return {}; }
  bool IsBlockToGoal(EBlockType, EChipType, EBombType, bool) const override { return false; }
  // Forwards to the virtual overload above, so a derived fake that overrides that one also decides
  // the answer for layers.
  bool IsBlockToGoal(const IBlockModelBehaviour& layer, bool fullGoals) const override {
    return IsBlockToGoal(layer.CurrentType(), layer.Chip(), layer.Bomb(), fullGoals);
  }
  bool IsBlockCountToGoal(EBlockType, EChipType, EBombType, std::int32_t, bool) const override { return false; }
  bool IsBlockCountToGoal(const IBlockModelBehaviour& layer, std::int32_t needBlock, bool fullGoals) const override {
    return IsBlockCountToGoal(layer.CurrentType(), layer.Chip(), layer.Bomb(), needBlock, fullGoals);
  }
  std::int32_t GetGoalAmount(EBlockType, EChipType, EBombType, bool) const override { return 0; }
  // Overriding one overload in a derived class hides the others by name; a using-declaration there
  // keeps them callable.
  std::int32_t GetGoalAmount(EGoalType, bool) const override { return 0; }
  std::vector<IGoalModel*> GetGoalModel(EGoalType) const override { return {}; }
  void ModifyGoal(EGoalType, std::int32_t) override {}
  void ReservModifyGoal(IGoalModel&, EGoalType, std::int32_t) override {}
  void RegisterGoalModel(IGoalModel&) override {}
  void UnregisterGoalModel(IGoalModel&) override {}
};

// A level without goals whose moves the test sets: `moves` left, `used` made.
class FakeLevelGoalModel : public ILevelGoalModel {
 public:
  bool IsComplete() const override { return true; }
  std::vector<EGoalType> Goals() const override { return {}; }
  void SetGoals(const std::vector<GoalData>&) override {}
  std::int32_t GetGoalAmountLeft(EGoalType) const override { return 0; }
  bool TryModifyGoalAmount(EGoalType, std::int32_t) override { return false; }
  std::int32_t UsedMoves() const override { return used; }
  std::int32_t Moves() const override { return moves; }
  // Negative values are stored as 0, and the used count stays as it was.
  void SetMoves(std::int32_t value) override { moves = std::max<std::int32_t>(value, 0); }
  // A move is counted and reported even when none are left: from moves 1 and used 0, two calls
  // give 0 and 2 and raise the event twice.
  void MakeMove() override {
    ++used;
    if (moves > 0) --moves;
    OnMakeMove.Raise();
  }
  void ResetUsedMoves() override { used = 0; }
  void ReservModifyGoal(EGoalType, std::int32_t) override {}
  std::int32_t used = 0;
  std::int32_t moves = 0;
};

class FakeVictoryController : public IVictoryController {
 public:
  EGameState State() const override { return state; }
  // Changes the state silently; only the forced win and loss raise events, and they do so on each
  // call, whatever the state was.
  void SetState(EGameState value) override { state = value; }
  void ResetState() override { state = EGameState::UNKNOWN; }
  void ForceWin() override {
    state = EGameState::WON;
    OnWin.Raise();
  }
  void ForceLose() override {
    state = EGameState::LOST;
    OnLoose.Raise();
  }
  EGameState state = EGameState::UNKNOWN;
};

}  // namespace board::testing
