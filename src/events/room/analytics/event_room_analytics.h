#pragma once
// The room event's analytics record "RoomEvent", sent the same way by every tracker of
// the event (home scene, levels, room scene): "Action" and "Design" first, then the
// minutes left, the token balance, the marks counted, the room and the keys every event
// shares. And the trackers of the home scene (the start and the time-out of an event)
// and of the room scene (a quest paid, a redesign, the end there).

#include <string>

#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"
#include "meta/buildings/building_id.h"
#include "services/analytics/home_trackers.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class ICurrencyStorage;
}
namespace meta {
class IBuildingWindow;
}

namespace events {

class IEventBattlePassAnalyticsHelper;
class IEventRoomCompleteController;
class IEventRoomDesignsWindowContainer;
class IEventRoomItemsStorage;
class IEventRoomQuestController;
class IEventRoomStartController;
class IEventRoomStorage;

class IEventRoomAnalyticsReporter {
 public:
  virtual ~IEventRoomAnalyticsReporter() = default;
  // Adds "Timer", "Points", "CollectPoints", "Room_Id " and the shared keys to `data`
  // (which holds "Action" and "Design"; keys already there stay) and sends "RoomEvent".
  virtual void ReportEvent(contracts::AnalyticsParameters data) = 0;
  // The keys every event shares: the battle pass's progress while a season runs, the
  // attempt, level, level name and cohort.
  virtual void WriteCommonData(contracts::AnalyticsParameters& data) = 0;
};

class EventRoomAnalyticsReporter : public IEventRoomAnalyticsReporter {
 public:
  EventRoomAnalyticsReporter(IEventRoomStorage& storage, economy::ICurrencyStorage& currencyStorage,
                             app::IDateTimeProvider& timeProvider, contracts::IAnalyticsMediator& analytics,
                             contracts::ICommonAnalyticsHelper& analyticsHelper, contracts::EventProgressHelpers events)
      : _storage(storage),
        _currencyStorage(currencyStorage),
        _timeProvider(timeProvider),
        _analytics(analytics),
        _analyticsHelper(analyticsHelper),
        _events(std::move(events)) {}

  void ReportEvent(contracts::AnalyticsParameters data) override;
  void WriteCommonData(contracts::AnalyticsParameters& data) override;

 private:
  IEventRoomStorage& _storage;
  economy::ICurrencyStorage& _currencyStorage;
  app::IDateTimeProvider& _timeProvider;
  contracts::IAnalyticsMediator& _analytics;
  contracts::ICommonAnalyticsHelper& _analyticsHelper;
  contracts::EventProgressHelpers _events;
};

// "RoomEvent" "Start" when an event starts, and the completion's state ("TimeOut" in the
// home scene) when the countdown runs out; "Design" is "None". A play button of the
// journal's designs tab sends "UIClick" with the room it opens.
class EventRoomMetaTracker : public engine::IDisposable {
 public:
  EventRoomMetaTracker(IEventRoomStartController& startController,
                       IEventRoomCompleteController& eventRoomCompleteController, IEventRoomAnalyticsReporter& reporter,
                       IEventRoomStorage& storage, economy::ICurrencyStorage& currencyStorage,
                       contracts::IAnalyticsMediator& analytics,
                       IEventRoomDesignsWindowContainer* designsWindowContainer);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

// Levels: "RoomEvent" "EarnPoints" whenever the token balance changes, which in a level
// is the crediting of a won level's marks.
class EventRoomCoreAnalyticsTracker : public engine::IDisposable {
 public:
  EventRoomCoreAnalyticsTracker(economy::ICurrencyStorage& currencyStorage, IEventRoomAnalyticsReporter& reporter);
  void Dispose() override { _change.Reset(); }

 private:
  engine::Subscription _change;
};

// The room scene's "RoomEvent": "SpendPoints" with the quest's id when a quest is paid
// (its "Design" the item last given its first design in a forced window since the last
// report, else "None"), "ReDisign" when a design is confirmed in the saved room (outside
// cutscenes: inside one the confirm lands in the overlay), and the completion's state
// ("End" or "TimeOut").
class EventRoomMetaAnalyticsTracker : public engine::IDisposable {
 public:
  // `savedRoom` is the saved room store, not the room scene's proxy.
  EventRoomMetaAnalyticsTracker(IEventRoomCompleteController& eventRoomCompleteController,
                                IEventRoomItemsStorage& savedRoom, IEventRoomQuestController& questController,
                                meta::IBuildingWindow& buildingWindow, IEventRoomAnalyticsReporter& reporter);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // The design the next quest's report names.
  void OnBuildingWindowBuildingEditedFirstTime(meta::EBuildingId buildingId) { _firstTimeBuildingId = buildingId; }

  IEventRoomAnalyticsReporter& _reporter;
  meta::EBuildingId _firstTimeBuildingId = meta::EBuildingId::None;
  engine::SubscriptionBag _subscriptions;
};

class IEventRoomConvertTokensWindow;

// The token exchange's reward, for the home scene's "Reward" report.
class EventRoomRewardAnalyticsSource : public services::IRewardObtainAnalyticsSource, public engine::IDisposable {
 public:
  explicit EventRoomRewardAnalyticsSource(IEventRoomConvertTokensWindow& window);
  void Dispose() override { _obtained.Reset(); }

 private:
  engine::Subscription _obtained;
};

}  // namespace events
