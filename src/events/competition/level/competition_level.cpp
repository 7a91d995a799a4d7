/*
 * Turns destroyed boosters into event points and keeps the stored totals in step with the level.
 * Initialize decides once whether the level scores and subscribes the handlers. In play,
 * HandleEventBoost grows _collectedScores; a win freezes that sum in _playScores, and
 * HandleBonusBoosts later rebuilds the level's total from it plus leftovers and spawned boosts.
 * Points reach storage through SaveLevelScores, which writes differences, so an early estimate can
 * be corrected by the exact count.
 */
#include "events/competition/level/competition_level.h"

#include <algorithm>
#include <optional>

#include "app/game_time.h"
#include "board/activation/block_activation.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "events/competition/model/competition_storage.h"
#include "storage/change_scope.h"

namespace events {

using board::EBlockType;
using board::IBlockModel;

EventCompetitionBoostScoreController::EventCompetitionBoostScoreController(
    IEventCompetitionStorage& storage, IEventCompetitionConfigProvider& config, app::IDateTimeProvider& clock,
    board::ILevelModel& level, board::IVictoryController& victory, board::IBoostSpawnerController* spawner,
    board::IBlockDoubleActivationController* doubleActivation, board::ICoinsRewardProvider* winRecord,
    board::ILevelGoalModel* goals, storage::IStorageTransactions& transactions,
    board::ICoreCurrentLevelRewardProvider* levelReward)
    : _storage(storage),
      _config(config),
      _clock(clock),
      _level(level),
      _victory(victory),
      _spawner(spawner),
      _doubleActivation(doubleActivation),
      _winRecord(winRecord),
      _goals(goals),
      _transactions(transactions),
      _levelReward(levelReward) {}

void EventCompetitionBoostScoreController::Initialize() {
  // Zeroed before the scoring check, so a level that does not score leaves 0 behind and the reward
  // window adds no line.
  _storage.SetScoresReceivedInCurrentLevel(0);
  const auto state = _storage.EventState();
  // Judged once for the scene: if the finish time passes during play, points still collect. The
  // finish time itself is already too late.
  _scoring =
      !_storage.EventDateId().empty() && _storage.EventRunning() &&
      _clock.GetCurrentTime() < _storage.EventFinishTime() &&
      (state == EEventCompetitionState::FirstStageScoring || state == EEventCompetitionState::SecondStageScoring);
  if (!_scoring) return;
  if (auto boosters = _config.GetEventBoosters()) _eventBoosters = std::move(*boosters);
  _allBoosters = _config.GetAllBoosters();
  if (_winRecord) _subscriptions += _winRecord->OnWinRecorded.Subscribe([this] { BankPlayPoints(); });
  _subscriptions += _victory.OnWin.Subscribe([this] { OnWin(); });
  if (_spawner) _subscriptions += _spawner->OnSetFinishSpawn.Subscribe([this] { HandleBonusBoosts(); });
  if (_levelReward)
    _subscriptions +=
        _levelReward->OnCompleted.Subscribe([this](const board::RewardData&) { OnScoreCollectionFinish.Raise(); });
  // Kept outside the bag because this subscription is dropped during loading and swapped for
  // another handler at the win.
  _destroy = _level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HandleEventBoost(block); });
  if (_doubleActivation)
    _interacted = _doubleActivation->OnInteracted.Subscribe(
        [this](IBlockModel& a, IBlockModel& b) { HandleBlockActivation(a, b); });
}

void EventCompetitionBoostScoreController::OnLevelLoadingStart() {
  _collectedScores = 0;
  _bankedScores = 0;
  _playScores = 0;
  _won = false;
  // Blocks removed while the board is rebuilt never score.
  if (_scoring) _destroy.Reset();
}

void EventCompetitionBoostScoreController::OnLevelLoadingEnd() {
  if (!_scoring) return;
  _destroy = _level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HandleEventBoost(block); });
}

void EventCompetitionBoostScoreController::Dispose() {
  // Cleared so that a late OnLevelLoadingEnd returns early instead of subscribing again.
  _scoring = false;
  _destroy.Reset();
  _interacted.Reset();
  _subscriptions.Clear();
  OnScoresCollected.Clear();
  OnBonusScoresCollected.Clear();
  OnScoreCollectionFinish.Clear();
}

// Block type and bomb kind must both match, and the first such entry wins. The result points into
// `list`, so it holds only while that vector is unchanged; null means the block carries no points
// there.
const EventCompetitionBoosterData* EventCompetitionBoostScoreController::Find(
    const std::vector<EventCompetitionBoosterData>& list, const IBlockModel& block) const {
  for (const auto& entry : list)
    if (entry.BlockType() == block.CurrentType() && entry.BombType() == block.Bomb()) return &entry;
  return nullptr;
}

// Two event boosters set off together are shown as one amount. With entries of 3 and 5, the first
// destroy adds 3 to the total but raises nothing, and the second raises 8 at its own cell. If
// either block is no event booster, no pair is formed and the other scores alone.
void EventCompetitionBoostScoreController::HandleBlockActivation(IBlockModel& a, IBlockModel& b) {
  if (!Find(_eventBoosters, a) || !Find(_eventBoosters, b)) return;
  _pendingPair.insert(&a);
  _pendingPair.insert(&b);
  _pendingPairScores = 0;
}

void EventCompetitionBoostScoreController::HandleEventBoost(IBlockModel& block) {
  const auto* entry = Find(_eventBoosters, block);
  if (!entry) return;
  const board::Vector2Int cell = block.Position();
  // A cell already in the set makes insert report false, so a repeated destroy there is not paid
  // twice.
  if (!_scoredCells.insert({cell.x, cell.y}).second) return;
  _collectedScores += entry->Scores();
  std::int32_t amount = entry->Scores();
  if (_pendingPair.erase(&block) > 0) {
    _pendingPairScores += entry->Scores();
    if (!_pendingPair.empty()) return;
    amount = _pendingPairScores;
  }
  OnScoresCollected.Raise(cell, amount);
}

// Setting _won makes this run once and tells OnWin not to count the win again. With 10 points from
// play, 4 on the board and 3 moves left at a lowest rocket of 2, the reserve is 10 + 4 + 6 = 20.
void EventCompetitionBoostScoreController::BankPlayPoints() {
  if (_won) return;
  _won = true;
  _playScores = _collectedScores;
  // The level's points are counted at the finish spawn, a moment after the win. The win
  // is recorded now, so a kill in between would keep the level passed with none of its
  // points: what the finish spawn will count, as far as the board shows it now, is saved
  // with the win and the finish spawn settles the exact count.
  const std::int32_t reserve = _playScores + LeftoverScores() + BonusScoresAtLeast();
  {
    // One scope spans the win and its points, so both belong to the same change.
    const storage::ChangeScope change = _transactions.Begin();
    CountWin();
    SaveLevelScores(reserve);
  }
}

void EventCompetitionBoostScoreController::CountWin() {
  _storage.SetProgress(_storage.Progress() + 1);
  // The clock is read again here: a win after the finish time raises Progress but not
  // ClampedProgress.
  if (_clock.GetCurrentTime() < _storage.EventFinishTime()) _storage.SetClampedProgress(_storage.ClampedProgress() + 1);
}

// Adds only the difference because ReceivedScores may also hold points of other levels. After a
// reserve of 20, an exact total of 23 adds 3 and one of 18 takes 2 back; an equal total writes
// nothing.
void EventCompetitionBoostScoreController::SaveLevelScores(std::int32_t levelTotal) {
  const std::int32_t change = levelTotal - _bankedScores;
  if (change == 0) return;
  _storage.SetScoresReceivedInCurrentLevel(_storage.ScoresReceivedInCurrentLevel() + change);
  _storage.SetReceivedScores(_storage.ReceivedScores() + change);
  _bankedScores = levelTotal;
}

std::int32_t EventCompetitionBoostScoreController::LeftoverScores() const {
  if (!_config.GetHandleLeftoverBoosts()) return 0;
  std::int32_t scores = 0;
  for (IBlockModel* block : _level.IterateLevel()) {
    // Empty cells are skipped, and other block types do not count as leftovers even when
    // _allBoosters has an entry for them.
    if (!block || (block->CurrentType() != EBlockType::BOMB && block->CurrentType() != EBlockType::RAINBOW)) continue;
    if (const auto* entry = Find(_allBoosters, *block)) scores += entry->Scores();
  }
  return scores;
}

// A lower bound: entries of 4 and 3 with 5 moves left give 15. A rocket kind without an entry
// counts as 0, which brings the whole bound to 0.
std::int32_t EventCompetitionBoostScoreController::BonusScoresAtLeast() const {
  if (!_config.GetHandleBonusBoosts() || !_goals) return 0;
  std::optional<std::int32_t> lowest;
  for (const auto bomb : {board::EBombType::HORIZONTAL, board::EBombType::VERTICAL}) {
    std::int32_t scores = 0;
    for (const auto& entry : _allBoosters) {
      if (entry.BlockType() != EBlockType::BOMB || entry.BombType() != bomb) continue;
      scores = entry.Scores();
      break;
    }
    lowest = lowest ? std::min(*lowest, scores) : scores;
  }
  return std::max(0, _goals->Moves()) * std::max(0, lowest.value_or(0));
}

void EventCompetitionBoostScoreController::OnWin() {
  // Without the win's record in this scene the win is counted here.
  if (!_winRecord && !_won) {
    _won = true;
    _playScores = _collectedScores;
    const storage::ChangeScope change = _transactions.Begin();
    CountWin();
  }
  // From the win on, destroyed boosters must not reach HandleEventBoost: the finish spawn counts
  // their points from the board, so the new handler only announces them.
  _destroy.Reset();
  _interacted.Reset();
  _destroy = _level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HandleBonusBoostDestroy(block); });
}

void EventCompetitionBoostScoreController::HandleBonusBoosts() {
  // Starts from _playScores, not from the running sum, so a repeated call cannot add the same
  // points twice. The win must have set _playScores first.
  _collectedScores = _playScores + LeftoverScores();
  if (_config.GetHandleBonusBoosts() && _spawner) {
    // The kinds are known now, so each boost adds its own entry's points in place of the estimate
    // made at the win.
    for (const auto& boost : _spawner->BoostsToSpawn()) {
      for (const auto& entry : _allBoosters) {
        if (entry.BlockType() != boost.CurrentType || entry.BombType() != boost.Bomb) continue;
        _collectedScores += entry.Scores();
        break;
      }
    }
  }
  {
    const storage::ChangeScope change = _transactions.Begin();
    SaveLevelScores(_collectedScores);
  }
}

// Raises the event for display and changes no total. Both settings must be on, and an entry worth
// 0 raises nothing.
void EventCompetitionBoostScoreController::HandleBonusBoostDestroy(IBlockModel& block) {
  if (!_config.GetHandleLeftoverBoosts() || !_config.GetHandleBonusBoosts()) return;
  const auto* entry = Find(_allBoosters, block);
  if (entry && entry->Scores() > 0) OnBonusScoresCollected.Raise(block.Position(), entry->Scores());
}

}  // namespace events
