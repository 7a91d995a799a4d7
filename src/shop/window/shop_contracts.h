#pragma once
// How the kinds of shop tiles (bank, bundles, and later special offers and the battle
// pass) fill the shop's panels: the window knows no kind of offer; each kind places its
// tiles through these contracts, made by the shop's offer factory.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace shop {

enum class EShopContentType : std::int32_t {
  Undefined = 0,
  BankOffer = 1,
  BundleOffer = 2,
  SpecialOffer = 3,
  BattlePassOffer = 4,
  ExtendOffer = 5,
};
enum class EShopOfferType : std::int32_t { SmallOffer = 0, LargeOffer = 1 };
enum class EShopMode : std::int32_t { ShopCompact = 1, ShopLarge = 2 };

// The shop's kinds of view and a designer record naming one's template. The installer's
// template settings (ShopTemplates) are what the shop builds from; these stay declared
// beside them for designer tools.
enum class EShopView : std::int32_t {
  ShopPanelView = 0,
  ShopCurrencyView = 1,
  ShopBankOfferView = 2,
  ShopBundleOfferView = 3,
  ShopMoreOffersButtonView = 4,
  ShopSpecialOffersCurrencyView = 5,
};
struct ShopViewData {
  EShopView ViewType = EShopView::ShopPanelView;
  // A downloadable template's name.
  std::string ViewReference;
};
// The icon and effect tables' rows as designer tools write them; the shop reads its own
// OfferIcon and OfferEffect rows of the same content.
struct OfferIconData {
  std::string Name;
  std::string IconReference;
};
struct OfferEffectData {
  std::string Name;
  std::string Effect;
};

class IShopOfferView {
 public:
  virtual ~IShopOfferView() = default;
  engine::Event<IShopOfferView&> OnButtonClick;
  engine::Event<> OnDisableButtonClick;

  virtual engine::GameObject& Transform() = 0;
  virtual EShopOfferType OfferType() const = 0;
  virtual void SetPrice(bool canBuy, const std::string& price) = 0;
  virtual void SetVisible(bool visible) = 0;
};

class IShopPanelView {
 public:
  virtual ~IShopPanelView() = default;
  virtual engine::GameObject& Transform() = 0;
  virtual void AttachOffer(engine::GameObject& view, EShopOfferType viewType, bool isForceLast) = 0;
  virtual void SetVisible(bool isVisible, bool animate) = 0;
  // Plays the delayed closing clip.
  virtual void SetInvisible() = 0;
  virtual bool IsActive() const = 0;
  virtual void SetContainerPivot(engine::Vec2 pivot) = 0;
  virtual void SetScrollingEnabled(bool isEnabled) = 0;
  virtual void ResetContainerPosition() = 0;
};

class IShopOfferCreateBehaviour {
 public:
  virtual ~IShopOfferCreateBehaviour() = default;
  virtual EShopContentType ContentType() const = 0;
  virtual void Initialize() = 0;
  // Null when the id is no offer of this kind.
  virtual IShopOfferView* CreateOffer(const std::string& offerId) = 0;
};

class IShopContentViewController {
 public:
  virtual ~IShopContentViewController() = default;
  virtual EShopContentType ContentType() const = 0;
  // `slotIndex`: the slot-taking tiles the kinds before this one placed on the compact
  // panel in this fill; `offersCount`: how many slots this kind took.
  virtual void CreateContent(IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) = 0;
  virtual void CreateExtendedContent(IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) = 0;
  virtual void UpdateContent() = 0;
  virtual void Clear() = 0;
};

// A kind whose tiles leave while the shop is open (the golden pass's sale ending) asks the
// open shop to fill its panels again, so the kinds after it take the place it freed as at
// the next opening; the showing is not reported again.
class ShopContentRefill {
 public:
  engine::Event<> OnRefill;
};

class IShopOfferFactory {
 public:
  virtual ~IShopOfferFactory() = default;
  virtual IShopOfferView* CreateOffer(EShopContentType offerType, const std::string& offerId) = 0;
};

class IShopUIFactory {
 public:
  virtual ~IShopUIFactory() = default;
  virtual IShopPanelView& CreatePanel() = 0;
  virtual IShopOfferView& CreateMoreOffersButton() = 0;
};

class IShopIconProvider {
 public:
  virtual ~IShopIconProvider() = default;
  // The sprite of the offer's icon; empty at once for an offer without one. May call
  // back twice (a placeholder, then the loaded sprite).
  virtual void GetOfferIcon(const std::string& iconName, std::function<void(const std::string& sprite)> onCallback) = 0;
};

class IShopOfferEffectView {
 public:
  virtual ~IShopOfferEffectView() = default;
  virtual engine::GameObject& Transform() = 0;
};

class IShopEffectProvider {
 public:
  virtual ~IShopEffectProvider() = default;
  // The effect template of the offer, or null.
  virtual const std::string* GetOfferEffect(const std::string& effectName) const = 0;
};

class IShopOfferEffectFactory {
 public:
  virtual ~IShopOfferEffectFactory() = default;
  // A new effect for the offer, or null when it has none.
  virtual IShopOfferEffectView* CreateEffect(const std::string& offerId) = 0;
};

// The shop's purchase of one of its offers.
class IShopBuyingController {
 public:
  virtual ~IShopBuyingController() = default;
  // A completed purchase grants other items than configured (a modifier changed them).
  engine::Event<const std::string&> OnPurchaseChangedItems;
  virtual void TryBuyShopOffer(const std::string& offerID) = 0;
};

}  // namespace shop
