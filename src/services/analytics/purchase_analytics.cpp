/*
 * Collects the parameters of a purchase report and sends them. The scene tracker receives an
 * outcome from the purchase service and, unless the chest event claims it, passes it to the
 * purchase tracker. That one starts with empty parameters, lets the helper write the product's
 * keys, adds the keys that success and failure share and hands the result to the mediator. The
 * offer id is the one value carried from an earlier event into a report, and it is cleared once
 * written.
 */
#include "services/analytics/purchase_analytics.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

#include "contracts/analytics/event_chest_report_condition.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/shop_catalogue.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"

namespace services {

// Searches the whole text, so the id may stand anywhere in it. In a receipt holding
// "GPA.1234-5678" inside quotes, the match runs from the G up to the closing quote, which is not
// among the allowed characters.
std::string RecieptGPAParser::GetGPA(const std::string& reciept) const {
  // Compiled once per process: every game start binds a parser, few ever read a receipt.
  static const std::regex pattern(Pattern);
  // The match points into the receipt's own text; str() copies the group out before returning.
  std::smatch match;
  if (!std::regex_search(reciept, match, pattern)) return {};
  return match[1].str();
}

void CommonIAPAnalyticsHelper::WriteBaseKeys(const std::string& productId, contracts::AnalyticsParameters& data) {
  data["ItemId"] = productId;
  // Both conditions are needed: a shop window in a scene that lent no helper still gets its name
  // written as "CurrentWindow".
  if (_currentWindow == ui::EWindowType::Shop && _shopAnalytics)
    _shopAnalytics->TryWriteShopMode(data);
  else
    data["CurrentWindow"] = std::string(ui::WindowTypeName(_currentWindow));
  // The shop's own previous window wins when it names one; otherwise the last tracked switch
  // supplies it.
  const std::string shopPrevious = _shopAnalytics ? _shopAnalytics->PreviousWindow() : std::string();
  data["PreviousWindow"] = shopPrevious.empty() ? std::string(ui::WindowTypeName(_prevWindow)) : shopPrevious;
  // With no common helper passed, this key can come only from the event helpers.
  contracts::WriteLiveEventKeys(nullptr, _events, data, {contracts::ELiveEventKeys::Milestone});
  if (_shopAnalytics) {
    _shopAnalytics->WritePlayerCohort(data);
    _shopAnalytics->TryWriteSpecialOffersId(data);
  }
  _common.WriteCurrentStoryLevel(data);
  _common.WriteShowTimesOffer(productId, data);
}

void CommonIAPAnalyticsHelper::WritePurchaseFail(const std::string& productId, const std::string& reason,
                                                 contracts::AnalyticsParameters& data) {
  // An empty id leaves the parameters untouched, the reason included. The tracker still sends its
  // report, with the shared keys alone.
  if (productId.empty()) return;
  WriteBaseKeys(productId, data);
  data["FailReason"] = reason;
}

void CommonIAPAnalyticsHelper::WritePurchaseSuccess(const shop::PurchasedProduct& product,
                                                    contracts::AnalyticsParameters& data) {
  WriteBaseKeys(product.ProductId, data);
  data["CurrencyCode"] = product.CurrencyCode;
  // A product the catalogue does not list has no analytic price: 0.
  const auto* sku = _skuDataProvider ? _skuDataProvider->GetSKUData(product.ProductId) : nullptr;
  // The catalogue's single-precision price as its shortest decimal (0.99, not 0.9899999).
  char price[32];
  // Seven significant digits remove the noise that widening a float exposes: 19.99f widens to
  // 19.98999977 and prints as 19.99. At most 13 characters come out, so the buffer is ample.
  // Printing and reading back use the same locale, so the decimal separator agrees.
  std::snprintf(price, sizeof price, "%.7g", static_cast<double>(sku ? sku->AnalyticPrice : 0.0f));
  data["AmountUSD"] = std::strtod(price, nullptr);
  // The key is written even when the receipt holds no id; its value is then empty.
  data["TransactionId"] = _parser.GetGPA(product.Receipt);
}

CommonIAPTracker::CommonIAPTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                                   ICommonIAPAnalyticsHelper& helper,
                                   shop::ISpecialOffersAnalyticsTracker* specialOffers,
                                   shop::ICombineOffersAnalyticsHelper* combineOffers,
                                   std::vector<contracts::IEventProgressAnalyticsHelper*> events,
                                   contracts::IPurchaseCoinsBonusAnalyticsHelper* coinsBonus)
    : _mediator(mediator),
      _common(common),
      _coinsBonus(coinsBonus),
      _helper(helper),
      _combineOffers(combineOffers),
      _events(std::move(events)) {
  // A later attempt replaces an earlier one: after offers A and B are tried with no report between
  // them, the next report carries B. The handler writes through this, so the subscription must end
  // before the tracker does.
  if (specialOffers)
    _offerTryBuy =
        specialOffers->OnOfferTryBuy.Subscribe([this](const std::string& offerId) { _buyOfferId = offerId; });
}

void CommonIAPTracker::ReportSuccess(const shop::PurchasedProduct& product, bool isTest) {
  contracts::AnalyticsParameters data;
  _helper.WritePurchaseSuccess(product, data);
  if (_coinsBonus) _coinsBonus->WriteCoinsBonus(product.ProductId, data);
  WriteSharedKeys(data);
  data["isTest"] = isTest;
  _mediator.ReportEvent("IAP", data);
}

void CommonIAPTracker::ReportFail(const std::string& productId, const std::string& reason) {
  contracts::AnalyticsParameters data;
  _helper.WritePurchaseFail(productId, reason, data);
  WriteSharedKeys(data);
  _mediator.ReportEvent("IAPFail", data);
}

void CommonIAPTracker::WriteSharedKeys(contracts::AnalyticsParameters& data) {
  contracts::WriteLiveEventKeys(_common, {}, data,
                                {contracts::ELiveEventKeys::LevelName, contracts::ELiveEventKeys::Attempt});
  // Cleared on use, so a failed attempt does not mark later purchases: if offer A fails, "IAPFail"
  // carries A and the next "IAP" has no "offerId" unless another offer was tried.
  if (!_buyOfferId.empty()) {
    data["offerId"] = _buyOfferId;
    _buyOfferId.clear();
  }
  // The money box's savings are the base keys' (none without a product id).
  contracts::WriteLiveEventKeys(nullptr, _events, data,
                                {contracts::ELiveEventKeys::StoryProgress, contracts::ELiveEventKeys::Competition,
                                 contracts::ELiveEventKeys::WinStreak, contracts::ELiveEventKeys::SandboxChainName,
                                 contracts::ELiveEventKeys::DuckChainName, contracts::ELiveEventKeys::BattlePass});
  if (_combineOffers) _combineOffers->TryWriteOfferWithPart(data);
}

IAPSceneTracker::IAPSceneTracker(shop::IIAPController& iap, ICommonIAPTracker& tracker,
                                 const contracts::IEventChestAnalyticsReportCondition* eventReports) {
  // Asked anew at each outcome, since the chest event can start or end during the scene. Without a
  // condition object no outcome is held back. The pointer is captured by value because the
  // handlers outlive this constructor.
  const auto quiet = [eventReports] { return eventReports && eventReports->CheckCondition(); };
  _subscriptions +=
      iap.OnPurchaseAnalyticValidate.Subscribe([&tracker, quiet](const shop::PurchasedProduct& product, bool isTest) {
        if (!quiet()) tracker.ReportSuccess(product, isTest);
      });
  _subscriptions +=
      iap.OnPurchaseFailure.Subscribe([&tracker, quiet](const std::string& productId, const std::string& reason) {
        if (!quiet()) tracker.ReportFail(productId, reason);
      });
}

}  // namespace services
