/*
 * Starts and ends runs of the chain event and tells whether one is playable, with the run's own
 * state kept in the storage. A start goes from the saved id and dates to a search of the
 * configured launches, then to the write of the run's fields, then to OnEventStarted. The queries
 * compare the saved dates with the current time on each call.
 */
#include "events/chain/model/event_chain_controller.h"

#include <algorithm>
#include <optional>

#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "storage/change_scope.h"

namespace events {

double EventChainController::GetRemainingTime() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  if (now < _storage.EventStartTime()) return 0.0;
  const double left = std::max(0.0, (_storage.EventFinishTime() - now).TotalSeconds());
  // Winning the last level ends the run early: with 10 levels and progress 10 this gives 0 even
  // days before the finish date.
  if (left > 0.0 && _storage.Progress() >= _config.GetLevelCount(_storage.EventDateId())) return 0.0;
  return left;
}

bool EventChainController::IsEventRunning() const {
  const double left = GetRemainingTime();
  if (left <= 0.0 || !_config.TryGetLaunchData(_storage.EventDateId())) return false;
  // In 64 bits: the designer's two numbers may multiply past 32.
  const std::int64_t expire = static_cast<std::int64_t>(_config.MetaWindowExpire()) * _config.TimeConverter();
  // An expire of 2 at 3600 seconds per unit gives 7200: with 7199 seconds left the run no longer
  // counts as running, though GetRemainingTime still returns 7199. A product below 1 turns this
  // cutoff off.
  return expire < 1 || left >= static_cast<double>(expire);
}

bool EventChainController::IsWindowNeedShow() const {
  const engine::DateTime shown = _storage.LastTimeMetaWindowShowed();
  // A showing outside the saved dates belongs to another run. This test must precede the session
  // flag, which would otherwise hide a new run's window.
  if (shown < _storage.EventStartTime() || shown > _storage.EventFinishTime()) return true;
  if (_storage.MetaWindowShowedDuringCurrentSession()) return false;
  if (_config.MetaWindowCooldown() < 1) return false;
  const std::int64_t cooldown = static_cast<std::int64_t>(_config.MetaWindowCooldown()) * _config.TimeConverter();
  return (_dateTimeProvider.GetCurrentTime() - shown).TotalSeconds() > static_cast<double>(cooldown);
}

const EventChainLaunchData* EventChainController::GetCheckedLaunchData(const std::string* otherThan) const {
  for (const auto& launch : _config.GetAllLaunchParams()) {
    const config::ConditionDataList* held = nullptr;
    if (!_conditionsChecker.CheckConditions(launch._conditionDatas, held)) continue;
    // The id names the latest begun date window, so the same launch qualifies again once its next
    // window has begun.
    if (otherThan && _config.GetEventDateId(launch) == *otherThan) continue;
    return &launch;
  }
  return nullptr;
}

const EventChainLaunchData* EventChainController::GetNextChainConfig() const {
  return GetCheckedLaunchData(&_storage.EventDateId());
}

bool EventChainController::TryStartChain() {
  StartEventChain();
  return true;
}

void EventChainController::StartEventChain() {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // A saved id the configuration no longer knows counts as no run, so the search excludes nothing.
  // When the saved start still lies ahead of the clock, no branch applies.
  if (_storage.EventDateId().empty() || !_config.TryGetLaunchData(_storage.EventDateId()))
    StartNewChain(GetCheckedLaunchData(nullptr), false);
  else if (now > _storage.EventFinishTime())
    StartNewChain(GetNextChainConfig(), false);
  else if (now >= _storage.EventStartTime())
    OnEventStarted.Raise();
}

void EventChainController::StartNewChain(const EventChainLaunchData* launch, bool forceTimeSpan) {
  if (!launch) return;
  const EventChainLaunchData entry = *launch;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  {
    // A run half written would count as started and never be played.
    std::optional<storage::ChangeScope> change;
    // Without transactions the optional stays empty and each setter stands alone. The scope closes
    // before the event below is raised, so listeners run outside it.
    if (_transactions) change.emplace(_transactions->Begin());
    _storage.SetFirstStartCount(_storage.FirstStartCount() + 1);
    _storage.SetProgress(0);
    _storage.SetLastRewardedProgress(0);
    _storage.SetEventWindowShown(false);
    _storage.SetEventWindowTutorialShown(false);
    _storage.SetChainPassAttempt(1);
    const engine::DateTime finish = entry._triggerDate == 1 && !forceTimeSpan
                                        ? _config.GetFinishDate(entry)
                                        : now + engine::TimeSpan::FromHours(entry._eventTimeH);
    _storage.SetEventDateId(_config.GetEventDateId(entry));
    _storage.SetEventFinishTime(finish);
    _storage.SetEventStartTime(now);
    _storage.SetHealthRestorationDelay(entry._healthRestorationDelay);
    _storage.SetHealthRestorationPrice(entry._healthRestorationPrice);
    _storage.SetRewardName(entry._rewardName);
  }
  OnEventStarted.Raise();
}

void EventChainController::ForceStartDebugChain(int launchParamsId) {
  const auto& launches = _config.GetAllLaunchParams();
  if (launchParamsId < 0 || static_cast<std::size_t>(launchParamsId) >= launches.size()) return;
  StartNewChain(&launches[static_cast<std::size_t>(launchParamsId)], true);
}

// The id stays saved, so the next start passes over this run, and IsFirstStarted recognises the
// forced end by this finish time.
void EventChainController::ForceEndCurrentChain() { _storage.SetEventFinishTime(engine::DateTime::MinValue); }

const EventChainLaunchData* EventChainController::GetCurrentChainLaunchData() const {
  return _config.TryGetLaunchData(_storage.EventDateId());
}

// Goes negative after the finish and, unlike GetRemainingTime, ignores the start date and the
// levels won.
engine::TimeSpan EventChainConditionReporter::GetTimeLeft() const {
  return _storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime();
}

}  // namespace events
