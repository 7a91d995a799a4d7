#pragma once
// The chain event's analytics: the helper that puts the chain's state into the reports
// of the whole game ("DuckChainName") and into the chain's own, the level scene's helper
// that keeps the played level fixed for every report of one level, and the chain's own
// home and scene reports ("ChainAvailable", "CoinSpendChain", "IAPChain", "RewardChain");
// its level reports are the shared event level trackers' (events/common).

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/model/level_loading.h"
#include "board/sequences/level_finish_condition.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "events/common/event_level_analytics.h"
#include "services/analytics/scene_trackers.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class ICurrencyStorage;
struct AnalyticsSpendCoinsData;
}  // namespace economy
namespace services {
class ICommonIAPAnalyticsHelper;
}
namespace shop {
class ICombineOffersAnalyticsHelper;
class IIAPController;
class ISpecialOffersAnalyticsTracker;
struct PurchasedProduct;
}  // namespace shop
namespace storage {
class IPlayerProgressStorage;
}

namespace events {

class ICollectRewardController;
class IEventChainConfigProvider;
class IEventChainLevelNameProvider;
class IEventChainStorage;

// The chain's keys for any report, answered from the saved run at the moment of the call.
class IEventChainAnalyticsHelper {
 public:
  virtual ~IEventChainAnalyticsHelper() = default;
  // "ChainLevelName": the level the player is at.
  virtual void TryWriteChainLevelName(contracts::AnalyticsParameters& data) = 0;
  // "ChainLevelNumber": progress + 1.
  virtual void TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) = 0;
  // "ChainName": the run's chain, "" when the run's launch is no longer configured.
  virtual void TryWriteChainName(contracts::AnalyticsParameters& data) = 0;
  // The chain counts no restarts of a run: writes nothing.
  virtual void TryWriteChainAttemp(contracts::AnalyticsParameters& data) = 0;
  // "DuckChainName": the level the player is at, only while the run's time lasts.
  virtual void TryWriteEventsChainNames(contracts::AnalyticsParameters& data) = 0;
};

// Also the chain's keys in every other feature's reports.
class EventChainAnalyticsHelper : public IEventChainAnalyticsHelper, public contracts::IEventProgressAnalyticsHelper {
 public:
  EventChainAnalyticsHelper(IEventChainLevelNameProvider& levelNameProvider, app::IDateTimeProvider& timeProvider,
                            IEventChainStorage& storage)
      : _levelNameProvider(levelNameProvider), _timeProvider(timeProvider), _eventStorage(storage) {}
  void TryWriteChainLevelName(contracts::AnalyticsParameters& data) override;
  void TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) override;
  void TryWriteChainName(contracts::AnalyticsParameters& data) override;
  void TryWriteChainAttemp(contracts::AnalyticsParameters&) override {}
  void TryWriteEventsChainNames(contracts::AnalyticsParameters& data) override;
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::DuckChainName; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { TryWriteEventsChainNames(data); }

 private:
  IEventChainLevelNameProvider& _levelNameProvider;
  app::IDateTimeProvider& _timeProvider;
  IEventChainStorage& _eventStorage;
};

// The chain's run in the scene switches' and the minimizing's reports, while the
// configuration holds its launch.
class EventChainRunAnalyticsKeys : public services::IChainRunAnalyticsKeys {
 public:
  EventChainRunAnalyticsKeys(IEventChainStorage& storage, IEventChainConfigProvider& config)
      : _storage(storage), _config(config) {}
  bool IsEventScene(app::ESceneType scene) const override {
    return scene == app::ESceneType::CoreChain || scene == app::ESceneType::MetaChain;
  }
  void TryWriteChainRun(contracts::AnalyticsParameters& data) override;

 private:
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
};

// The other running events' keys: the chain's own reports carry the chain's keys already.
EventProgressKeys WithoutChain(EventProgressKeys events);

// The keys the chain's level reports carry.
class IEventChainLevelAnalyticsHelper : public IEventLevelAnalyticsKeys {};

// The chain's level scene's keys (its reports are the shared event level trackers').
class EventChainLevelAnalyticsHelper : public IEventChainLevelAnalyticsHelper,
                                       public contracts::IAnalyticsLevelLoadingListener {
 public:
  EventChainLevelAnalyticsHelper(IEventChainStorage& eventChainStorage, board::ILevelContextProvider& levelContext,
                                 app::IDateTimeProvider& timeProvider,
                                 IEventChainConfigProvider& eventChainConfigProvider)
      : _eventChainStorage(eventChainStorage),
        _levelContext(levelContext),
        _timeProvider(timeProvider),
        _eventChainConfigProvider(eventChainConfigProvider) {}
  // Takes the level's number and name as they are when it has loaded.
  void OnLevelLoaded() override;
  void WriteChainLevelName(contracts::AnalyticsParameters& data) override;
  void WriteChainLevelNumber(contracts::AnalyticsParameters& data) override;
  void WriteChainName(contracts::AnalyticsParameters& data) override;
  void WriteChainPassAttempt(contracts::AnalyticsParameters& data) override;
  void WriteChainTimer(contracts::AnalyticsParameters& data) override;
  bool IsOwnProgress(contracts::IEventProgressAnalyticsHelper& event) const override {
    return dynamic_cast<IEventChainAnalyticsHelper*>(&event) != nullptr;
  }

 private:
  IEventChainStorage& _eventChainStorage;
  board::ILevelContextProvider& _levelContext;
  app::IDateTimeProvider& _timeProvider;
  IEventChainConfigProvider& _eventChainConfigProvider;
  std::int32_t _cashedLevelNumber = 0;
  std::string _cashedLevelName;
};

// Bound in the chain's level scene; the chain counts no restarts of a run.
class EventChainPassAttemptController {};

// "ChainAvailable" once per run, when the chain's window is first about to open.
class EventChainAvailableTracker : public ui::IBeforeWindowSwitchListener {
 public:
  EventChainAvailableTracker(contracts::ICommonAnalyticsHelper& common, IEventChainStorage& storage,
                             contracts::IAnalyticsMediator& analytics, IEventChainConfigProvider& config,
                             EventProgressKeys events)
      : _common(common), _storage(storage), _analytics(analytics), _config(config), _events(WithoutChain(events)) {}
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  contracts::ICommonAnalyticsHelper& _common;
  IEventChainStorage& _storage;
  contracts::IAnalyticsMediator& _analytics;
  IEventChainConfigProvider& _config;
  EventProgressKeys _events;
};

// "CoinSpendChain" for every coin spend that says what it bought, while the scene lives.
class EventChainCoinSpendTracker : public engine::IDisposable {
 public:
  EventChainCoinSpendTracker(contracts::IAnalyticsMediator& analytics, economy::ICurrencyStorage& currency,
                             contracts::ICommonAnalyticsHelper& common, IEventChainStorage& storage,
                             IEventChainAnalyticsHelper& chain, EventProgressKeys events);
  void Dispose() override { _spend.Reset(); }

 private:
  void OnCoinsSpend(const economy::AnalyticsSpendCoinsData& spend);

  contracts::IAnalyticsMediator& _analytics;
  contracts::ICommonAnalyticsHelper& _common;
  IEventChainStorage& _storage;
  IEventChainAnalyticsHelper& _chain;
  EventProgressKeys _events;
  engine::Subscription _spend;
};

// "IAPChain" for a granted purchase, "IAPChainFail" for one that ended without a grant.
class EventChainIAPTracker : public engine::IDisposable {
 public:
  // Without a special-offers tracker no "offerId" is written.
  EventChainIAPTracker(contracts::IAnalyticsMediator& analytics, shop::IIAPController& iap, IEventChainStorage& storage,
                       IEventChainLevelNameProvider& names, services::ICommonIAPAnalyticsHelper& common,
                       shop::ISpecialOffersAnalyticsTracker* specialOffers,
                       shop::ICombineOffersAnalyticsHelper* combineOffers, EventProgressKeys events);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void WriteChainData(contracts::AnalyticsParameters& data);
  void WriteSharedKeys(contracts::AnalyticsParameters& data);

  contracts::IAnalyticsMediator& _analytics;
  IEventChainStorage& _storage;
  IEventChainLevelNameProvider& _names;
  services::ICommonIAPAnalyticsHelper& _common;
  shop::ICombineOffersAnalyticsHelper* _combineOffers;
  EventProgressKeys _events;
  std::string _buyOfferId;
  engine::SubscriptionBag _subscriptions;
};

// "RewardChain" for every milestone box collected in the chain's scene.
class EventChainRewardTracker : public engine::IDisposable {
 public:
  EventChainRewardTracker(contracts::IAnalyticsMediator& analytics, IEventChainStorage& storage,
                          IEventChainLevelNameProvider& names, storage::IPlayerProgressStorage& progress,
                          ICollectRewardController& collect, contracts::ICommonAnalyticsHelper& common,
                          EventProgressKeys events);
  void Dispose() override { _collect.Reset(); }

 private:
  void SendReport(const economy::RewardInfo& reward);

  contracts::IAnalyticsMediator& _analytics;
  IEventChainStorage& _storage;
  IEventChainLevelNameProvider& _names;
  storage::IPlayerProgressStorage& _progress;
  contracts::ICommonAnalyticsHelper& _common;
  EventProgressKeys _events;
  engine::Subscription _collect;
};

// The chain level scene's reports: the shared event level trackers over the chain's keys.
class EventChainLevelStartAnalyticsTracker final : public EventLevelStartAnalyticsTracker {
 public:
  using EventLevelStartAnalyticsTracker::EventLevelStartAnalyticsTracker;
};
class EventChainLevelContinueAnalyticsTracker final : public EventLevelContinueAnalyticsTracker {
 public:
  using EventLevelContinueAnalyticsTracker::EventLevelContinueAnalyticsTracker;
};
class EventChainLevelFinishAnalyticsTracker final : public EventLevelFinishAnalyticsTracker {
 public:
  using EventLevelFinishAnalyticsTracker::EventLevelFinishAnalyticsTracker;
};
class EventChainSpendResourcesAnalyticsTracker final : public EventLevelSpendResourcesAnalyticsTracker {
 public:
  using EventLevelSpendResourcesAnalyticsTracker::EventLevelSpendResourcesAnalyticsTracker;
};
class EventChainTakePreboostAnalyticsTracker final : public EventLevelTakePreboostAnalyticsTracker {
 public:
  using EventLevelTakePreboostAnalyticsTracker::EventLevelTakePreboostAnalyticsTracker;
};

}  // namespace events
