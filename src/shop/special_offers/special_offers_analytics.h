#pragma once
// The life of a special offer told to analytics: started, ran out, about to be bought,
// bought, and the window shown or its closing alert answered, each one
// "SpecialOfferEvent" with the offer's id, its start and show counts and time left.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "contracts/analytics/show_offer_counts.h"
#include "shop/special_offers/special_offers_scheduler.h"
#include "storage/data_storage.h"

namespace shop {

class ISpecialOffersAnalyticsTracker {
 public:
  virtual ~ISpecialOffersAnalyticsTracker() = default;
  engine::Event<const std::string&> OnOfferTimeout;
  engine::Event<const std::string&> OnOfferBuy;
  engine::Event<const std::string&> OnOfferTryBuy;
  engine::Event<const std::string&> OnOfferStart;
  // Seconds the running offer has left; 0 when it does not run or its time is over.
  virtual double GetTimeOffer(const std::string& offerId) const = 0;
};

class SpecialOffersAnalyticsTracker : public ISpecialOffersAnalyticsTracker, public engine::IDisposable {
 public:
  SpecialOffersAnalyticsTracker(ISpecialOffersDataProvider& dataProvider, app::IDateTimeProvider& dateTimeProvider,
                                ISpecialOffersStateStorage& stateStorage, ISpecialOffersController& controller,
                                IOfferBuyingController& buying);
  double GetTimeOffer(const std::string& offerId) const override;
  void Dispose() override;

 private:
  ISpecialOffersDataProvider& _dataProvider;
  app::IDateTimeProvider& _dateTimeProvider;
  ISpecialOffersStateStorage& _stateStorage;
  engine::SubscriptionBag _subscriptions;
};

// One "SpecialOfferEvent": the offer's id, its start and show counts and time left, the
// action and the shared keys; what both trackers below send.
class SpecialOfferEventReport {
 public:
  SpecialOfferEventReport(ISpecialOffersAnalyticsTracker& tracker, contracts::IShowOfferStorage& counts,
                          contracts::IAnalyticsMediator& analytics, contracts::ICommonAnalyticsHelper& common,
                          std::vector<contracts::IEventProgressAnalyticsHelper*> events)
      : _tracker(tracker), _counts(counts), _analytics(analytics), _common(common), _events(std::move(events)) {}
  void Send(const std::string& offerId, const std::string& action, const std::string* placement);
  contracts::IShowOfferStorage& Counts() { return _counts; }

 private:
  ISpecialOffersAnalyticsTracker& _tracker;
  contracts::IShowOfferStorage& _counts;
  contracts::IAnalyticsMediator& _analytics;
  contracts::ICommonAnalyticsHelper& _common;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
};

// The offer's life: "Start" (counted), "Buy" (the start count begins again), "Timeout".
class CommonSpecialOfferEventTracker : public engine::IDisposable {
 public:
  CommonSpecialOfferEventTracker(ISpecialOffersAnalyticsTracker& tracker, contracts::IShowOfferStorage& counts,
                                 contracts::IAnalyticsMediator& analytics, contracts::ICommonAnalyticsHelper& common,
                                 std::vector<contracts::IEventProgressAnalyticsHelper*> events = {});
  void Dispose() override { _subscriptions.Clear(); }

 private:
  SpecialOfferEventReport _report;
  engine::SubscriptionBag _subscriptions;
};

// The home scene's offer window: "ShowWindow" (counted), "WindowAlert", "ButtonYes" and
// "ButtonNo".
class MetaSpecialOfferEventTracker : public engine::IDisposable {
 public:
  MetaSpecialOfferEventTracker(ISpecialOffersAnalyticsTracker& tracker, ISpecialOfferWindow& window,
                               contracts::IShowOfferStorage& counts, contracts::IAnalyticsMediator& analytics,
                               contracts::ICommonAnalyticsHelper& common,
                               std::vector<contracts::IEventProgressAnalyticsHelper*> events = {});
  void Dispose() override { _subscriptions.Clear(); }

 private:
  SpecialOfferEventReport _report;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace shop
