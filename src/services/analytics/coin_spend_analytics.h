#pragma once
// Every coin spend that carries what it bought reported as "CoinSpend"; the scene
// trackers hand the currency storage's spends of their scene to the one reporter.

#include <vector>

#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"

namespace economy {
class ICurrencyStorage;
struct AnalyticsSpendCoinsData;
}  // namespace economy

namespace contracts {
class IEventChestAnalyticsReportCondition;
}

namespace services {

class ICoinSpendTracker {
 public:
  virtual ~ICoinSpendTracker() = default;
  virtual void OnCoinsSpend(const economy::AnalyticsSpendCoinsData& analyticsSpendCoinsData) = 0;
};

class CoinSpendTracker : public ICoinSpendTracker {
 public:
  CoinSpendTracker(contracts::IAnalyticsMediator& analyticsMediator, contracts::ICommonAnalyticsHelper& common,
                   std::vector<contracts::IEventProgressAnalyticsHelper*> events)
      : _analyticsMediator(analyticsMediator), _common(common), _events(std::move(events)) {}
  void OnCoinsSpend(const economy::AnalyticsSpendCoinsData& analyticsSpendCoinsData) override;

 private:
  contracts::IAnalyticsMediator& _analyticsMediator;
  contracts::ICommonAnalyticsHelper& _common;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
};

// The spends of its scene, while the scene lives; none while `eventReports` holds (the
// chest event then reports them as its own).
class SceneCoinSpendTracker : public engine::IDisposable {
 public:
  SceneCoinSpendTracker(economy::ICurrencyStorage& currencyStorage, ICoinSpendTracker& coinSpendTracker,
                        const contracts::IEventChestAnalyticsReportCondition* eventReports = nullptr);
  void Dispose() override { _spend.Reset(); }

 private:
  engine::Subscription _spend;
};

class MetaCoinSpendTracker : public SceneCoinSpendTracker {
 public:
  using SceneCoinSpendTracker::SceneCoinSpendTracker;
};
class CoreCoinSpendTracker : public SceneCoinSpendTracker {
 public:
  using SceneCoinSpendTracker::SceneCoinSpendTracker;
};

}  // namespace services
