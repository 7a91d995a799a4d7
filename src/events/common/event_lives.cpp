#include "events/common/event_lives.h"

#include "app/game_time.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "storage/change_scope.h"

namespace events {

bool EventHealthController::TakeLife() {
  const storage::ChangeScope change = _transactions.Begin();
  if (!_record.TakeOne()) return false;
  _record.SetLastLoseLiveTime(_dateTimeProvider.GetCurrentTime());
  return true;
}

void EventHealthController::ReserveLife() {
  TakeLife();
  ++_reservedLifes;
}

void EventHealthController::ReleaseLife() {
  if (_reservedLifes <= 0) return;
  --_reservedLifes;
  _record.SetLives(_record.Lives() + 1);
}

bool EventHealthController::ConsumeLife() { return TakeLife(); }

CoreEventHealthController::CoreEventHealthController(economy::IHealthController& health, board::ILevelGoalModel& goals,
                                                     board::IVictoryController& victory)
    : _health(health) {
  // Every report while exactly one move is used takes a life: moves granted at that
  // point report again, as the first move did.
  _subscriptions += goals.OnMovesChange.Subscribe([this, &goals](board::ILevelGoalModel&) {
    if (goals.UsedMoves() == 1 && _health.ConsumeLife()) _lifeConsumed = true;
  });
  _subscriptions += victory.OnWin.Subscribe([this] {
    if (_lifeConsumed) _health.ReturnConsumeLife();
  });
}

}  // namespace events
