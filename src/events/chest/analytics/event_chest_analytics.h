#pragma once
// The chest event in analytics. Its helper writes the chain's keys ("ChainName",
// "ChainLevelNumber", "ChainLevelName", "ChainTimer", "Attempt") into its own reports
// and "SandboxChainName" into every other feature's while a chain runs. At home it
// reports its start ("ChainAvailable"), each chest's reward ("RewardChain") and, while
// the player's activity counts as the event's, coin spends ("CoinSpendChain") and
// purchases ("IAPChain", "IAPChainFail"). In its level scene it reports each level's
// course ("StartChainLvl", "ContinueLvlChain", "FinishLvlChain" with
// "FinishLvlChainParams") and what the player spends and buys there.

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/sequences/level_finish_condition.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/event_chest_report_condition.h"
#include "contracts/analytics/level_analytics.h"
#include "engine/core/event.h"
#include "services/analytics/scene_trackers.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class IDateTimeProvider;
}  // namespace app
namespace board {
class ICoreCurrentLevelRewardProvider;
class ILevelContextProvider;
class ILevelFinishController;
class ILevelGoalModel;
class ILevelModel;
}  // namespace board
namespace economy {
class ICurrencyStorage;
struct AnalyticsSpendCoinsData;
}  // namespace economy
namespace services {
class IBoosterAnalyticsHelper;
class ICommonIAPAnalyticsHelper;
class IResourceAnalyticsHelper;
class ISpendResourcesAnalyticsHelper;
}  // namespace services
namespace shop {
class ICombineOffersAnalyticsHelper;
class IIAPController;
class ISpecialOffersAnalyticsTracker;
class ShopAnalyticsHelper;
struct PurchasedProduct;
}  // namespace shop
namespace storage {
class IPlayerProgressStorage;
}

namespace events {

class IEventChestController;
class IEventChestLevelNameProvider;
class IEventChestStorage;
class IEventChestWindow;

using EventProgressHelpers = std::vector<contracts::IEventProgressAnalyticsHelper*>;

class IEventChestAnalyticsHelper {
 public:
  virtual ~IEventChestAnalyticsHelper() = default;
  // The chest level attempt record's attempt, at least 1; 1 without a record.
  virtual std::int32_t LevelAttempt() const = 0;
  virtual void WriteChainLevelName(contracts::AnalyticsParameters& data) = 0;
  virtual void WriteChainLevelNumber(contracts::AnalyticsParameters& data) = 0;
  virtual void WriteChainName(contracts::AnalyticsParameters& data) = 0;
  // Only while the chains end on a timer.
  virtual void WriteChainTimer(contracts::AnalyticsParameters& data) = 0;
  // "SandboxChainName", only while the event is not in state None.
  virtual void TryWriteChainName(contracts::AnalyticsParameters& data) = 0;
  // "Attempt" as text; nothing without an attempt record.
  virtual void TryWriteLevelAttempt(contracts::AnalyticsParameters& data) = 0;
};

// Reads everything at the moment of writing. As an event progress helper it gives the
// other features' reports "SandboxChainName".
class EventChestAnalyticsHelper : public IEventChestAnalyticsHelper, public contracts::IEventProgressAnalyticsHelper {
 public:
  static constexpr std::int32_t MIN_LEVEL_ATTEMPT = 1;

  EventChestAnalyticsHelper(IEventChestLevelNameProvider& levelNameProvider, app::IDateTimeProvider& timeProvider,
                            IEventChestStorage& sandboxEventStorage,
                            storage::IPlayerProgressStorage& playerProgressStorage)
      : _levelNameProvider(levelNameProvider),
        _timeProvider(timeProvider),
        _sandboxEventStorage(sandboxEventStorage),
        _playerProgressStorage(playerProgressStorage) {}

  std::int32_t LevelAttempt() const override;
  void WriteChainLevelName(contracts::AnalyticsParameters& data) override;
  void WriteChainLevelNumber(contracts::AnalyticsParameters& data) override;
  void WriteChainName(contracts::AnalyticsParameters& data) override;
  void WriteChainTimer(contracts::AnalyticsParameters& data) override;
  void TryWriteChainName(contracts::AnalyticsParameters& data) override;
  void TryWriteLevelAttempt(contracts::AnalyticsParameters& data) override;
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::SandboxChainName; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { TryWriteChainName(data); }

 private:
  IEventChestLevelNameProvider& _levelNameProvider;
  app::IDateTimeProvider& _timeProvider;
  IEventChestStorage& _sandboxEventStorage;
  storage::IPlayerProgressStorage& _playerProgressStorage;
};

// The chest level scene's writer of the chain's keys: the level's number and name as
// they were when it finished loading, the chain's name and timer as they are now.
class IEventChestLevelAnalyticsHelper {
 public:
  virtual ~IEventChestLevelAnalyticsHelper() = default;
  virtual void WriteChainLevelName(contracts::AnalyticsParameters& data) = 0;
  virtual void WriteChainLevelNumber(contracts::AnalyticsParameters& data) = 0;
  virtual void WriteChainName(contracts::AnalyticsParameters& data) = 0;
  // Only while the chains end on a timer.
  virtual void WriteChainTimer(contracts::AnalyticsParameters& data) = 0;
  // "SandboxChainName", only while the event is not in state None.
  virtual void TryWriteChainName(contracts::AnalyticsParameters& data) = 0;
};

class EventChestLevelAnalyticsHelper : public IEventChestLevelAnalyticsHelper,
                                       public contracts::IAnalyticsLevelLoadingListener {
 public:
  EventChestLevelAnalyticsHelper(IEventChestStorage& sandboxEventStorage, board::ILevelContextProvider& levelContext,
                                 app::IDateTimeProvider& timeProvider)
      : _sandboxEventStorage(sandboxEventStorage), _levelContext(levelContext), _timeProvider(timeProvider) {}
  void OnLevelLoaded() override;
  void WriteChainLevelName(contracts::AnalyticsParameters& data) override;
  void WriteChainLevelNumber(contracts::AnalyticsParameters& data) override;
  void WriteChainName(contracts::AnalyticsParameters& data) override;
  void WriteChainTimer(contracts::AnalyticsParameters& data) override;
  void TryWriteChainName(contracts::AnalyticsParameters& data) override;

 private:
  IEventChestStorage& _sandboxEventStorage;
  board::ILevelContextProvider& _levelContext;
  app::IDateTimeProvider& _timeProvider;
  std::int32_t _cashedLevelNumber = 0;
  std::string _cashedLevelName;
};

// The chest's chain in the scene switches' reports of its level scene.
class EventChestRunAnalyticsKeys : public services::IChainRunAnalyticsKeys {
 public:
  explicit EventChestRunAnalyticsKeys(IEventChestStorage& storage) : _storage(storage) {}
  bool IsEventScene(app::ESceneType scene) const override { return scene == app::ESceneType::CoreChest; }
  void TryWriteChainRun(contracts::AnalyticsParameters& data) override;

 private:
  IEventChestStorage& _storage;
};

// The other events' progress helpers, without the chest's own: its reports carry the
// chain's keys, not "SandboxChainName".
EventProgressHelpers OtherEventHelpers(EventProgressHelpers all, const IEventChestAnalyticsHelper& chest);

// "Attempt" = the earlier attempts at the running chest level, as text.
void WriteEarlierAttempts(const IEventChestAnalyticsHelper& chest, contracts::AnalyticsParameters& data);

// True while the event runs and the player has opened the chest window since the main
// window was last shown, or came home from a chest level (for the whole visit).
class EventChestAnalyticsReportCondition : public contracts::IEventChestAnalyticsReportCondition,
                                           public ui::IAfterWindowSwitchListener {
 public:
  EventChestAnalyticsReportCondition(IEventChestController& eventChestController,
                                     app::IContextSwitcherController& contextSwitcherController)
      : _eventChestController(eventChestController), _contextSwitcherController(contextSwitcherController) {}
  bool CheckCondition() const override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  IEventChestController& _eventChestController;
  app::IContextSwitcherController& _contextSwitcherController;
  std::vector<ui::EWindowType> _windowHistory;
};

// ---- home ----

// "ChainAvailable" at each start of the event.
class EventChestStartTracker : public engine::IDisposable {
 public:
  EventChestStartTracker(IEventChestController& eventController, contracts::IAnalyticsMediator& analytics,
                         IEventChestStorage& eventStorage, contracts::ICommonAnalyticsHelper& commonAnalytics,
                         EventProgressHelpers events);
  void Dispose() override { _start.Reset(); }

 private:
  engine::Subscription _start;
};

// "RewardChain" for each chest the window is about to grant.
class EventChestRewardTracker : public engine::IDisposable {
 public:
  EventChestRewardTracker(IEventChestWindow& eventWindow, IEventChestStorage& eventStorage,
                          contracts::ICommonAnalyticsHelper& commonAnalytics,
                          contracts::IAnalyticsMediator& analyticsMediator,
                          IEventChestLevelNameProvider& levelNameProvider,
                          IEventChestAnalyticsHelper& eventChestAnalyticsHelper, EventProgressHelpers events);
  void Dispose() override { _reward.Reset(); }

 private:
  engine::Subscription _reward;
};

namespace Meta {

// "CoinSpendChain" for the home scene's spends while they count as the event's.
class EventChestCoinSpendTracker : public engine::IDisposable {
 public:
  EventChestCoinSpendTracker(contracts::IAnalyticsMediator& analyticsMediator,
                             economy::ICurrencyStorage& currencyStorage,
                             contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                             IEventChestLevelNameProvider& levelNameProvider,
                             const contracts::IEventChestAnalyticsReportCondition& reportCondition,
                             IEventChestAnalyticsHelper& eventChestAnalyticsHelper, EventProgressHelpers events);
  void Dispose() override { _spend.Reset(); }

 private:
  engine::Subscription _spend;
};

}  // namespace Meta

// The purchase reports of either scene: "IAPChain" and "IAPChainFail" (a purchase that
// failed, or one the game does not accept: "Unvalidated"), each carrying the special offer
// whose purchase started last (once) and the chain's keys as `writeChestData` writes them;
// none while `gate` (when given) does not hold.
class EventChestIAPTrackerBase : public engine::IDisposable {
 public:
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  EventChestIAPTrackerBase(contracts::IAnalyticsMediator& analyticsMediator, shop::IIAPController& iapController,
                           services::ICommonIAPAnalyticsHelper& iapAnalytics,
                           shop::ISpecialOffersAnalyticsTracker* specialOffersStateHelper,
                           shop::ICombineOffersAnalyticsHelper* combineOffersAnalyticsHelper,
                           const contracts::IEventChestAnalyticsReportCondition* gate);
  virtual void WriteChestData(contracts::AnalyticsParameters& data) = 0;
  // The step after the chest data of a success (the level scene's earlier attempts).
  virtual void AfterChestDataOfSuccess(contracts::AnalyticsParameters&) {}
  void TryWriteOfferId(contracts::AnalyticsParameters& data);

 private:
  void ReportSuccess(const shop::PurchasedProduct& product, bool isTest);
  void ReportFail(const std::string& productId, const std::string& reason);

  contracts::IAnalyticsMediator& _analyticsMediator;
  services::ICommonIAPAnalyticsHelper& _iapAnalytics;
  shop::ICombineOffersAnalyticsHelper* _combineOffers;
  const contracts::IEventChestAnalyticsReportCondition* _gate;
  std::string _buyOfferId;
  engine::SubscriptionBag _subscriptions;
};

namespace Meta {

class EventChestIAPTracker : public EventChestIAPTrackerBase {
 public:
  EventChestIAPTracker(contracts::IAnalyticsMediator& analyticsMediator, shop::IIAPController& iapController,
                       IEventChestLevelNameProvider& levelNameProvider,
                       const contracts::IEventChestAnalyticsReportCondition& reportCondition,
                       services::ICommonIAPAnalyticsHelper& iapAnalytics,
                       shop::ISpecialOffersAnalyticsTracker* specialOffersStateHelper,
                       IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                       shop::ICombineOffersAnalyticsHelper* combineOffersAnalyticsHelper, EventProgressHelpers events);

 private:
  void WriteChestData(contracts::AnalyticsParameters& data) override;

  IEventChestLevelNameProvider& _levelNameProvider;
  IEventChestAnalyticsHelper& _chest;
  EventProgressHelpers _events;
};

}  // namespace Meta

// ---- the chest level scene ----

// "StartChainLvl" right after the first move.
class EventChestLevelStartAnalyticsTracker : public engine::IDisposable {
 public:
  EventChestLevelStartAnalyticsTracker(contracts::IAnalyticsMediator& analytics,
                                       contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
                                       contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                                       IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                                       board::ILevelGoalModel& levelGoalModel, EventProgressHelpers events);
  void Dispose() override { _moves.Reset(); }

 private:
  engine::Subscription _moves;
};

// "ContinueLvlChain" after each purchase of extra moves.
class EventChestLevelContinueAnalyticsTracker : public engine::IDisposable {
 public:
  EventChestLevelContinueAnalyticsTracker(contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
                                          contracts::IAnalyticsMediator& analytics,
                                          IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                                          contracts::ICommonAnalyticsHelper& commonAnalytics,
                                          EventProgressHelpers events);
  void Dispose() override { _continue.Reset(); }

 private:
  engine::Subscription _continue;
};

// "FinishLvlChain" and "FinishLvlChainParams", joined by one merge id, at each end of a
// level and at each pause while a level is loaded ("Minimize").
class EventChestLevelFinishAnalyticsTracker : public app::IApplicationPauseListener, public engine::IDisposable {
 public:
  EventChestLevelFinishAnalyticsTracker(
      board::ILevelFinishController& levelFinishController, contracts::IAnalyticsMediator& analytics,
      contracts::ILevelAnalyticsHelper& levelAnalyticsHelper, board::ILevelGoalModel& levelGoal,
      board::ILevelModel& levelModel, board::ICoreCurrentLevelRewardProvider* rewardProvider,
      contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
      IEventChestLevelAnalyticsHelper& sandboxLevelAnalyticsHelper, IEventChestAnalyticsHelper& sandboxAnalyticsHelper,
      services::IResourceAnalyticsHelper* resourceAnalyticsHelper, EventProgressHelpers events);
  void OnApplicationPause(bool isPaused) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Finish(board::ELevelFinishCondition condition);

  contracts::IAnalyticsMediator& _analytics;
  contracts::ILevelAnalyticsHelper& _levelAnalyticsHelper;
  board::ILevelGoalModel& _levelGoal;
  board::ILevelModel& _levelModel;
  board::ICoreCurrentLevelRewardProvider* _rewardProvider;
  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  IEventChestLevelAnalyticsHelper& _chestLevel;
  IEventChestAnalyticsHelper& _chest;
  services::IResourceAnalyticsHelper* _resourceAnalyticsHelper;
  EventProgressHelpers _events;
  engine::SubscriptionBag _subscriptions;
  std::int32_t _cashedMoves = 0;
};

// "SpendResourcesChain" for each booster, tool or extra-moves token consumed.
class EventChestSpendResourcesAnalyticsTracker : public engine::IDisposable {
 public:
  EventChestSpendResourcesAnalyticsTracker(services::ISpendResourcesAnalyticsHelper& resourceAnalytics,
                                           contracts::ILevelAnalyticsHelper& levelAnalytics,
                                           contracts::IAnalyticsMediator& analyticsMediator,
                                           IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                                           contracts::ICommonAnalyticsHelper& commonAnalytics,
                                           EventProgressHelpers events);
  void Dispose() override { _used.Reset(); }

 private:
  engine::Subscription _used;
};

// "TakePreboostChain" each time the take-a-booster offer opens.
class EventChestTakePreboostAnalyticsTracker : public ui::IAfterWindowSwitchListener {
 public:
  EventChestTakePreboostAnalyticsTracker(contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
                                         contracts::IAnalyticsMediator& analytics,
                                         IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                                         services::IBoosterAnalyticsHelper& boosterAnalyticsHelper,
                                         EventProgressHelpers events)
      : _levelAnalyticsHelper(levelAnalyticsHelper),
        _analytics(analytics),
        _chest(eventChestAnalyticsHelper),
        _boosterAnalyticsHelper(boosterAnalyticsHelper),
        _events(std::move(events)) {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  contracts::ILevelAnalyticsHelper& _levelAnalyticsHelper;
  contracts::IAnalyticsMediator& _analytics;
  IEventChestAnalyticsHelper& _chest;
  services::IBoosterAnalyticsHelper& _boosterAnalyticsHelper;
  EventProgressHelpers _events;
};

namespace Core {

// "CoinSpendChain" for every spend in a chest level.
class EventChestCoinSpendTracker : public engine::IDisposable {
 public:
  EventChestCoinSpendTracker(contracts::IAnalyticsMediator& analyticsMediator,
                             economy::ICurrencyStorage& currencyStorage,
                             contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                             IEventChestAnalyticsHelper& eventChestAnalyticsHelper, EventProgressHelpers events);
  void Dispose() override { _spend.Reset(); }

 private:
  engine::Subscription _spend;
};

class EventChestIAPTracker : public EventChestIAPTrackerBase {
 public:
  EventChestIAPTracker(contracts::IAnalyticsMediator& analyticsMediator, shop::IIAPController& iAPController,
                       IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                       services::ICommonIAPAnalyticsHelper& iapAnalytics,
                       shop::ISpecialOffersAnalyticsTracker* specialOffersStateHelper,
                       shop::ICombineOffersAnalyticsHelper* combineOffersAnalyticsHelper, EventProgressHelpers events);

 private:
  void WriteChestData(contracts::AnalyticsParameters& data) override;
  void AfterChestDataOfSuccess(contracts::AnalyticsParameters& data) override { WriteEarlierAttempts(_chest, data); }

  IEventChestAnalyticsHelper& _chest;
  EventProgressHelpers _events;
};

}  // namespace Core

// "ShopWindowChain" each time the shop opens in the chest level scene.
class EventChestShopAnalyticsTracker : public engine::IDisposable {
 public:
  EventChestShopAnalyticsTracker(contracts::IAnalyticsMediator& analyticsMediator,
                                 shop::ShopAnalyticsHelper& shopAnalyticsHelper,
                                 IEventChestAnalyticsHelper& eventChestAnalyticsHelper);
  void Dispose() override { _shown.Reset(); }

 private:
  engine::Subscription _shown;
};

}  // namespace events
