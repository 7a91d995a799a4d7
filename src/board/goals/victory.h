#pragma once
// The level's win and loss, settled once per attempt when the board rests or a landing
// icon changes a goal on a resting board.

#include "board/goals/victory_controller.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"

namespace storage {
class IStorageTransactions;
}

namespace board {

class IGoalAnimator;
class IInteractionContext;
class ILevelGoalModel;

class VictoryController : public IVictoryController, public ILevelLoadingStart, public engine::IDisposable {
 public:
  // With `transactions`, everything the win's listeners save (the pending reward, the
  // life given back) is one change, written together. The board's rules also run
  // without a save layer (benchmarks, fuzzing).
  VictoryController(ILevelGoalModel& levelGoal, IInteractionContext& interactionContext, IGoalAnimator& goalAnimator,
                    storage::IStorageTransactions* transactions = nullptr);

  EGameState State() const override { return _state; }
  void SetState(EGameState state) override { _state = state; }
  void ResetState() override { _state = EGameState::UNKNOWN; }
  void ForceWin() override;
  void ForceLose() override;

  void OnLevelLoadingStart() override { _state = EGameState::UNKNOWN; }
  void Dispose() override;

 private:
  // Won as soon as every goal is met (even on the last move); lost only with no move
  // left and no icon still on its way.
  void TryResolveState();

  ILevelGoalModel& _levelGoal;
  IInteractionContext& _interactionContext;
  IGoalAnimator& _goalAnimator;
  storage::IStorageTransactions* _transactions;
  EGameState _state = EGameState::UNKNOWN;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
