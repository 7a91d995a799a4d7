#pragma once
// What the player spends inside a level ("SpendResources") and what the take-pre-boost
// offer advised ("TakePreboost"), with the helpers the level reports share.

#include <cstdint>
#include <utility>
#include <vector>

#include "board/model/tool_type.h"
#include "contracts/analytics/analytics.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace contracts {
class ILevelAnalyticsHelper;
}

namespace economy {
class ICurrencyStorage;
class IInfiniteBoosterTimeProvider;
class IExtraMovesTokenController;
}  // namespace economy

namespace board {
class IPreboostController;
class IToolController;
class IToolCurrencyConverter;
class ITakePreboostVirtualStorage;
}  // namespace board

namespace services {

class IResourcePriceAnalyticsHelper;

class ISpendResourcesAnalyticsHelper {
 public:
  virtual ~ISpendResourcesAnalyticsHelper() = default;
  // Once per consumed resource: its currency and its coins per unit.
  engine::Event<economy::ECurrencyType, float> OnResourceUsed;
};

// A pre-level booster paid (not one running as infinite), a tool use that took one from
// the balance, an extra-moves token.
class SpendResourcesAnalyticsHelper : public ISpendResourcesAnalyticsHelper, public engine::IDisposable {
 public:
  // The pointers may be null where the scene binds no such service.
  SpendResourcesAnalyticsHelper(board::IPreboostController* preboostController,
                                IResourcePriceAnalyticsHelper& resourcePricing, board::IToolController& toolController,
                                economy::ICurrencyStorage& currencyStorage,
                                board::IToolCurrencyConverter& toolConverter,
                                economy::IInfiniteBoosterTimeProvider* infiniteBoosterTimeProvider,
                                economy::IExtraMovesTokenController* extraMovesTokenController);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  IResourcePriceAnalyticsHelper& _resourcePricing;
  economy::ICurrencyStorage& _currencyStorage;
  board::IToolCurrencyConverter& _toolConverter;
  economy::IInfiniteBoosterTimeProvider* _infiniteBoosterTimeProvider;
  engine::SubscriptionBag _subscriptions;
  std::int32_t _cashedToolCount = 0;
};

class IResourceAnalyticsHelper {
 public:
  virtual ~IResourceAnalyticsHelper() = default;
  // "TokenMovesBalance": the extra-moves token balance, as decimal text.
  virtual void WriteBalanceData(contracts::AnalyticsParameters& data) = 0;
};

class ResourceAnalyticsHelper : public IResourceAnalyticsHelper {
 public:
  explicit ResourceAnalyticsHelper(economy::ICurrencyStorage& currencyStorage) : _currencyStorage(currencyStorage) {}
  void WriteBalanceData(contracts::AnalyticsParameters& data) override;

 private:
  economy::ICurrencyStorage& _currencyStorage;
};

class IBoosterAnalyticsHelper {
 public:
  virtual ~IBoosterAnalyticsHelper() = default;
  // "Resource": the advised booster's currency name; nothing when none is advised.
  virtual void WriteAdvisedBooster(contracts::AnalyticsParameters& data) = 0;
};

class BoosterAnalyticsHelper : public IBoosterAnalyticsHelper {
 public:
  // Without the offer's storage nothing is ever advised.
  explicit BoosterAnalyticsHelper(board::ITakePreboostVirtualStorage* preBoostStorage)
      : _preBoostStorage(preBoostStorage) {}
  void WriteAdvisedBooster(contracts::AnalyticsParameters& data) override;

 private:
  board::ITakePreboostVirtualStorage* _preBoostStorage;
};

class StorySpendResourcesAnalyticsTracker : public engine::IDisposable {
 public:
  StorySpendResourcesAnalyticsTracker(ISpendResourcesAnalyticsHelper& resourceAnalytics,
                                      contracts::ILevelAnalyticsHelper& levelAnalytics,
                                      contracts::IAnalyticsMediator& analyticsMediator,
                                      contracts::ICommonAnalyticsHelper& commonAnalytics,
                                      std::vector<contracts::IEventProgressAnalyticsHelper*> events = {});
  void Dispose() override { _subscription.Reset(); }

 private:
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  contracts::ILevelAnalyticsHelper& _levelAnalytics;
  contracts::IAnalyticsMediator& _analyticsMediator;
  contracts::ICommonAnalyticsHelper& _commonAnalytics;
  engine::Subscription _subscription;
};

class StoryTakePreboostAnalyticsTracker : public ui::IAfterWindowSwitchListener {
 public:
  StoryTakePreboostAnalyticsTracker(contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
                                    contracts::IAnalyticsMediator& analytics,
                                    IBoosterAnalyticsHelper& boosterAnalyticsHelper,
                                    contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                                    std::vector<contracts::IEventProgressAnalyticsHelper*> events = {})
      : _levelAnalyticsHelper(levelAnalyticsHelper),
        _analytics(analytics),
        _boosterAnalyticsHelper(boosterAnalyticsHelper),
        _commonAnalyticsHelper(commonAnalyticsHelper),
        _events(std::move(events)) {}
  // Reports when the take-pre-boost offer opens; every other switch is ignored.
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  contracts::ILevelAnalyticsHelper& _levelAnalyticsHelper;
  contracts::IAnalyticsMediator& _analytics;
  IBoosterAnalyticsHelper& _boosterAnalyticsHelper;
  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
};

}  // namespace services
