#pragma once
// The rules that read the special offers: what was shown and bought, and the recent
// prices.

#include "config/conditions/condition_kinds.h"
#include "shop/special_offers/offer_condition_values.h"
#include "shop/special_offers/special_offer_records.h"
#include "shop/special_offers/special_offers_state.h"
#include "storage/purchase_history.h"

namespace engine::di {
class Scope;
}

namespace shop {

// Value0 of 1 or more asks whether the last offer shown was bought after it was shown,
// 0 or less whether it was not.
class LastOfferIsPurchasedCondition : public config::ConditionOf<config::EConditionType::LastOfferIsPurchased> {
 public:
  LastOfferIsPurchasedCondition(ISpecialOffersStateStorage& specialOffersStateStorage,
                                storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage)
      : _specialOffersStateStorage(specialOffersStateStorage), _purchaseHistoryStorage(purchaseHistoryStorage) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ISpecialOffersStateStorage& _specialOffersStateStorage;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistoryStorage;
};

// String: a decimal price with a point ("4.99"); compared with the highest recent
// price in single precision, Equal exactly. Value0 is not read.
class MaxCheckCondition : public config::ConditionOf<config::EConditionType::MaxCheck> {
 public:
  MaxCheckCondition(ISpecialOffersDebuggedDataProvider& debuggedDataProvider,
                    ISpecialOffersTriggersDataProvider& triggersDataProvider)
      : _debuggedDataProvider(debuggedDataProvider), _triggersDataProvider(triggersDataProvider) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ISpecialOffersDebuggedDataProvider& _debuggedDataProvider;
  ISpecialOffersTriggersDataProvider& _triggersDataProvider;
};

// As MaxCheck, with the average recent price.
class AverageCheckCondition : public config::ConditionOf<config::EConditionType::AverageCheck> {
 public:
  AverageCheckCondition(ISpecialOffersDebuggedDataProvider& debuggedDataProvider,
                        ISpecialOffersTriggersDataProvider& triggersDataProvider)
      : _debuggedDataProvider(debuggedDataProvider), _triggersDataProvider(triggersDataProvider) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ISpecialOffersDebuggedDataProvider& _debuggedDataProvider;
  ISpecialOffersTriggersDataProvider& _triggersDataProvider;
};

class MinutesActivitySinceLastOfferCondition
    : public config::ConditionOf<config::EConditionType::MinutesActivitySinceLastOffer> {
 public:
  MinutesActivitySinceLastOfferCondition(ISpecialOffersDebuggedDataProvider& debuggedDataProvider,
                                         config::IConditionDataComparer& comparer)
      : _debuggedDataProvider(debuggedDataProvider), _comparer(comparer) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ISpecialOffersDebuggedDataProvider& _debuggedDataProvider;
  config::IConditionDataComparer& _comparer;
};

// An offer running now holds at once, whatever the comparison says; otherwise its
// show count is compared.
class ShowOfferCountCondition : public config::ConditionOf<config::EConditionType::ShowOfferCount> {
 public:
  ShowOfferCountCondition(ISpecialOffersStateStorage& specialOffersStateStorage,
                          config::IConditionDataComparer& comparer)
      : _specialOffersStateStorage(specialOffersStateStorage), _comparer(comparer) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ISpecialOffersStateStorage& _specialOffersStateStorage;
  config::IConditionDataComparer& _comparer;
};

// Home scenes, with the meta rule kinds: the kinds over the saved offer state and the
// purchase history (last offer bought, shows of an offer). Needs the comparer.
void SpecialOffersConditionsInstaller(engine::di::Scope& scope);
// The kinds over the offers' trigger data (largest and average check, minutes since the
// last offer); installed once the special offers bind their data providers.
void SpecialOffersTriggerConditionsInstaller(engine::di::Scope& scope);

}  // namespace shop
