#include "events/room/analytics/event_room_analytics.h"

#include <algorithm>

#include "app/game_time.h"
#include "economy/currencies/currency.h"
#include "events/battle_pass/battle_pass_analytics.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"

namespace events {

void EventRoomAnalyticsReporter::ReportEvent(contracts::AnalyticsParameters data) {
  const double minutes = (_storage.EventFinishTime() - _timeProvider.GetCurrentTime()).TotalMinutes();
  data.emplace("Timer", std::max(0.0, minutes));
  data.emplace("Points",
               static_cast<std::int64_t>(_currencyStorage.GetCurrency(economy::ECurrencyType::EventRoomToken)));
  data.emplace("CollectPoints", static_cast<std::int64_t>(_storage.FullCountMarks()));
  data.emplace("Room_Id ", _storage.EventRoomId());  // the key ends with a blank, as the collector expects
  WriteCommonData(data);
  _analytics.ReportEvent("RoomEvent", data);
}

void EventRoomAnalyticsReporter::WriteCommonData(contracts::AnalyticsParameters& data) {
  _battlePassAnalyticsHelper.WriteEventProgress(data);
  _analyticsHelper.WriteStoryLevelFailAttempt(data);
  _analyticsHelper.WriteCurrentStoryLevel(data);
  _analyticsHelper.WriteCurrentStoryLevelName(data);
  _analyticsHelper.WritePlayerCohort(data);
}

namespace {

const char* CompleteStateName(EEventRoomCompleteState state) {
  return state == EEventRoomCompleteState::TimeOut ? "TimeOut" : "End";
}

}  // namespace

EventRoomMetaTracker::EventRoomMetaTracker(IEventRoomStartController& startController,
                                           IEventRoomCompleteController& eventRoomCompleteController,
                                           IEventRoomAnalyticsReporter& reporter) {
  _subscriptions += startController.OnStartEventRoom.Subscribe([&reporter] {
    reporter.ReportEvent({{"Action", std::string("Start")}, {"Design", std::string("None")}});
  });
  _subscriptions += eventRoomCompleteController.OnCompleteEvent.Subscribe([&reporter](EEventRoomCompleteState state) {
    reporter.ReportEvent({{"Action", std::string(CompleteStateName(state))}, {"Design", std::string("None")}});
  });
}

}  // namespace events
