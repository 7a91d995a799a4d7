#pragma once
// The scene views of the shop: the window, its two panels, the more-offers tile, the
// bank and bundle tiles with their item groups, and the decorative effect. Each binds
// the children its template names and raises one event per button.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "shop/window/shop_contracts.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class RectTransform;
class ScrollView;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace contracts {
class ILocalization;
}
namespace economy {
class ICurrencyIconProvider;
}
namespace ui {
class IViewAnimation;
}

namespace shop {

// Children "ButtonClose" and "PanelRoot", which parents both panels.
class ShopWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
  void AttachPanel(IShopPanelView& panelView);

 private:
  engine::GameObject* _panelRoot = nullptr;
  engine::Subscription _buttonClose;
};

// Opens and closes a panel by the clips of the IViewAnimation on its object; a clip the
// animation lacks opens or closes at once.
class ShopPanelAnimation {
 public:
  ShopPanelAnimation(engine::GameObject& panel, ui::IViewAnimation* animation)
      : _panel(&panel), _animation(animation) {}
  void PlayOpen();
  void PlayClose();
  void PlayCloseWithDelay();
  bool IsWaiting() const { return _waiting; }

  std::string _animationOpenName = "Test_WindowOpen";
  std::string _animationCloseName = "Test_WindowClose";
  std::string _animationCloseWithDelay = "Test_WindowClose";

 private:
  void Close(const std::string& clip);

  engine::GameObject* _panel;
  ui::IViewAnimation* _animation;
  bool _waiting = false;
  int _play = 0;  // clips started, so an older clip's end does not close a reopened panel
};

// Children "Viewport/Container" (the row of large tiles, a HorizontalLayoutGroup) and
// "Viewport/Container/SmallOffers" (the group of small tiles); a ScrollView on the root.
class ShopPanelView : public engine::Behaviour, public IShopPanelView {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& Transform() override { return Owner(); }
  void AttachOffer(engine::GameObject& view, EShopOfferType viewType, bool isForceLast) override;
  void SetVisible(bool isVisible, bool animate) override;
  void SetInvisible() override;
  bool IsActive() const override;
  void SetContainerPivot(engine::Vec2 pivot) override;
  void SetScrollingEnabled(bool isEnabled) override;
  void ResetContainerPosition() override;
  // A still row wider than its view (both large slots taken, the small tiles after them)
  // scrolls sideways from its start instead, so no tile is cut off for good.
  void LateUpdate(float deltaTime) override;

 private:
  void UpdateLayout();
  void PlaceContainer(engine::Vec2 pivot);

  engine::Vec2 _pivot{0.5f, 0.5f};
  bool _isScrollingEnabled = false;
  bool _isOverflowing = false;
  engine::GameObject* _containerRoot = nullptr;
  engine::GameObject* _smallOfferRoot = nullptr;
  engine::ScrollView* _scrollRect = nullptr;
  std::unique_ptr<ShopPanelAnimation> _panelAnimation;
};

// A small tile with one button ("Button") that opens the extended panel.
class ShopMoreOffersButtonView : public engine::Behaviour, public IShopOfferView {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& Transform() override { return Owner(); }
  EShopOfferType OfferType() const override { return EShopOfferType::SmallOffer; }
  void SetPrice(bool, const std::string&) override {}
  void SetVisible(bool visible) override { Owner().SetActive(visible); }
  void OnDestroy() override;

 private:
  engine::Subscription _button;
};

class ShopOfferEffectView : public engine::Behaviour, public IShopOfferEffectView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
};

// One line of a bundle: "Icon", "BaseSlot", "UnlimitedSlot" and the amount texts (every
// UiText named "AmountText" below it).
// One item place of a tile: the amount on every label, the icon in the frame of counted
// or of time-unlimited goods.
class IShopCurrencyView {
 public:
  virtual ~IShopCurrencyView() = default;
  virtual engine::GameObject& Transform() = 0;
  virtual void SetAmount(const std::string& value) = 0;
  virtual void SetIcon(const std::string& sprite, bool isUnlimited) = 0;
};

class ShopCurrencyView : public engine::Behaviour, public IShopCurrencyView {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& Transform() override { return Owner(); }
  void SetAmount(const std::string& value) override;
  void SetIcon(const std::string& sprite, bool isUnlimited) override;

 private:
  engine::UiImage* _icon = nullptr;
  std::vector<engine::UiText*> _itemsText;
  engine::GameObject* _baseSlot = nullptr;
  engine::GameObject* _unlimitedSlot = nullptr;
};

using ShopItemTriple = std::tuple<economy::ECurrencyType, std::string, bool>;

// The places of one group: its ShopCurrencyView children in order.
class ShopItemGroupView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);
  std::size_t GetMaxDisplayAmount() const { return _items.size(); }
  void SetVisible(bool isVisible) { Owner().SetActive(isVisible); }
  virtual void SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                        const std::vector<ShopItemTriple>& itemsData);

 private:
  std::vector<IShopCurrencyView*> _items;
};

// An item group of a special offer's shop tile: decor and pets have no icon of their
// own and take no place (they are previewed instead).
class ShopSpecialOfferGroupView : public ShopItemGroupView {
 public:
  static bool IsCurrencyHasIcon(economy::ECurrencyType currency);
  void SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                const std::vector<ShopItemTriple>& itemsData) override;
};

// An item place of a special offer's shop tile.
class ShopSpecialOffersCurrencyView : public ShopCurrencyView {};

// An item group of the special-offer window and of a combine offer's part: places as
// the shop tile's.
class SpecialOfferItemGroupView : public ShopSpecialOfferGroupView {};

// The coin pack tile: "Button" with "Button/PriceText", "DisableButton" with
// "DisableButton/Text", "Coins" with "Coins/CoinsText", "GiftCoins" with "PastCoins",
// "GiftCoinsText", "Multiplier" and an optional "Icon", "Icon", "EffectsPlace" and
// "GiftEffectsPlace".
// A coin pack tile of the bank.
class IShopBankOfferView : public virtual IShopOfferView {
 public:
  virtual void SetCoins(const std::string& coins) = 0;
  virtual void SetIcon(const std::string& sprite) = 0;
  // Kept until ShowGiftCoins places it.
  virtual void SetEffect(IShopOfferEffectView* effect) = 0;
  virtual void SetGiftCoins(const std::string& pastCoins, const std::string& giftCoins, std::int32_t multiplier) = 0;
  virtual void ShowGiftCoins(bool isOn) = 0;
};

// A bundle tile: a bank tile with a title, stickers and the bundle's items.
class IShopBundleOfferView : public virtual IShopBankOfferView {
 public:
  virtual void SetTitle(const std::string& text, contracts::ILocalization* localization) = 0;
  virtual void SetBestPrice(bool isBestPrice) = 0;
  virtual void SetBestChoice(bool isBestChoice) = 0;
  virtual void SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                        const std::vector<ShopItemTriple>& itemsData) = 0;
  virtual void ShowSingleCoins(bool isOn) = 0;
};

class ShopBankOfferView : public engine::Behaviour, public virtual IShopBankOfferView {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& Transform() override { return Owner(); }
  EShopOfferType OfferType() const override { return EShopOfferType::SmallOffer; }
  void SetPrice(bool canBuy, const std::string& price) override;
  void SetVisible(bool visible) override { Owner().SetActive(visible); }
  void OnDestroy() override;

  void SetCoins(const std::string& coins) override;
  void SetIcon(const std::string& sprite) override;
  void SetEffect(IShopOfferEffectView* effect) override;
  void SetGiftCoins(const std::string& pastCoins, const std::string& giftCoins, std::int32_t multiplier) override;
  void ShowGiftCoins(bool isOn) override;

  // Read back by tests and the shots.
  std::string CoinsText() const;
  std::string PriceText() const;
  bool IsBuyEnabled() const;

 protected:
  void BindTile(std::string_view templateName);

  engine::Button* _button = nullptr;
  engine::Button* _disableButton = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::UiText* _disableButtonText = nullptr;
  engine::GameObject* _coins = nullptr;
  engine::UiText* _coinsText = nullptr;
  engine::GameObject* _giftCoins = nullptr;
  engine::UiText* _pastCountCoins = nullptr;
  engine::UiText* _purchaseGiftCoins = nullptr;
  engine::UiText* _coinMultiplier = nullptr;
  engine::UiImage* _iconImage = nullptr;
  engine::UiImage* _iconGiftImage = nullptr;  // the icon inside the double-coins element, when it has its own
  engine::GameObject* _effectsPlace = nullptr;
  engine::GameObject* _giftCoinsEffectPlace = nullptr;
  IShopOfferEffectView* _coinsOfferEffect = nullptr;
  engine::SubscriptionBag _buttons;
};

// The bundle tile: the bank tile's children and "Title", "BestPrice", "BestChoice",
// "SingleCoins", "ItemGroups" (whose ShopItemGroupView children are the groups).
class ShopBundleOfferView : public ShopBankOfferView, public virtual IShopBundleOfferView {
 public:
  void BindView(std::string_view templateName);
  EShopOfferType OfferType() const override { return EShopOfferType::LargeOffer; }
  void OnDestroy() override;

  // Put under the effects' place at once.
  void SetEffect(IShopOfferEffectView* effect) override;
  void SetTitle(const std::string& text, contracts::ILocalization* localization) override;
  void SetBestPrice(bool isBestPrice) override;
  void SetBestChoice(bool isBestChoice) override;
  void SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                const std::vector<ShopItemTriple>& itemsData) override;
  void ShowGiftCoins(bool isOn) override;
  void ShowSingleCoins(bool isOn) override;

  std::string TitleText() const;

 private:
  engine::UiText* _titleText = nullptr;
  std::string _title;
  contracts::ILocalization* _localization = nullptr;
  engine::Subscription _languageChange;
  engine::GameObject* _bestPriceSticker = nullptr;
  engine::GameObject* _bestChoiceSticker = nullptr;
  engine::GameObject* _singleCoinsObject = nullptr;

 protected:
  engine::GameObject* _itemGroupsRoot = nullptr;
  std::vector<ShopItemGroupView*> _itemGroups;
};

// Template component types "ShopWindowView", "ShopPanelView", "ShopMoreOffersButtonView",
// "ShopBankOfferView", "ShopBundleOfferView", "ShopItemGroupView", "ShopCurrencyView",
// "ShopSpecialOfferGroupView", "ShopSpecialOffersCurrencyView", "SpecialOfferItemGroupView",
// "ShopOfferEffectView".
void RegisterShopComponents(engine::TemplateLibrary& library);

}  // namespace shop
