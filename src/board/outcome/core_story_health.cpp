#include "board/outcome/core_story_health.h"

#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "economy/lives/health.h"
#include "storage/player_records.h"

namespace board {

CoreStoryHealthController::CoreStoryHealthController(economy::IHealthController& healthController,
                                                     ILevelGoalModel& levelGoalModel,
                                                     storage::IPlayerProgressStorage& playerProgressStorage,
                                                     IVictoryController& victoryController)
    : _healthController(healthController),
      _levelGoalModel(levelGoalModel),
      _playerProgressStorage(playerProgressStorage),
      _victoryController(victoryController) {
  _subscriptions += _victoryController.OnWin.Subscribe([this] { ReturnLife(); });
  _subscriptions += _levelGoalModel.OnMovesChange.Subscribe([this](ILevelGoalModel&) { TryConsumeLife(); });
}

bool CoreStoryHealthController::IsInfiniteLives() const { return _healthController.InfiniteLifesSecondsLeft() > 0.0f; }

bool CoreStoryHealthController::CanPlayCore() const {
  return IsInfiniteLives() || _healthController.CurrentLifes() > 0;
}

std::int32_t CoreStoryHealthController::CurrentLifes() const { return _healthController.CurrentLifes(); }

void CoreStoryHealthController::Dispose() { _subscriptions.Clear(); }

void CoreStoryHealthController::TryConsumeLife() {
  if (_lifeConsumed) return;
  // Moves set before the first move (a level load, a begin-sequence bonus) cost nothing.
  if (_levelGoalModel.UsedMoves() < 1) return;
  if (_playerProgressStorage.Level() < 2) return;
  // The completion spends the leftover moves of a won level.
  if (_victoryController.State() == EGameState::WON) return;
  if (!_healthController.ConsumeLife()) return;
  _lifeConsumed = true;
}

// The flag stays: the play-level window after the win still reads it.
void CoreStoryHealthController::ReturnLife() {
  if (_lifeConsumed) _healthController.ReturnConsumeLife();
}

}  // namespace board
