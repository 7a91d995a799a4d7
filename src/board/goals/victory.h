#pragma once
// The level's win and loss, settled once per attempt when the board rests or a landing
// icon changes a goal on a resting board.

#include "board/flow/level_loader.h"
#include "board/goals/victory_controller.h"
#include "engine/core/event.h"

namespace board {

class IGoalAnimator;
class IInteractionContext;
class ILevelGoalModel;

class VictoryController : public IVictoryController, public ILevelLoadingStart, public engine::IDisposable {
 public:
  VictoryController(ILevelGoalModel& levelGoal, IInteractionContext& interactionContext, IGoalAnimator& goalAnimator);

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
  EGameState _state = EGameState::UNKNOWN;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
