#pragma once
// The train's analytics: the helper whose keys the train's reports carry (in the chain
// event's words: "ChainName", "ChainLevelName", "RestartCount" ...), the report of the
// run's state changes ("ChainAvailable"), the train scenes' coin, purchase, shop and
// reward-box reports, and the keys of its level scene's reports (the shared event level
// trackers').

#include <cstdint>
#include <memory>
#include <string>

#include "app/main_loop.h"
#include "board/model/level_loading.h"
#include "contracts/analytics/analytics.h"
#include "economy/rewards/rewards.h"
#include "engine/core/lifetime.h"
#include "events/common/event_level_analytics.h"

namespace app {
class IContextSwitcherController;
class IDateTimeProvider;
}  // namespace app
namespace board {
class ICoreHealthController;
class ILevelFinishController;
}  // namespace board
namespace contracts {
class IPurchaseCoinsBonusAnalyticsHelper;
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
class ShopAnalyticsHelper;
}  // namespace shop
namespace storage {
class IPlayerProgressStorage;
class IStorageTransactions;
struct LevelAttemptData;
}  // namespace storage

namespace events {

class IEventTrainCollectRewardNotifier;
class IEventTrainLevelNameProvider;
class IEventTrainStateMediator;
class IEventTrainStorage;

class IEventTrainAnalyticsHelper {
 public:
  virtual ~IEventTrainAnalyticsHelper() = default;
  // The train's attempt record's attempt; 1 without a record.
  virtual std::int32_t LevelAttempt() const = 0;
  virtual void TryWriteChainLevelName(contracts::AnalyticsParameters& data) = 0;
  virtual void TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) = 0;
  virtual void TryWriteChainName(contracts::AnalyticsParameters& data) = 0;
  // Nothing without an attempt record.
  virtual void TryWriteLevelAttempt(contracts::AnalyticsParameters& data) = 0;
  virtual void TryWriteChainAttempt(contracts::AnalyticsParameters& data) = 0;
  // Nothing once the run's end has passed.
  virtual void TryWriteChainTimer(contracts::AnalyticsParameters& data) = 0;
};

// Answers from the saved run at the moment of the call.
class EventTrainAnalyticsHelper : public IEventTrainAnalyticsHelper {
 public:
  EventTrainAnalyticsHelper(IEventTrainLevelNameProvider& chainLevelNameProvider, IEventTrainStorage& storage,
                            app::IDateTimeProvider& dateTimeProvider, storage::IPlayerProgressStorage& playerProgress)
      : _chainLevelNameProvider(chainLevelNameProvider),
        _eventStorage(storage),
        _dateTimeProvider(dateTimeProvider),
        _playerProgressStorage(playerProgress) {}

  std::int32_t LevelAttempt() const override;
  void TryWriteChainLevelName(contracts::AnalyticsParameters& data) override;
  void TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) override;
  void TryWriteChainName(contracts::AnalyticsParameters& data) override;
  void TryWriteLevelAttempt(contracts::AnalyticsParameters& data) override;
  void TryWriteChainAttempt(contracts::AnalyticsParameters& data) override;
  void TryWriteChainTimer(contracts::AnalyticsParameters& data) override;

 protected:
  IEventTrainLevelNameProvider& _chainLevelNameProvider;
  IEventTrainStorage& _eventStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IPlayerProgressStorage& _playerProgressStorage;
};

// The train's level scene's answers: the level as it finished loading, so a win that
// moves the run on leaves its reports naming the level played; the attempt at least 1,
// and the level's number as text.
class EventTrainCoreAnalyticsHelper : public EventTrainAnalyticsHelper, public board::ILevelLoadingEnd {
 public:
  static constexpr std::int32_t MIN_LEVEL_ATTEMPT = 1;
  using EventTrainAnalyticsHelper::EventTrainAnalyticsHelper;

  void OnLevelLoadingEnd() override;
  std::int32_t LevelAttempt() const override;
  void TryWriteChainLevelName(contracts::AnalyticsParameters& data) override;
  void TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) override;
  void TryWriteLevelAttempt(contracts::AnalyticsParameters& data) override;

 private:
  std::int32_t _cachedLvlProgress = 0;
};

// Counts restarts of the train's chain in its level scene: a level lost with no train
// life left sends the player back to the chain's start, so the saved pass attempt goes
// up and the train's level attempt record starts over. While the game is paused in a
// level that quitting would lose with the last life, the restart is saved ahead (the
// game may be killed there); the resume that follows takes it back.
class EventTrainPassAttemptController : public app::IApplicationPauseListener, public engine::IDisposable {
 public:
  EventTrainPassAttemptController(board::ICoreHealthController& healthController, IEventTrainStorage& eventStorage,
                                  storage::IPlayerProgressStorage& playerProgressStorage,
                                  board::ILevelFinishController& levelFinishController,
                                  storage::IStorageTransactions& transactions);
  void OnApplicationPause(bool isPaused) override;
  void Dispose() override { _finished.Reset(); }

 private:
  void RaiseCount();

  board::ICoreHealthController& _healthController;
  IEventTrainStorage& _eventStorage;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  board::ILevelFinishController& _levelFinishController;
  storage::IStorageTransactions& _transactions;
  // The count and attempt record as they stood at the last pause that saved a restart.
  std::int32_t _cashedChainAttempt = 0;
  bool _paused = false;
  engine::Subscription _finished;
};

// "ChainAvailable" for every state the scene's mediator reports.
class EventTrainActivityTracker : public engine::IDisposable {
 public:
  EventTrainActivityTracker(contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& analytics,
                            IEventTrainAnalyticsHelper& train, IEventTrainStateMediator& states,
                            contracts::EventProgressHelpers events = {});
  void Dispose() override { _stateChanged.Reset(); }

 private:
  engine::Subscription _stateChanged;
};

// The train's level scene's keys: the scene's train helper (the level as it loaded) with
// both kinds of lives.
class EventTrainLevelAnalyticsKeys : public IEventLevelAnalyticsKeys {
 public:
  EventTrainLevelAnalyticsKeys(IEventTrainAnalyticsHelper& train, economy::ICurrencyStorage& currencies,
                               board::ICoreHealthController& lives)
      : _train(train), _currencies(currencies), _lives(lives) {}
  void WriteChainLevelName(contracts::AnalyticsParameters& data) override { _train.TryWriteChainLevelName(data); }
  void WriteChainLevelNumber(contracts::AnalyticsParameters& data) override { _train.TryWriteChainLevelNumber(data); }
  void WriteChainName(contracts::AnalyticsParameters& data) override { _train.TryWriteChainName(data); }
  void WriteChainPassAttempt(contracts::AnalyticsParameters& data) override { _train.TryWriteChainAttempt(data); }
  void WriteChainTimer(contracts::AnalyticsParameters& data) override { _train.TryWriteChainTimer(data); }
  void WriteLevelAttempt(contracts::AnalyticsParameters& data) override { _train.TryWriteLevelAttempt(data); }
  void WriteLives(contracts::AnalyticsParameters& data, bool asText) override;
  bool FinishWritesLevelSource() const override { return true; }
  bool HasLevelAttempt() const override { return true; }
  // Of the other events, the train's level reports carry only the chest's chain, and its
  // finish reports none.
  contracts::ELiveEventKeys OtherEventKeys(EEventLevelReport report) const override {
    return report == EEventLevelReport::Finish || report == EEventLevelReport::FinishParams
               ? contracts::ELiveEventKeys::None
               : contracts::ELiveEventKeys::SandboxChainName;
  }

 private:
  IEventTrainAnalyticsHelper& _train;
  economy::ICurrencyStorage& _currencies;
  board::ICoreHealthController& _lives;
};

// Whether the scene shown is the train's home or level scene: the train's coin, purchase
// and shop reports are sent only there.
bool InTrainScene(const app::IContextSwitcherController& scenes);

// "CoinSpendChain" for every coin spend that says what it bought, in the train's scenes.
class EventTrainCoinSpendTracker : public engine::IDisposable {
 public:
  EventTrainCoinSpendTracker(contracts::IAnalyticsMediator& analytics, economy::ICurrencyStorage& currency,
                             contracts::ICommonAnalyticsHelper& common, IEventTrainAnalyticsHelper& train,
                             app::IContextSwitcherController& scenes, EventProgressKeys events);
  void Dispose() override { _spend.Reset(); }

 private:
  engine::Subscription _spend;
};

// "IAPChain" for a granted purchase, "IAPChainFail" for one that ended without a grant, in
// the train's scenes. Without a special-offers tracker no "offerId" is written.
class EventTrainIAPTracker : public engine::IDisposable {
 public:
  EventTrainIAPTracker(contracts::IAnalyticsMediator& analytics, shop::IIAPController& iap,
                       IEventTrainAnalyticsHelper& train, services::ICommonIAPAnalyticsHelper& common,
                       app::IContextSwitcherController& scenes, shop::ISpecialOffersAnalyticsTracker* specialOffers,
                       shop::ICombineOffersAnalyticsHelper* combineOffers,
                       contracts::IPurchaseCoinsBonusAnalyticsHelper* coinsBonus, EventProgressKeys events);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void WriteTrainData(contracts::AnalyticsParameters& data);

  contracts::IAnalyticsMediator& _analytics;
  IEventTrainAnalyticsHelper& _train;
  services::ICommonIAPAnalyticsHelper& _common;
  app::IContextSwitcherController& _scenes;
  shop::ICombineOffersAnalyticsHelper* _combineOffers;
  contracts::IPurchaseCoinsBonusAnalyticsHelper* _coinsBonus;
  EventProgressKeys _events;
  std::string _buyOfferId;
  engine::SubscriptionBag _subscriptions;
};

// "ShopWindowChain" when the shop opens in one of the train's scenes.
class EventTrainShopTracker : public engine::IDisposable {
 public:
  EventTrainShopTracker(contracts::IAnalyticsMediator& analytics, shop::ShopAnalyticsHelper& shop,
                        IEventTrainAnalyticsHelper& train, contracts::ICommonAnalyticsHelper& common);
  void Dispose() override { _shown.Reset(); }

 private:
  engine::Subscription _shown;
};

// "RewardChain" for every progress box the train's scene opens.
class EventTrainRewardTracker : public engine::IDisposable {
 public:
  EventTrainRewardTracker(contracts::IAnalyticsMediator& analytics, IEventTrainStorage& storage,
                          IEventTrainAnalyticsHelper& train, storage::IPlayerProgressStorage& progress,
                          IEventTrainCollectRewardNotifier& collect, contracts::ICommonAnalyticsHelper& common,
                          EventProgressKeys events);
  void Dispose() override { _collect.Reset(); }

 private:
  engine::Subscription _collect;
};

// The "Attempt" of the train's purchase and shop reports: in its level scene the attempt
// before the one being played, at least 1.
std::string AdjustedTrainAttempt(std::int32_t attempt, bool inLevelScene);

// The train level scene's reports: the shared event level trackers over the train's keys.
class EventTrainLevelStartTracker final : public EventLevelStartAnalyticsTracker {
 public:
  using EventLevelStartAnalyticsTracker::EventLevelStartAnalyticsTracker;
};
class EventTrainLevelContinueTracker final : public EventLevelContinueAnalyticsTracker {
 public:
  using EventLevelContinueAnalyticsTracker::EventLevelContinueAnalyticsTracker;
};
class EventTrainLevelFinishTracker final : public EventLevelFinishAnalyticsTracker {
 public:
  using EventLevelFinishAnalyticsTracker::EventLevelFinishAnalyticsTracker;
};
class EventTrainSpendResourceTracker final : public EventLevelSpendResourcesAnalyticsTracker {
 public:
  using EventLevelSpendResourcesAnalyticsTracker::EventLevelSpendResourcesAnalyticsTracker;
};
class EventTrainTakePreboostTracker final : public EventLevelTakePreboostAnalyticsTracker {
 public:
  using EventLevelTakePreboostAnalyticsTracker::EventLevelTakePreboostAnalyticsTracker;
};

}  // namespace events
