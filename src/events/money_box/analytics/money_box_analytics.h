/*
 * Declares a helper that writes the box's coins into a parameter set and a tracker that reports on
 * its own when the box's events fire. The helper is reachable two ways, by its own interface or in
 * a list of progress helpers, and both end in the same write. The tracker is driven by
 * subscriptions that last until it is disposed. Everything is held by reference or plain pointer,
 * so the storage, the facade's parts and the listed helpers must outlive these objects.
 */
#pragma once
// The money box in analytics: its fill as the "Milestone" of other features' reports
// (purchases, the shop), and its own life cycle as "MoneyBoxEvent" from the home scene.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"

namespace events {

// Forward declarations are enough here, since the header uses these types only as references; the
// source file includes their definitions.
class IEventMoneyBoxDataProvider;
class IEventMoneyBoxFacade;
class IEventMoneyBoxPurchaseController;
class IEventMoneyBoxStorage;
namespace Meta {
class IEventMoneyBoxController;
}

class IEventMoneyBoxAnalyticsHelper {
 public:
  virtual ~IEventMoneyBoxAnalyticsHelper() = default;
  // While the box runs: "Milestone" = the coins in it.
  virtual void WriteAccumulatedMoney(contracts::AnalyticsParameters& data) = 0;
};

class EventMoneyBoxAnalyticsHelper : public IEventMoneyBoxAnalyticsHelper,
                                     public contracts::IEventProgressAnalyticsHelper {
 public:
  explicit EventMoneyBoxAnalyticsHelper(IEventMoneyBoxStorage& moneyBoxStorage) : _moneyBoxStorage(moneyBoxStorage) {}
  void WriteAccumulatedMoney(contracts::AnalyticsParameters& data) override;
  // Must name the key that WriteAccumulatedMoney fills, or callers that select helpers by key
  // would be misled.
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::Milestone; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { WriteAccumulatedMoney(data); }

 private:
  IEventMoneyBoxStorage& _moneyBoxStorage;
};

struct MoneyBoxAnalyticShowData {
  // The const members make the struct unassignable, and moving one still copies the string.
  MoneyBoxAnalyticShowData(std::string offerId, std::int32_t accumulatedMoney)
      : OfferId(std::move(offerId)), AccumulatedMoney(accumulatedMoney) {}
  const std::string OfferId;
  const std::int32_t AccumulatedMoney;
};

// "MoneyBoxEvent" with "Action" "Start", "Achieve", "Timeout" or "Buy".
class MetaMoneyBoxEventTracker : public engine::IDisposable {
 public:
  MetaMoneyBoxEventTracker(contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                           contracts::IAnalyticsMediator& analyticsMediator,
                           Meta::IEventMoneyBoxController& eventMoneyBoxController,
                           IEventMoneyBoxFacade& moneyBoxFacade,
                           IEventMoneyBoxPurchaseController& eventMoneyBoxPurchaseHandler,
                           std::vector<contracts::IEventProgressAnalyticsHelper*> events);
  // The callbacks capture this, so the subscriptions must be dropped before the tracker goes away.
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SendReport(const std::string& action);
  std::int32_t GetMilestoneIndex() const;

  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  contracts::IAnalyticsMediator& _analyticsMediator;
  IEventMoneyBoxStorage& _storage;
  IEventMoneyBoxDataProvider& _dataProvider;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
