/*
 * Settles an attempt from two triggers, the board coming to rest and a goal amount changing, which
 * both lead to TryResolveState. The first decision stands until the state is set back to UNKNOWN,
 * so later triggers do nothing.
 */
#include "board/goals/victory.h"

#include <optional>

#include "board/loop/interaction_context.h"
#include "board/model/level_goal_model.h"
#include "board/ports/goal_animator.h"
#include "storage/change_scope.h"

namespace board {

VictoryController::VictoryController(ILevelGoalModel& levelGoal, IInteractionContext& interactionContext,
                                     IGoalAnimator& goalAnimator, storage::IStorageTransactions* transactions)
    : _levelGoal(levelGoal),
      _interactionContext(interactionContext),
      _goalAnimator(goalAnimator),
      _transactions(transactions) {
  _subscriptions += _interactionContext.OnFreeMechanics.Subscribe([this](bool) { TryResolveState(); });
  // A change while the board still works waits for the board to settle.
  _subscriptions += _levelGoal.OnGoalAmountChange.Subscribe([this](IGoalModel&, EGoalType, std::int32_t) {
    if (_interactionContext.StateMechanic() == EStateMechanic::Not) TryResolveState();
  });
}

void VictoryController::ForceWin() {
  _state = EGameState::WON;
  std::optional<storage::ChangeScope> win;
  // The scope lives to the end of the method, so it stays open while the OnWin listeners run.
  if (_transactions) win.emplace(_transactions->Begin());
  OnWin.Raise();
}

void VictoryController::ForceLose() {
  _state = EGameState::LOST;
  OnLoose.Raise();
}

void VictoryController::TryResolveState() {
  if (_state != EGameState::UNKNOWN) return;
  // Goals are tested before moves: 0 moves with every goal met wins, while 0 moves with 2 icons
  // still flying stays undecided until a later trigger.
  if (_levelGoal.IsComplete()) {
    ForceWin();
  } else if (_levelGoal.Moves() == 0 && _goalAnimator.ActiveAnimationsCount() == 0) {
    ForceLose();
  }
}

void VictoryController::Dispose() {
  _subscriptions.Clear();
  OnWin.Clear();
  OnLoose.Clear();
}

}  // namespace board
