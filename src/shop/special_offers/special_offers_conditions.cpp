/*
 * Evaluates the offer rules of the config conditions against the saved offer state, the purchase
 * history and the trigger data. A check asks its source anew and keeps nothing between calls, then
 * answers directly or hands the value to a comparison with the rule's data. Two installers bind
 * the rules as config::ICondition, split by the providers they need.
 */
#include "shop/special_offers/special_offers_conditions.h"

#include "config/conditions/condition_parsing.h"
#include "engine/di/container.h"

namespace shop {

using config::ComparePrice;
using config::ConditionData;

bool LastOfferIsPurchasedCondition::CheckCondition(const ConditionData& data) {
  bool purchased = false;
  // With no offer shown yet, purchased stays false, so Value0 of 1 fails and Value0 of 0 holds. A
  // purchase stamped with the very time of the showing counts, because the test is >=.
  if (const auto offerID = _specialOffersStateStorage.GetLastOfferShown()) {
    purchased = _purchaseHistoryStorage.GetLastTimeBought(*offerID) >=
                _specialOffersStateStorage.GetLastTimeOfferShown(*offerID);
  }
  return data.Value0 >= 1 ? purchased : !purchased;
}

bool MaxCheckCondition::CheckCondition(const ConditionData& data) {
  const float price = _debuggedDataProvider.GetMaxCheck(_triggersDataProvider.TriggersData().MaxCheckCountPerBuy());
  return ComparePrice(price, data);
}

bool AverageCheckCondition::CheckCondition(const ConditionData& data) {
  const float price = _debuggedDataProvider.GetAvgCheck(_triggersDataProvider.TriggersData().AvgCheckCountPerBuy());
  return ComparePrice(price, data);
}

bool MinutesActivitySinceLastOfferCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_debuggedDataProvider.GetActivityInMinutes(), data);
}

bool ShowOfferCountCondition::CheckCondition(const ConditionData& data) {
  // A rule that asks for 0 shows of a running offer holds here even when its count is already 1.
  for (const auto& offer : _specialOffersStateStorage.GetStoredOffers())
    if (offer.OfferID == data.String) return true;
  return _comparer.CheckValueCondition(_specialOffersStateStorage.GetShowOfferCount(data.String), data);
}

void SpecialOffersConditionsInstaller(engine::di::Scope& scope) {
  scope.Bind<LastOfferIsPurchasedCondition>().As<config::ICondition>();
  scope.Bind<ShowOfferCountCondition>().As<config::ICondition>();
}

void SpecialOffersTriggerConditionsInstaller(engine::di::Scope& scope) {
  scope.Bind<MaxCheckCondition>().As<config::ICondition>();
  scope.Bind<AverageCheckCondition>().As<config::ICondition>();
  scope.Bind<MinutesActivitySinceLastOfferCondition>().As<config::ICondition>();
}

}  // namespace shop
