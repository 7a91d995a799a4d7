#pragma once
// Every real-money purchase reported: "IAP" when it was granted, "IAPFail" when it ended
// without a grant, each with the product, the window it was bought from, the offer it
// was started from and the running events' progress.

#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "contracts/analytics/coins_bonus.h"
#include "contracts/analytics/event_chest_report_condition.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_type.h"

namespace shop {
class IIAPController;
class ISKUDataProvider;
class ISpecialOffersAnalyticsTracker;
class ICombineOffersAnalyticsHelper;
class ShopAnalyticsHelper;
struct PurchasedProduct;
}  // namespace shop

namespace services {

// The store's order id inside a receipt.
class IRecieptGPAParser {
 public:
  virtual ~IRecieptGPAParser() = default;
  // The first "GPA", one character, then digits, bars and hyphens; "" when none.
  virtual std::string GetGPA(const std::string& reciept) const = 0;
};

class RecieptGPAParser : public IRecieptGPAParser {
 public:
  static constexpr const char* Pattern = "(GPA.[0-9|-]+)";
  std::string GetGPA(const std::string& reciept) const override;
};

class ICommonIAPAnalyticsHelper {
 public:
  virtual ~ICommonIAPAnalyticsHelper() = default;
  // Nothing of the product's keys for an empty id; then "FailReason".
  virtual void WritePurchaseFail(const std::string& productId, const std::string& reason,
                                 contracts::AnalyticsParameters& data) = 0;
  // The product's keys, "CurrencyCode", "AmountUSD" and "TransactionId".
  virtual void WritePurchaseSuccess(const shop::PurchasedProduct& product, contracts::AnalyticsParameters& data) = 0;
};

// Follows every window switch of the run, for the window a purchase was made in.
class CommonIAPAnalyticsHelper : public ICommonIAPAnalyticsHelper, public ui::IAfterWindowSwitchListener {
 public:
  // Without the catalogue "AmountUSD" is 0; without the shop's helper its keys are left out.
  // The shop's helper is a scene's: the project scope has none, and each scene lends its
  // own (ShopAnalyticsSceneLink).
  // Of `events`, the money box's helper writes "Milestone" while the money box runs.
  CommonIAPAnalyticsHelper(std::vector<contracts::IEventProgressAnalyticsHelper*> events,
                           shop::ISKUDataProvider* skuDataProvider, contracts::ICommonAnalyticsHelper& common,
                           shop::ShopAnalyticsHelper* shopAnalytics, IRecieptGPAParser& parser)
      : _events(std::move(events)),
        _skuDataProvider(skuDataProvider),
        _common(common),
        _shopAnalytics(shopAnalytics),
        _parser(parser) {}
  // The store's own purchase dialog (a game window only in the sandbox) is no window the
  // purchase was made from: switches into and out of it are passed over.
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override {
    if (newWindow == ui::EWindowType::StorePurchase || oldWindow == ui::EWindowType::StorePurchase) return;
    _currentWindow = newWindow;
    _prevWindow = oldWindow;
  }
  void WritePurchaseFail(const std::string& productId, const std::string& reason,
                         contracts::AnalyticsParameters& data) override;
  void WritePurchaseSuccess(const shop::PurchasedProduct& product, contracts::AnalyticsParameters& data) override;
  // The shown scene's shop helper, while that scene lives (null once it goes).
  void SetShopAnalytics(shop::ShopAnalyticsHelper* shopAnalytics) { _shopAnalytics = shopAnalytics; }
  shop::ShopAnalyticsHelper* ShopAnalytics() const { return _shopAnalytics; }

 private:
  void WriteBaseKeys(const std::string& productId, contracts::AnalyticsParameters& data);

  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  shop::ISKUDataProvider* _skuDataProvider;
  contracts::ICommonAnalyticsHelper& _common;
  shop::ShopAnalyticsHelper* _shopAnalytics;
  IRecieptGPAParser& _parser;
  ui::EWindowType _currentWindow = ui::EWindowType::None;
  ui::EWindowType _prevWindow = ui::EWindowType::None;
};

// Lends the scene's shop helper to the run's purchase helper for the scene's life.
class ShopAnalyticsSceneLink : public engine::IDisposable {
 public:
  ShopAnalyticsSceneLink(CommonIAPAnalyticsHelper& iapHelper, shop::ShopAnalyticsHelper& shopAnalytics)
      : _iapHelper(iapHelper), _shopAnalytics(shopAnalytics) {
    _iapHelper.SetShopAnalytics(&_shopAnalytics);
  }
  // The next scene may have lent its own already.
  void Dispose() override {
    if (_iapHelper.ShopAnalytics() == &_shopAnalytics) _iapHelper.SetShopAnalytics(nullptr);
  }

 private:
  CommonIAPAnalyticsHelper& _iapHelper;
  shop::ShopAnalyticsHelper& _shopAnalytics;
};

class ICommonIAPTracker {
 public:
  virtual ~ICommonIAPTracker() = default;
  virtual void ReportSuccess(const shop::PurchasedProduct& product, bool isTest) = 0;
  virtual void ReportFail(const std::string& productId, const std::string& reason) = 0;
};

// One per scene: the special offer whose purchase started last goes with the next
// report only.
class CommonIAPTracker : public ICommonIAPTracker, public engine::IDisposable {
 public:
  // Without a special-offers tracker (a level scene) no "offerId" is written.
  CommonIAPTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                   ICommonIAPAnalyticsHelper& helper, shop::ISpecialOffersAnalyticsTracker* specialOffers,
                   shop::ICombineOffersAnalyticsHelper* combineOffers,
                   std::vector<contracts::IEventProgressAnalyticsHelper*> events,
                   contracts::IPurchaseCoinsBonusAnalyticsHelper* coinsBonus = nullptr);
  void ReportSuccess(const shop::PurchasedProduct& product, bool isTest) override;
  void ReportFail(const std::string& productId, const std::string& reason) override;
  void Dispose() override { _offerTryBuy.Reset(); }

 private:
  void WriteSharedKeys(contracts::AnalyticsParameters& data);

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  contracts::IPurchaseCoinsBonusAnalyticsHelper* _coinsBonus;
  ICommonIAPAnalyticsHelper& _helper;
  shop::ICombineOffersAnalyticsHelper* _combineOffers;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  std::string _buyOfferId;
  engine::Subscription _offerTryBuy;
};

// Hands the purchase service's outcomes in its scene to the scene's purchase tracker;
// none while `eventReports` holds (the chest event then reports them as its own).
class IAPSceneTracker : public engine::IDisposable {
 public:
  IAPSceneTracker(shop::IIAPController& iap, ICommonIAPTracker& tracker,
                  const contracts::IEventChestAnalyticsReportCondition* eventReports = nullptr);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

// The home scene's and the story level's.
class MetaIAPTracker : public IAPSceneTracker {
 public:
  using IAPSceneTracker::IAPSceneTracker;
};
class CoreIAPTracker : public IAPSceneTracker {
 public:
  using IAPSceneTracker::IAPSceneTracker;
};

}  // namespace services
