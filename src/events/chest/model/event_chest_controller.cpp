/*
 * Runs the chest event as a stored state that moves between None, Active and ActiveWithTimer.
 * Initialize restores it at launch, a switch to the all-levels-complete window starts a run, and
 * CustomUpdate ends it once the timer is out. Chests are tracked by comparing the stored progress
 * with the last rewarded progress, and CompleteOrRestartEvent acts when the chain has been played
 * through. The two activity flags live only in memory and are rebuilt from the stored state.
 */
#include "events/chest/model/event_chest_controller.h"

#include <algorithm>
#include <limits>

#include "app/game_time.h"
#include "board/loading/level_abx.h"
#include "config/content_limit.h"
#include "economy/rewards/reward_generator.h"
#include "engine/core/random.h"
#include "events/chest/model/event_chest_config.h"
#include "events/chest/model/event_chest_storage.h"
#include "storage/player_records.h"

namespace events {

EventChestController::EventChestController(IEventChestStorage& storage, IEventChestConfigProvider& config,
                                           config::IContentLimitDataProvider& contentLimit,
                                           storage::IPlayerProgressStorage& playerProgress,
                                           economy::IRewardGenerator& rewardGenerator,
                                           app::IDateTimeProvider& dateTimeProvider, engine::IRandomSource& random)
    : _storage(storage),
      _config(config),
      _contentLimit(contentLimit),
      _playerProgress(playerProgress),
      _rewardGenerator(rewardGenerator),
      _dateTimeProvider(dateTimeProvider),
      _random(random) {}

bool EventChestController::LevelTest() const {
  // A limit that was never read is no end of the story.
  const std::int32_t last = _contentLimit.LastLevelNumber();
  // Standing on the last level is enough: with a limit of 200, level 200 passes. When the limit
  // grows to 250 the same player no longer does.
  return last > 0 && _playerProgress.Level() >= last;
}

void EventChestController::MarkActive() {
  _isEventActive = true;
  OnEventChangeState.Raise(true);
}

void EventChestController::DrawChain() {
  const auto& chains = _config.AvailableChains();
  if (chains.empty()) return;
  // With 3 chains this asks for Range(0, 3) and needs an index from 0 to 2, so it relies on the
  // upper bound being excluded.
  _storage.SetChainName(chains[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(chains.size())))]);
}

std::int32_t EventChestController::DrawSeed() {
  return _random.Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

double EventChestController::EventTimerValue() const {
  // Seconds left, held at zero: 30 seconds past the end reads 0, not -30.
  return std::max(0.0, (_storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime()).TotalSeconds());
}

void EventChestController::Initialize() {
  const std::string chain = _storage.ChainName();
  // Progress equal to the size is still valid, as the last chest may be waiting. For a chain of 10
  // levels, 10 is kept and 11 resets the run.
  if (!_config.CheckChainExists(chain) || _storage.Progress() > _config.GetChainSize(chain)) {
    _storage.SetProgress(0);
    _storage.SetLastRewardedProgress(-1);
    _storage.SetState(EEventChestState::None);
    DrawChain();
    return;
  }
  switch (_storage.State()) {
    case EEventChestState::Active:
      MarkActive();
      if (LevelTest()) return;
      // New story levels have arrived: the chains end on a timer.
      _isEventTimerActive = true;
      // The end is stored as a moment, so time spent outside the game counts too. The default
      // duration of 86400 seconds puts it one day ahead.
      _storage.SetEventFinishTime(_dateTimeProvider.GetCurrentTime().AddSeconds(_config.EventFinishDuration()));
      _storage.SetState(EEventChestState::ActiveWithTimer);
      return;
    case EEventChestState::ActiveWithTimer:
      // Checked before the timer: a player who is at the last level again keeps the event, even if
      // the end time has passed.
      if (LevelTest()) {
        MarkActive();
        _storage.SetState(EEventChestState::Active);
        return;
      }
      // Ran out between sessions: the event was not yet marked active in this one, so no finish is
      // raised.
      if (EventTimerValue() <= 0.0) {
        _storage.SetState(EEventChestState::None);
        return;
      }
      MarkActive();
      _isEventTimerActive = true;
      return;
    case EEventChestState::None: return;
  }
}

void EventChestController::Start() {
  MarkActive();
  _isEventTimerActive = false;
  _storage.SetState(EEventChestState::Active);
  _storage.SetProgress(0);
  // -1 lies below the starting progress of 0, so even a chest at step 0 would count as unopened.
  _storage.SetLastRewardedProgress(-1);
  _storage.SetNextRewardSeed(DrawSeed());
  OnEventStart.Raise();
}

void EventChestController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::AllLevelsComplete || _isEventActive || !LevelTest()) return;
  if (!_config.CheckChainExists(_storage.ChainName())) return;
  Start();
}

void EventChestController::ForceStartEvent() {
  if (!_isEventActive) Start();
}

void EventChestController::TimeOut() {
  _isEventActive = false;
  OnEventChangeState.Raise(false);
  // Without this, CustomUpdate would finish the event again on its next call.
  _isEventTimerActive = false;
  _storage.SetState(EEventChestState::None);
  OnEventFinish.Raise();
}

void EventChestController::ForceStopEvent() {
  if (_isEventActive) TimeOut();
}

void EventChestController::CustomUpdate(float) {
  if (_isEventTimerActive && EventTimerValue() <= 0.0) TimeOut();
}

bool EventChestController::CheckRewardAvailable() const {
  const std::string chain = _storage.ChainName();
  // Last rewarded 5 at progress 5 means this step's chest is taken. Only a step equal to the
  // current progress counts, so a chest has to be opened before the next win is added.
  if (!_config.CheckChainExists(chain) || _storage.LastRewardedProgress() >= _storage.Progress()) return false;
  const auto steps = _config.GetChainRewardSteps(chain);
  return std::find(steps.begin(), steps.end(), _storage.Progress()) != steps.end();
}

std::optional<std::vector<economy::CurrencyItemData>> EventChestController::ConsumeAvailableReward() {
  if (!CheckRewardAvailable()) return std::nullopt;
  const auto* recipe = _config.TryGetReward(_storage.ChainName(), _storage.Progress());
  // Leaves before anything is stored, so a chest without a recipe is not marked as opened.
  if (!recipe) return std::nullopt;
  _storage.SetLastRewardedProgress(_storage.Progress());
  auto items = _rewardGenerator.Generate(*recipe, _storage.NextRewardSeed());
  // Drawn after the generation re-seeded the source: the next seed follows from this one.
  _storage.SetNextRewardSeed(DrawSeed());
  return items;
}

std::vector<economy::CurrencyItemData> EventChestController::PreviewNextReward() const {
  const std::int32_t index = GetNextRewardIndex();
  if (index < 0) return {};
  const auto steps = _config.GetChainRewardSteps(_storage.ChainName());
  const auto* recipe = _config.TryGetReward(_storage.ChainName(), steps[static_cast<std::size_t>(index)]);
  if (!recipe) return {};
  // Neither the seed nor the progress is stored anew, so repeated previews use the same seed.
  return _rewardGenerator.Generate(*recipe, _storage.NextRewardSeed());
}

std::int32_t EventChestController::GetNextRewardIndex() const {
  const std::string chain = _storage.ChainName();
  if (!_config.CheckChainExists(chain)) return -1;
  const auto steps = _config.GetChainRewardSteps(chain);
  // For steps 5, 10, 20 and last rewarded 10, two are opened and the next index is 2; after 20 the
  // result is -1. Using the count as an index requires steps in ascending order.
  const auto opened = std::count_if(steps.begin(), steps.end(),
                                    [&](std::int32_t step) { return step <= _storage.LastRewardedProgress(); });
  return opened < static_cast<std::ptrdiff_t>(steps.size()) ? static_cast<std::int32_t>(opened) : -1;
}

void EventChestController::CompleteOrRestartEvent() {
  if (!_isEventActive || _storage.Progress() < _config.GetChainSize(_storage.ChainName())) return;
  // Without an end timer the next chain follows at once: the state stays Active and no event is
  // raised. The draw may pick the same chain again.
  if (!_config.AvailableChains().empty() && !_isEventTimerActive) {
    _storage.SetProgress(0);
    _storage.SetLastRewardedProgress(-1);
    DrawChain();
    return;
  }
  _storage.SetState(EEventChestState::None);
  _isEventActive = false;
  OnEventChangeState.Raise(false);
  _isEventTimerActive = false;
  // With no chain name, OnAfterWindowSwitch cannot start a new run until Initialize has drawn a
  // chain.
  _storage.SetChainName("");
  OnEventFinish.Raise();
}

void EventChestController::Dispose() {
  OnEventStart.Clear();
  OnEventFinish.Clear();
  OnEventChangeState.Clear();
}

// Not held at zero, unlike EventTimerValue: after the end it is negative, which IsActive reads as
// inactive.
engine::TimeSpan EventChestConditionReporter::GetTimeLeft() const {
  return _storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime();
}

std::string EventChestLevelNameProvider::GetName() const { return _storage.ChainName(); }

std::int32_t EventChestLevelNameProvider::GetLevelNumber() { return _storage.Progress() + 1; }

std::string EventChestLevelNameProvider::GetLevelNameByLevel(std::int32_t level) {
  const std::int32_t index = level - 1;
  // Has to be read before SetLastRunProgress below overwrites it. With 3 stored, asking for level
  // 5 (index 4) passes true; asking again compares 4 with 4 and passes false.
  const std::int32_t previous = _storage.LastRunProgress();
  const std::string base = _config.GetLevelName(_storage.ChainName(), index);
  const auto variant = _abx.GetABXLevelName(base, previous < index);
  _storage.SetLastRunProgress(index);
  return variant && !variant->empty() ? *variant : base;
}

}  // namespace events
