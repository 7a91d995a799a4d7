#pragma once
// The running combine offer's window (one bundle per part, side by side, each with its
// goods, coins, discount, price and buy button; in an offer bought in order, the parts
// not yet reachable carry a lock and the next one a key) and the home scene's panel
// icon with the time left, which opens the window.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/combine_offers/combine_offers_purchase.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace app {
class ITimeFormatter;
}
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace economy {
class ICurrencyIconProvider;
class ICurrencyBehaviourModelProvider;
}  // namespace economy
namespace engine {
class Button;
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace ui {
class IViewAnimation;
}

namespace shop {

class IIAPController;
class ICombineOfferTimeController;
class SpecialOfferItemGroupView;

// What one bundle view shows.
class OfferBundleViewModel {
 public:
  using ItemTriple = std::tuple<economy::ECurrencyType, std::string, bool>;

  OfferBundleViewModel(economy::ICurrencyIconProvider& currencyIconProvider, std::vector<ItemTriple> itemsData,
                       std::string coins, std::string discount, std::string price, bool haveLock, bool haveKey,
                       bool isPurchased)
      : CurrencyIconProvider(currencyIconProvider),
        ItemsData(std::move(itemsData)),
        Coins(std::move(coins)),
        Discount(std::move(discount)),
        Price(std::move(price)),
        IsPurchased(isPurchased),
        HaveLock(haveLock),
        HaveKey(haveKey) {}

  economy::ICurrencyIconProvider& CurrencyIconProvider;
  const std::vector<ItemTriple> ItemsData;  // the goods other than coins
  const std::string Coins;                  // the first coin line's amount; empty without one
  const std::string Discount;               // "-30%"
  const std::string Price;
  bool IsPurchased = false;
  bool HaveLock = false;       // cannot be bought yet
  bool HaveKey = false;        // next to buy, and another part follows
  bool IsAnimateLock = false;  // the lock opens at the next opening
  bool IsAnimateKey = false;   // turns bought with an animation at the next opening
  bool IsDisabled = false;     // the store gave no price
};

// Children "ItemGroups" (SpecialOfferItemGroupView children: one layout per number of goods),
// "EmptyItems", "CoinsText", "DiscountText", "Lock", "Key", "Price" (with
// "Price/PriceText"), "Bought", "Purchased", "DisabledText", "BuyButton". Lock, Price
// and Bought may carry a TweenViewAnimation for their clips.
class CombineSpecialOfferBundleView : public engine::Behaviour {
 public:
  static constexpr const char* _lockOpenAnimation = "Lock_open";
  static constexpr const char* _lockIdleAnimation = "Lock_idle";
  static constexpr const char* _priceHideAnimation = "PriceText_hide";
  static constexpr const char* _priceIdleAnimation = "PriceText_idle";

  engine::Event<OfferBundleViewModel&> OnBuyClick;

  void BindView(std::string_view templateName);
  void UpdateView(const std::shared_ptr<OfferBundleViewModel>& model);
  void SetLockState();
  void SetKeyState();
  void PlayOpenAnimation();
  void OnDestroy() override { OnBuyClick.Clear(); }

  // Read back by tests and the shots.
  const OfferBundleViewModel* Model() const { return _currentModel.get(); }
  bool IsLockShown() const;
  bool IsKeyShown() const;
  bool IsPurchasedShown() const;
  bool IsBuyInteractable() const;
  std::string PriceText() const;
  std::string CoinsText() const;
  std::string DiscountText() const;
  engine::Button& BuyButton() const { return *_buyButton; }

 private:
  void Play(ui::IViewAnimation* animation, const char* clip, std::function<void()> onDone = {});

  std::vector<SpecialOfferItemGroupView*> _specialOfferGroupView;
  engine::UiText* _coinsText = nullptr;
  engine::UiText* _discontText = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::GameObject* _lockObject = nullptr;
  engine::GameObject* _priceObject = nullptr;
  engine::GameObject* _boughtObject = nullptr;
  ui::IViewAnimation* _lockAnimation = nullptr;
  ui::IViewAnimation* _priceAnimation = nullptr;
  ui::IViewAnimation* _boughtAnimation = nullptr;
  engine::GameObject* _keyObject = nullptr;
  engine::GameObject* _purchasedObject = nullptr;
  engine::Button* _buyButton = nullptr;
  engine::GameObject* _emptyItems = nullptr;
  engine::GameObject* _disabledText = nullptr;
  std::shared_ptr<OfferBundleViewModel> _currentModel;
  engine::Subscription _buyClick;
};

// Children "ButtonClose", "HeaderText" and "Bundles", whose children carry the bundle views.
class CombineDoubleSpecialOfferWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<OfferBundleViewModel&> OnBuy;

  void BindView(std::string_view templateName);
  void SetHeader(const std::string& text);
  void SetBundleViews(const std::vector<std::shared_ptr<OfferBundleViewModel>>& models);
  void PlayOpenAnimation();
  void OnDestroy() override;

  const std::vector<CombineSpecialOfferBundleView*>& BundleViews() const { return _bundleViews; }
  std::string HeaderText() const;

 private:
  engine::Button* _closeButton = nullptr;
  engine::UiText* _headerText = nullptr;
  std::vector<CombineSpecialOfferBundleView*> _bundleViews;
  std::vector<engine::Subscription> _bundleClicks;
  engine::Subscription _closeClick;
};

class CombineOffersWindow : public ui::AbstractWindow, public engine::IDisposable {
 public:
  static constexpr std::string_view FreePriceKey = "UI/BATTLEPASS_MAIN_WINDOW_FREE_LINE";

  CombineOffersWindow(ui::LazyView<CombineDoubleSpecialOfferWindowView>& view, ICombineOffersStorage& storage,
                      economy::ICurrencyIconProvider& currencyIconProvider,
                      economy::ICurrencyBehaviourModelProvider& behaviourProvider,
                      ICombineOfferPurchaseController& purchaseController,
                      contracts::ICommonAudioController& audioController, contracts::ILocalization& localization,
                      ICombineOfferTimeController& timeController, IIAPController& iapController);

  ui::EWindowType Type() const override { return ui::EWindowType::CombineOffers; }
  void Dispose() override;
  // A tap on a part's buy button.
  void OnBuy(OfferBundleViewModel& model);

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  void UpdateView();
  void CreateParts();
  void UpdateParts();
  const PartOfferData* PartOf(const OfferBundleViewModel& model) const;

  ui::LazyView<CombineDoubleSpecialOfferWindowView>& _view;
  ICombineOffersStorage& _storage;
  economy::ICurrencyIconProvider& _currencyIconProvider;
  economy::ICurrencyBehaviourModelProvider& _behaviourProvider;
  ICombineOfferPurchaseController& _purchaseController;
  contracts::ICommonAudioController& _audioController;
  contracts::ILocalization& _localization;
  IIAPController& _iapController;
  // Part -> model, in part order; the parts live in _currentCombineOffer.
  std::vector<std::pair<const PartOfferData*, std::shared_ptr<OfferBundleViewModel>>> _offerDataModels;
  std::shared_ptr<CombineOfferData> _currentCombineOffer;
  bool _isPurchaseDisabled = false;
  engine::Subscription _timerStart;
  engine::SubscriptionBag _viewEvents;
};

// Children "TimerText"; the Button on the root opens the window.
class CombineSpecialOfferIconView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  std::string TimerText() const;

 private:
  engine::UiText* _timerText = nullptr;
  engine::Subscription _buttonClick;
};

class CombineOffersPanel : public ui::AbstractPanel,
                           public ui::IClickablePanel,
                           public engine::IDisposable,
                           public ICombineOffersActionReporter {
 public:
  CombineOffersPanel(ui::LazyView<CombineSpecialOfferIconView>& view, ICombineOfferTimeController& timeController,
                     app::ITimeFormatter& timeFormatter, ui::IUiController& uiController,
                     ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  ui::EPanelType Type() const override { return ui::EPanelType::CombineOffers; }
  bool CanShow() const override;
  void Show() override;
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override;

 private:
  void UpdateTimer(engine::TimeSpan timeLeft);
  void OnViewClick();

  ui::LazyView<CombineSpecialOfferIconView>& _view;
  ICombineOfferTimeController& _timeController;
  app::ITimeFormatter& _timeFormatter;
  ui::IUiController& _uiController;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::SubscriptionBag _showEvents;
};

// Template component types "CombineSpecialOfferBundleView",
// "CombineDoubleSpecialOfferWindowView", "CombineSpecialOfferIconView".
void RegisterCombineOffersComponents(engine::TemplateLibrary& library);

}  // namespace shop
