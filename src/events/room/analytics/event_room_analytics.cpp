/*
 * Turns what happens in the room event into analytics records. The trackers subscribe in their
 * constructors and, when something fires, hand a small record with the action and design to the
 * shared reporter, which fills in the rest and sends it. A tap in the designs tab goes to the
 * mediator directly and borrows only the reporter's shared keys, and the last class passes rewards
 * on without building a record. The callbacks hold references or `this`, so what they capture must
 * live until Dispose drops the subscriptions.
 */
#include "events/room/analytics/event_room_analytics.h"

#include <algorithm>

#include "app/game_time.h"
#include "economy/currencies/currency.h"
#include "events/common/ports/battle_pass_analytics.h"
#include "events/room/home/event_room_designs_tab.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_quests.h"
#include "meta/buildings/building_window.h"

namespace events {

// Takes its own copy of the record, so the keys added here never show up in the caller's.
void EventRoomAnalyticsReporter::ReportEvent(contracts::AnalyticsParameters data) {
  const double minutes = (_storage.EventFinishTime() - _timeProvider.GetCurrentTime()).TotalMinutes();
  // Past the finish time the difference is negative: an event that ended 3 minutes ago gives -3,
  // which is sent as 0.
  data.emplace("Timer", std::max(0.0, minutes));
  // Whole numbers go into the records of this file as 64-bit values, whatever width the store
  // returns.
  data.emplace("Points",
               static_cast<std::int64_t>(_currencyStorage.GetCurrency(economy::ECurrencyType::EventRoomToken)));
  data.emplace("CollectPoints", static_cast<std::int64_t>(_storage.FullCountMarks()));
  data.emplace("Room_Id ", _storage.EventRoomId());  // the key ends with a blank, as the collector expects
  WriteCommonData(data);
  _analytics.ReportEvent("RoomEvent", data);
}

// Changes the caller's record in place, so a tracker can add the shared keys to a record that is
// not a "RoomEvent".
void EventRoomAnalyticsReporter::WriteCommonData(contracts::AnalyticsParameters& data) {
  // The season's progress first here, the shared keys after it, then the other events.
  using K = contracts::ELiveEventKeys;
  contracts::WriteLiveEventKeys(_analyticsHelper, _events, data,
                                {K::BattlePass, K::Attempt, K::StoryLevel, K::LevelName, K::Cohort, K::WinStreak,
                                 K::DuckChainName, K::SandboxChainName, K::StoryProgress, K::Competition});
}

namespace {

// Every state other than TimeOut reads as "End", so a state added to the enum is reported as "End"
// until it gets a case here.
const char* CompleteStateName(EEventRoomCompleteState state) {
  return state == EEventRoomCompleteState::TimeOut ? "TimeOut" : "End";
}

// The None id and an id without a name both give "None", so a string is never built from a null
// pointer.
std::string DesignName(meta::EBuildingId id) {
  const char* name = id == meta::EBuildingId::None ? nullptr : meta::EBuildingIdName(id);
  return name ? std::string(name) : std::string("None");
}

}  // namespace

EventRoomMetaTracker::EventRoomMetaTracker(IEventRoomStartController& startController,
                                           IEventRoomCompleteController& eventRoomCompleteController,
                                           IEventRoomAnalyticsReporter& reporter, IEventRoomStorage& storage,
                                           economy::ICurrencyStorage& currencyStorage,
                                           contracts::IAnalyticsMediator& analytics,
                                           IEventRoomDesignsWindowContainer* designsWindowContainer) {
  // The captured reference parameter stands for the reporter object itself, so the callback stays
  // valid after the constructor returns, for as long as the reporter lives.
  _subscriptions += startController.OnStartEventRoom.Subscribe([&reporter] {
    reporter.ReportEvent({{"Action", std::string("Start")}, {"Design", std::string("None")}});
  });
  _subscriptions += eventRoomCompleteController.OnCompleteEvent.Subscribe([&reporter](EEventRoomCompleteState state) {
    reporter.ReportEvent({{"Action", std::string(CompleteStateName(state))}, {"Design", std::string("None")}});
  });
  // The container is optional: without it the tracker reports starts and completions only.
  if (!designsWindowContainer) return;
  _subscriptions +=
      designsWindowContainer->OnClickDesignItem.Subscribe([&reporter, &storage, &currencyStorage, &analytics] {
        // The play button has set the room it opens before it reports the tap.
        contracts::AnalyticsParameters data{
            {"IdButton", std::string("RoomEvent")},
            {"Room_Id", storage.CurrentEventRoomId()},
            {"UI", std::string("TaskLog")},
            {"Life", static_cast<std::int64_t>(currencyStorage.GetCurrency(economy::ECurrencyType::Life))}};
        // Only the shared keys are added. Going through ReportEvent instead would add the timer
        // and point counts and send the record as "RoomEvent".
        reporter.WriteCommonData(data);
        analytics.ReportEvent("UIClick", data);
      });
}

EventRoomCoreAnalyticsTracker::EventRoomCoreAnalyticsTracker(economy::ICurrencyStorage& currencyStorage,
                                                             IEventRoomAnalyticsReporter& reporter) {
  _change =
      currencyStorage.OnChange.Subscribe([&reporter](economy::ECurrencyType currency, std::int32_t, std::int32_t) {
        // The store announces changes of other currencies through the same event, and those end
        // here.
        if (currency != economy::ECurrencyType::EventRoomToken) return;
        reporter.ReportEvent({{"Action", std::string("EarnPoints")}, {"Design", std::string("None")}});
      });
}

EventRoomMetaAnalyticsTracker::EventRoomMetaAnalyticsTracker(IEventRoomCompleteController& eventRoomCompleteController,
                                                             IEventRoomItemsStorage& savedRoom,
                                                             IEventRoomQuestController& questController,
                                                             meta::IBuildingWindow& buildingWindow,
                                                             IEventRoomAnalyticsReporter& reporter)
    : _reporter(reporter) {
  _subscriptions += eventRoomCompleteController.OnCompleteEvent.Subscribe([this](EEventRoomCompleteState state) {
    _reporter.ReportEvent({{"Action", std::string(CompleteStateName(state))}, {"Design", std::string("None")}});
  });
  // Remembers the item for the quest report below. If items A and then B get their first design
  // before a quest finishes, the report names B.
  _subscriptions += buildingWindow.OnBuildingEditedFirstTime.Subscribe(
      [this](meta::EBuildingId id) { OnBuildingWindowBuildingEditedFirstTime(id); });
  _subscriptions += questController.OnFinishQuest.Subscribe([this](const meta::IQuest* quest) {
    contracts::AnalyticsParameters data{{"Action", std::string("SpendPoints")},
                                        {"Design", DesignName(_firstTimeBuildingId)}};
    // A finish that comes without a quest is still reported, only without the "Quest_Id" key.
    if (quest) data.emplace("Quest_Id", static_cast<std::int64_t>(quest->Id()));
    _reporter.ReportEvent(std::move(data));
    // Cleared after the report, so a following quest with no new first design says "None" and does
    // not repeat this item.
    _firstTimeBuildingId = meta::EBuildingId::None;
  });
  // The design comes from the change itself; the item remembered for the next quest report is left
  // as it is.
  _subscriptions += savedRoom.OnBuildingVariantConfirm.Subscribe([this](const meta::ChangedBuildingModel& change) {
    _reporter.ReportEvent({{"Action", std::string("ReDisign")}, {"Design", DesignName(change.BuildingType)}});
  });
}

EventRoomRewardAnalyticsSource::EventRoomRewardAnalyticsSource(IEventRoomConvertTokensWindow& window) {
  _obtained = window.OnObtainReward.Subscribe([this](const economy::RewardInfoPtr& reward) {
    // The event passes the reward on by reference, so a null pointer must stop here.
    if (reward) OnObtainReward.Raise(*reward);
  });
}

}  // namespace events
