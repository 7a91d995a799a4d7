#pragma once
// The life of a special offer told to analytics: started, ran out, about to be bought,
// bought, and the window shown or its closing alert answered, each one
// "SpecialOfferEvent" with the offer's id, its start and show counts and time left.

#include <cstdint>
#include <map>
#include <string>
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

// Sends the offer's events: "Start", "Buy", "Timeout" from the tracker and, given the
// window (the home scene's), "ShowWindow", "WindowAlert", "ButtonYes" and "ButtonNo".
class SpecialOfferEventTracker : public engine::IDisposable {
 public:
  SpecialOfferEventTracker(ISpecialOffersAnalyticsTracker& tracker, ISpecialOfferWindow* window,
                           contracts::IShowOfferStorage& counts, contracts::IAnalyticsMediator& analytics,
                           contracts::ICommonAnalyticsHelper& common,
                           std::vector<contracts::IEventProgressAnalyticsHelper*> events = {});
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Send(const std::string& offerId, const std::string& action, const std::string* placement);

  ISpecialOffersAnalyticsTracker& _tracker;
  contracts::IShowOfferStorage& _counts;
  contracts::IAnalyticsMediator& _analytics;
  contracts::ICommonAnalyticsHelper& _common;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace shop
