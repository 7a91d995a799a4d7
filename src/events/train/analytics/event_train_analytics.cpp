#include "events/train/analytics/event_train_analytics.h"

#include <cmath>

#include "app/game_time.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"
#include "storage/player_records.h"

namespace events {

std::int32_t EventTrainAnalyticsHelper::LevelAttempt() const {
  const auto record = _playerProgressStorage.GetAttemptData(storage::ECoreType::Train);
  return record ? record->LevelAttempt : 1;
}

void EventTrainAnalyticsHelper::TryWriteChainLevelName(contracts::AnalyticsParameters& data) {
  data["ChainLevelName"] = _chainLevelNameProvider.GetLevelName();
}

void EventTrainAnalyticsHelper::TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) {
  data["ChainLevelNumber"] = static_cast<std::int64_t>(_chainLevelNameProvider.GetLevelNumber());
}

void EventTrainAnalyticsHelper::TryWriteChainName(contracts::AnalyticsParameters& data) {
  data["ChainName"] = _chainLevelNameProvider.GetName();
}

void EventTrainAnalyticsHelper::TryWriteLevelAttempt(contracts::AnalyticsParameters& data) {
  if (const auto record = _playerProgressStorage.GetAttemptData(storage::ECoreType::Train))
    data["Attempt"] = std::to_string(record->LevelAttempt);
}

void EventTrainAnalyticsHelper::TryWriteChainAttempt(contracts::AnalyticsParameters& data) {
  data["RestartCount"] = std::to_string(_eventStorage.ChainPassAttempt());
}

void EventTrainAnalyticsHelper::TryWriteChainTimer(contracts::AnalyticsParameters& data) {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  if (_eventStorage.FinishTime() < now) return;
  // Halves go to the even neighbour.
  const double seconds = std::nearbyint((_eventStorage.FinishTime() - now).TotalSeconds());
  data["ChainTimer"] = std::to_string(static_cast<std::int32_t>(seconds));
}

EventTrainActivityTracker::EventTrainActivityTracker(contracts::ICommonAnalyticsHelper& common,
                                                     contracts::IAnalyticsMediator& analytics,
                                                     IEventTrainAnalyticsHelper& train,
                                                     IEventTrainStateMediator& states) {
  _stateChanged = states.OnEventStateChanged.Subscribe([&common, &analytics, &train](ETrainEventState state) {
    if (state == ETrainEventState::Undefined) return;
    contracts::AnalyticsParameters data;
    data["Action"] = std::string(TrainEventStateName(state));
    common.WriteCurrentStoryLevel(data);
    common.WriteCurrentStoryLevelName(data);
    common.WritePlayerCohort(data);
    common.WriteStoryLevelFailAttempt(data);
    train.TryWriteChainName(data);
    train.TryWriteChainTimer(data);
    analytics.ReportEvent("ChainAvailable", data);
  });
}

}  // namespace events
