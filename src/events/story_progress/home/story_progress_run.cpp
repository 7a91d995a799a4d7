/*
 * Moves a run through its life at home, with the saved storage fields as its state. At a launch
 * the pending win or milestone is settled first, then a due event window opens, or else a new run
 * is attempted; control passes on by callbacks, which may wait for a window to close. Apart from
 * the launch, the run controller checks for a stage change or an end at initialization and ends
 * the run on time-out from its per-frame update. Starting a run, changing stage and settling a
 * pending item each write their fields inside one ChangeScope.
 */
#include "events/story_progress/home/story_progress_run.h"

#include <algorithm>

#include "app/fibers.h"
#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "config/content_limit.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"

namespace events {

using ui::EWindowType;

economy::RewardInfoPtr MakeStoryProgressReward(const EventStoryProgressStageRewardData& milestone) {
  std::vector<economy::CurrencyItemData> items;
  items.reserve(milestone._items.size());
  for (const auto& item : milestone._items) items.push_back(item.Clone());
  return std::make_shared<economy::RewardInfo>("ProgressStage", economy::EVisualDataTypeId::EventStoryProgress,
                                               std::move(items), milestone._chestDataId);
}

bool EventStoryProgressEnoughLevelsChecker::CheckEnoughLevels(std::int32_t currentProgress, std::int32_t maxProgress) {
  // With last level 100 and the player on 85, 15 levels are left: progress 10 of 25 needs 15, so
  // this passes, while CheckMoreLevelsThanNeeded refuses the same numbers.
  return _contentLimit.LastLevelNumber() - _playerProgress.Level() >= maxProgress - currentProgress;
}

bool EventStoryProgressEnoughLevelsChecker::CheckMoreLevelsThanNeeded(std::int32_t currentProgress,
                                                                      std::int32_t maxProgress) {
  return maxProgress - currentProgress < _contentLimit.LastLevelNumber() - _playerProgress.Level();
}

namespace Meta {

void EventStoryProgressController::Initialize() {
  if (_storage.EventDateId().empty() || !_storage.EventRunning()) return;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  if (now > _storage.EventFinishTime()) {
    OnEventFinish.Raise(EEventFinishReason::Timeout);
    // The first frame ends the run; the window shows a completed stage once more.
    _storage.SetShowEventWindow(_storage.Progress() == _config.GetStageMaxProgress(_storage.Stage()));
    return;
  }
  EEventFinishReason reason = EEventFinishReason::Other;
  if (TryStartNextStage(reason)) {
    const storage::ChangeScope change = _transactions.Begin();
    // Progress is not reset with the stage: it counts wins over the whole run, and the stage
    // maxima are on the same scale. With maxima 10 and 25, stage 1 starts at progress 10 and needs
    // 15 more wins.
    _storage.SetStage(_storage.Stage() + 1);
    _storage.SetProgressInStage(0);
    _storage.SetLastSeenProgress(-1);
    _storage.SetProgressBoundLowerIndex(0);
    _storage.SetShowEventWindow(true);
    return;
  }
  if (_storage.Progress() == _config.GetStageMaxProgress(_storage.Stage())) {
    _storage.SetShowEventWindow(true);
    // Listeners hear of the end, with the reason the failed stage start gave, while the run still
    // counts as active.
    OnEventFinish.Raise(reason);
    _storage.SetEventRunning(false);
  }
}

// Refuses in order: last stage reached, stage not complete or second stage not available, no
// rewards for it, too few levels, too little time. Only the last two give a reason of their own;
// the rest stay Other.
bool EventStoryProgressController::TryStartNextStage(EEventFinishReason& reason) const {
  reason = EEventFinishReason::Other;
  const std::int32_t stage = _storage.Stage();
  if (stage >= MaxStage) return false;
  if (_storage.Progress() != _config.GetStageMaxProgress(stage) || !_config.GetSecondStageAvailable()) return false;
  if (!_config.HasRewards(stage + 1)) return false;
  if (!_enoughLevels.CheckEnoughLevels(_storage.Progress(), _config.GetStageMaxProgress(stage + 1))) {
    reason = EEventFinishReason::NotEnoughLevels;
    return false;
  }
  // With a minimum of 24 hours, 23 hours left refuses the stage and exactly 24 allows it.
  if (_dateTimeProvider.GetCurrentTime().AddHours(_config.GetSecondStageMinTimeH()) > _storage.EventFinishTime()) {
    reason = EEventFinishReason::NotEnoughTime;
    return false;
  }
  return true;
}

void EventStoryProgressController::CustomUpdate(float) {
  if (_storage.EventRunning() && GetPureTimeLeft() <= 0.0) EndOnTimeout();
}

void EventStoryProgressController::EndOnTimeout() {
  _storage.SetIsDebugStarted(false);
  OnEventFinish.Raise(EEventFinishReason::Timeout);
  // Cleared last, so listeners still find the run active, and the next CustomUpdate does not end
  // it a second time. The finish time stays as it was.
  _storage.SetEventRunning(false);
}

std::int32_t EventStoryProgressController::CountLevelFinishProgress() {
  return _config.GetStageMaxProgress(_storage.Stage()) - _storage.Progress();
}

engine::TimeSpan EventStoryProgressController::GetTimeLeft() {
  if (!_storage.EventRunning()) return engine::TimeSpan::Zero;
  return engine::TimeSpan::FromSeconds(GetPureTimeLeft());
}

double EventStoryProgressController::GetPureTimeLeft() const {
  return std::max(0.0, (_storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime()).TotalSeconds());
}

void EventStoryProgressController::Dispose() {
  OnEventFinish.Clear();
  OnEventShowWindows.Clear();
}

}  // namespace Meta

void EventStoryProgressNewEventController::StartNewEvent(std::function<void()> onDone) {
  _onDone = std::move(onDone);
  if (_storage.EventRunning()) return Done();
  const std::string& savedId = _storage.EventDateId();
  // A changed id counts as a new window only when the previous run's finish time is not later than
  // the new start date. A run ended early keeps its id, so it is not started again in the same
  // window.
  const bool newWindow = savedId.empty() || (savedId != _config.GetEventDateId() &&
                                             !(_storage.EventFinishTime() > _config.GetStartDate()));
  if (!newWindow) return Done();
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const config::ConditionDataList* holding = nullptr;
  const bool rulesHold = _conditions.CheckConditions(_config.GetConditions(), holding);
  // The first run gets its full length from now; the minimum time, the level count and the
  // window's finish date are not consulted.
  if (_storage.EventNumber() == 0 && rulesHold) return StartRun(now.AddHours(_config.GetTimeH()));
  const engine::DateTime end =
      _config.GetTriggerDate() == 1 ? _config.GetFinishDate() : now.AddHours(_config.GetTimeH());
  if (rulesHold && !(now.AddHours(_config.GetEventMinTimeH()) > end) &&
      _enoughLevels.CheckEnoughLevels(0, _config.GetStageMaxProgress(0)))
    return StartRun(end);
  Done();
}

// Skips the date window, the conditions and the level check, yet goes through the same StartRun.
// With no caller waiting, Done has no callback to run.
void EventStoryProgressNewEventController::ForceStartDebugEvent() {
  _storage.SetIsDebugStarted(true);
  StartRun(_dateTimeProvider.GetCurrentTime().AddHours(_config.GetTimeH()));
}

void EventStoryProgressNewEventController::StartRun(engine::DateTime finish) {
  {
    // A run starts whole or not at all; a win or reward still pending is left as it is.
    const storage::ChangeScope change = _transactions.Begin();
    _storage.SetProgress(0);
    _storage.SetProgressInStage(0);
    _storage.SetStage(0);
    _storage.SetLastSeenProgress(-1);
    _storage.SetShowEventWindow(false);
    _storage.SetEventRunning(true);
    _storage.SetProgressBoundLowerIndex(0);
    _storage.SetTempRewardStage(-1);
    _storage.SetTempRewardProgress(-1);
    _storage.SetEventNumber(_storage.EventNumber() + 1);
    _storage.SetEventDateId(_config.GetEventDateId());
    _storage.SetEventStartTime(_dateTimeProvider.GetCurrentTime());
    _storage.SetEventFinishTime(finish);
  }
  OnEventStart.Raise();
  // Set before opening so that the closing switch is recognised; a window of the same type opened
  // elsewhere finds the flag false and is ignored.
  _isWaitWindow = true;
  _ui.OpenSingle(EWindowType::EventStoryProgress);
}

void EventStoryProgressNewEventController::OnAfterWindowSwitch(EWindowType, EWindowType oldWindow) {
  if (oldWindow != EWindowType::EventStoryProgress || !_isWaitWindow) return;
  _isWaitWindow = false;
  Done();
}

void EventStoryProgressNewEventController::Done() {
  // Moved out and emptied before the call, so the callback may start again and store a new one,
  // and a second Done does nothing.
  auto onDone = std::move(_onDone);
  _onDone = {};
  if (onDone) onDone();
}

void EventStoryProgressPreviousRewardController::ShowPreviousRewards(std::function<void()> onDone) {
  _onFinishReward = std::move(onDone);
  if (_storage.IsWaitingClaimProgress()) {
    // The win and the reward it reached (into the reward memory, before its window) are
    // saved as one: a kill counts the win once and keeps the reward.
    const storage::ChangeScope change = _transactions.Begin();
    _storage.SetIsWaitingClaimProgress(false);
    _storage.SetProgress(_storage.Progress() + 1);
    _storage.SetProgressInStage(_storage.ProgressInStage() + 1);
    const auto* milestone = _config.GetReward(_storage.Stage(), _storage.Progress());
    if (!milestone) return Done();
    _storage.SetHasTempReward(false);
    _storage.SetTempRewardStage(_storage.Stage());
    _storage.SetTempRewardProgress(_storage.Progress());
    ShowReward(*milestone);
    if (const auto all = _config.GetAllRewardsInStage(_storage.TempRewardStage()))
      _storage.SetProgressBoundLowerIndex(
          std::min(_storage.ProgressBoundLowerIndex() + 1, static_cast<std::int32_t>(all->size())));
    return;
  }
  if (_storage.HasTempReward()) {
    const auto* milestone = _config.GetReward(_storage.TempRewardStage(), _storage.TempRewardProgress());
    if (!milestone) return Done();
    const storage::ChangeScope change = _transactions.Begin();
    // The milestone was looked up before these resets; reading it afterwards would ask the config
    // for stage -1.
    _storage.SetTempRewardStage(-1);
    _storage.SetTempRewardProgress(-1);
    _storage.SetHasTempReward(false);
    ShowReward(*milestone);
    return;
  }
  Done();
}

void EventStoryProgressPreviousRewardController::ShowReward(const EventStoryProgressStageRewardData& milestone) {
  _isWaitWindow = true;
  _rewards.ShowRewardSingle(MakeStoryProgressReward(milestone));
}

void EventStoryProgressPreviousRewardController::OnAfterWindowSwitch(EWindowType, EWindowType oldWindow) {
  if (oldWindow != EWindowType::RewardUniversal || !_isWaitWindow) return;
  _isWaitWindow = false;
  Done();
}

void EventStoryProgressPreviousRewardController::Done() {
  auto onDone = std::move(_onFinishReward);
  _onFinishReward = {};
  if (onDone) onDone();
}

void EventStoryProgressLauncher::Launch() {
  _previousRewards.ShowPreviousRewards([this] { AfterPreviousRewards(); });
}

void EventStoryProgressLauncher::AfterPreviousRewards() {
  if (_storage.ShowEventWindow()) {
    _isLaunched = true;
    // Consumed before opening, so one request opens the window once; a new run is not tried until
    // a later launch.
    _storage.SetShowEventWindow(false);
    _ui.OpenSingle(EWindowType::EventStoryProgress);
    _controller.SetShowWindow("auto");
    return;
  }
  _newEvent.StartNewEvent([this] { OnDone.Raise(); });
}

void EventStoryProgressLauncher::OnAfterWindowSwitch(EWindowType, EWindowType oldWindow) {
  if (oldWindow != EWindowType::EventStoryProgress || !_isLaunched) return;
  _isLaunched = false;
  _fibers.StartOnNextFrame([this] { OnDone.Raise(); });
}

void EventStoryProgressLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

bool EventStoryProgressConditionReporter::IsActive() const { return _storage.EventRunning(); }

engine::TimeSpan EventStoryProgressConditionReporter::GetTimeLeft() const {
  // Not limited to zero: it turns negative after the finish time and does not look at whether a
  // run is on, which IsActive tells.
  return _storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime();
}

}  // namespace events
