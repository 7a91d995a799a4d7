/*
 * Works out what the running level is worth and pays it out at the win. Each attempt change
 * recomputes the score from difficulty, zero-based attempt and modifier; the win handler credits
 * that stored number without recalculating it. Until the first attempt event the score stays 0,
 * and a modifier that changes mid-attempt counts only from the next one.
 */
#include "events/battle_pass/level/battle_pass_core.h"

#include <algorithm>

#include "board/goals/victory_controller.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/sequences/level_attempts.h"
#include "economy/currencies/currency.h"

namespace events {

EDifficultType TranslateCurrentCoreDifficultToCommon(board::ELevelDifficulty difficulty) {
  switch (difficulty) {
    case board::ELevelDifficulty::EXPERT: return EDifficultType::Expert;
    case board::ELevelDifficulty::HARD: return EDifficultType::Hard;
    default: return EDifficultType::Normal;
  }
}

std::int32_t BattlePassCoreHelper::GetCurrentLevelAttempt() const {
  // Turns a count that starts at 1 into an index: 1 gives 0, 2 gives 1, and a count of 0 also
  // gives 0.
  return std::max(0, _attempts.GetCurrentLevelAttempt() - 1);
}

BattlePassCoreScoreController::BattlePassCoreScoreController(
    IBattlePassConfigProvider& config, board::IVictoryController& victory, IBattlePassStorage& storage,
    board::ILevelModel& levelModel, economy::ICurrencyStorage& currencies, board::ILevelAttemptController& attempts,
    IBattlePassCoreHelper& helper)
    : _config(config), _storage(storage), _levelModel(levelModel), _currencies(currencies), _helper(helper) {
  _win = victory.OnWin.Subscribe([this] { HandleWin(); });
  _attempt = attempts.OnLevelAttemptChanged.Subscribe([this] { UpdateLevelScores(); });
}

void BattlePassCoreScoreController::UpdateLevelScores() {
  const std::int32_t attempt = _helper.GetCurrentLevelAttempt();
  if (attempt < 0) return;
  const auto* level = _levelModel.CurrentData();
  const auto difficulty =
      TranslateCurrentCoreDifficultToCommon(level ? level->Difficulty : board::ELevelDifficulty::NORMAL);
  // Widened before multiplying so the product can't wrap: 100000 points times 30000 is 3000000000,
  // which the clamp cuts to 2147483647.
  const std::int64_t points =
      static_cast<std::int64_t>(_config.GetScoreByAttempt(difficulty, attempt)) * _storage.PointsModifier();
  _currentScores = static_cast<std::int32_t>(std::clamp<std::int64_t>(points, INT32_MIN, INT32_MAX));
}

void BattlePassCoreScoreController::HandleWin() {
  if (!_storage.IsRunning() || _storage.IsComplete()) return;
  if (_currentScores < 1) return;
  // Credited before the event, so listeners of OnScoresTaken find the currency already added.
  _currencies.AddCurrency(economy::ECurrencyType::BattlePassScore, _currentScores);
  OnScoresTaken.Raise();
}

void BattlePassCoreScoreController::Dispose() {
  _win.Reset();
  _attempt.Reset();
  OnScoresTaken.Clear();
}

}  // namespace events
