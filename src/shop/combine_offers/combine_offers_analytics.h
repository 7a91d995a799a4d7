#pragma once
// What a combine offer reports: its start, the automatic and the manual opening of its
// window, its timeout and the purchase of its last part, each as one
// "CombineOfferEvent"; and, for other purchase reports, the offer and the part being
// bought.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/combine_offers/combine_offers_purchase.h"

namespace app {
class IDateTimeProvider;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace shop {

class ICombineOffersAnalyticsHelper {
 public:
  virtual ~ICombineOffersAnalyticsHelper() = default;
  // "CombineOfferId" while an offer runs.
  virtual void TryWriteOfferId(contracts::AnalyticsParameters& data) const = 0;
  // "ShowtimesOffer" and "TimerOffer" (seconds left, negative once over) while an offer runs.
  virtual void TryWriteOfferInfo(contracts::AnalyticsParameters& data) const = 0;
  // "CombineOfferId" and "PartOfferId" of the paid part whose purchase started last.
  virtual void TryWriteOfferWithPart(contracts::AnalyticsParameters& data) const = 0;
};

class CombineOffersAnalyticsHelper : public ICombineOffersAnalyticsHelper, public engine::IDisposable {
 public:
  CombineOffersAnalyticsHelper(ICombineOffersStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                               ICombineOfferPurchaseController& purchaseController);
  void TryWriteOfferId(contracts::AnalyticsParameters& data) const override;
  void TryWriteOfferInfo(contracts::AnalyticsParameters& data) const override;
  void TryWriteOfferWithPart(contracts::AnalyticsParameters& data) const override;
  void Dispose() override { _purchaseStart.Reset(); }

 private:
  ICombineOffersStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  std::optional<PartOfferData> _purchasedOffer;
  std::shared_ptr<CombineOfferData> _currentOffer;
  engine::Subscription _purchaseStart;
};

class ICombineOfferEventTracker {
 public:
  virtual ~ICombineOfferEventTracker() = default;
  virtual void ReportEvent(EActionType action) = 0;
};

class CombineOfferEventTracker : public ICombineOfferEventTracker {
 public:
  CombineOfferEventTracker(contracts::IAnalyticsMediator& analyticsMediator,
                           contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                           storage::IPlayerProgressStorage& playerProgressStorage, ICombineOffersStorage& storage,
                           ICombineOffersAnalyticsHelper& analyticsHelper,
                           std::vector<contracts::IEventProgressAnalyticsHelper*> events = {});
  void ReportEvent(EActionType action) override;

 private:
  contracts::IAnalyticsMediator& _analyticsMediator;
  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  ICombineOffersStorage& _storage;
  ICombineOffersAnalyticsHelper& _analyticsHelper;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
};

// Hands every action of the scope's reporters to the tracker.
class CombineOffersAnalyticsReporter : public engine::IDisposable {
 public:
  CombineOffersAnalyticsReporter(ICombineOfferEventTracker& tracker,
                                 std::vector<ICombineOffersActionReporter*> reporters);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

}  // namespace shop
