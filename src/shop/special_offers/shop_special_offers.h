#pragma once
// The running special offers sold in the shop: a large tile per offer with its coins,
// goods, icon, discount and old-price stickers and the store price; on the compact panel
// they fill the slots the kinds before them left free, the extended panel lists them all.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/audio/common_audio.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/special_offers/special_offers_scheduler.h"
#include "shop/window/shop_contracts.h"
#include "shop/window/shop_views.h"

namespace engine {
class TemplateLibrary;
}

namespace shop {

// The bundle tile's children and "DiscountSticker" with "DiscountSticker/Text",
// "OldPriceSticker" with "OldPriceSticker/Text", "BoughtButton", "ExpiredButton"; each
// may be missing. Its title is the template's.
class IShopSpecialOfferView : public virtual IShopBundleOfferView {
 public:
  virtual void SetOldPrice(bool isVisible, const std::string& text) = 0;
  virtual void SetDiscount(std::int32_t amount) = 0;
  virtual void ShowBoughtButton() = 0;
  virtual void ShowExpiredButton() = 0;
};

class ShopSpecialOfferView : public ShopBundleOfferView, public virtual IShopSpecialOfferView {
 public:
  void BindView(std::string_view templateName);
  void SetPrice(bool canBuy, const std::string& price) override;
  void SetOldPrice(bool isVisible, const std::string& text) override;
  void SetDiscount(std::int32_t amount) override;
  // Decor and pets take no place; only the group with as many places as the rest is filled.
  void SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                const std::vector<ShopItemTriple>& itemsData) override;
  void ShowBoughtButton() override;
  // The offer's time is over: only the expired mark, no price.
  void ShowExpiredButton() override;

  bool IsBoughtShown() const;
  bool IsExpiredShown() const;
  bool IsOldPriceShown() const;
  std::string OldPriceText() const;
  std::string DiscountText() const;

 private:
  engine::GameObject* _discountSticker = nullptr;
  engine::UiText* _discountText = nullptr;
  engine::GameObject* _oldPriceSticker = nullptr;
  engine::UiText* _oldPriceText = nullptr;
  engine::GameObject* _boughtButton = nullptr;
  engine::GameObject* _expiredButton = nullptr;
};

// The shop's tile templates of the special offers, the first entry per blueprint type
// serving (content/shop/shop_special_offer_blueprints.json, "data" [{BlueprintType, Blueprint}]).
struct ShopSpecialOfferBlueprintData {
  ESpecialOfferBlueprintType BlueprintType = ESpecialOfferBlueprintType::DefaultBlue;
  std::string Blueprint;
};
struct ShopSpecialOfferBlueprintDatabaseAsset {
  std::vector<ShopSpecialOfferBlueprintData> data;
  const std::vector<ShopSpecialOfferBlueprintData>& Data() const { return data; }
};
// A file that does not read gives no templates, so no tiles (logged).
ShopSpecialOfferBlueprintDatabaseAsset LoadShopSpecialOfferBlueprints(const std::string& path);

// Special-offer tiles from the template of their blueprint type, under the shop's root.
class ShopSpecialOfferViewFactory {
 public:
  ShopSpecialOfferViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root)
      : _templates(templates), _root(root) {}
  ShopSpecialOfferView& Create(const std::string& blueprint);

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
};

class ShopSpecialOfferCreateBehaviour : public IShopOfferCreateBehaviour {
 public:
  static constexpr const char* SpecialOfferEffectName = "SpecialOffersIcon";
  ShopSpecialOfferCreateBehaviour(ISpecialOffersDataProvider& dataProvider, ShopSpecialOfferViewFactory& views,
                                  const ShopSpecialOfferBlueprintDatabaseAsset& blueprints,
                                  IShopIconProvider& iconProvider, economy::ICurrencyIconProvider& currencyIconProvider,
                                  economy::ICurrencyAmountFormatter& amountFormatter,
                                  economy::ICurrencyBehaviourModelProvider& behaviourProvider,
                                  IIAPController& iapController, IShopOfferEffectFactory& effectFactory);
  EShopContentType ContentType() const override { return EShopContentType::SpecialOffer; }
  void Initialize() override {}
  IShopOfferView* CreateOffer(const std::string& offerId) override;

 private:
  IShopSpecialOfferView& CreateSpecialOffer(const SpecialOfferData& offer, const std::string& blueprint);
  void SetupPrice(IShopSpecialOfferView& tile, const SpecialOfferData& offer);

  ISpecialOffersDataProvider& _dataProvider;
  ShopSpecialOfferViewFactory& _views;
  const ShopSpecialOfferBlueprintDatabaseAsset& _blueprints;
  IShopIconProvider& _iconProvider;
  economy::ICurrencyIconProvider& _currencyIconProvider;
  economy::ICurrencyAmountFormatter& _amountFormatter;
  economy::ICurrencyBehaviourModelProvider& _behaviourProvider;
  IIAPController& _iapController;
  IShopOfferEffectFactory& _effectFactory;
};

class ShopSpecialOffersContentViewController : public IShopContentViewController, public engine::IDisposable {
 public:
  ShopSpecialOffersContentViewController(IOfferBuyingController& buying, IShopOfferFactory& offerFactory,
                                         IIAPController& iapController, ISpecialOffersCurrentInfoProvider& currentInfo,
                                         ISpecialOffersSlotController& slots,
                                         contracts::ICommonAudioController& audioController,
                                         contracts::IShopAnalyticsHelper& shopAnalytics, std::string oldPriceLocale);
  EShopContentType ContentType() const override { return EShopContentType::SpecialOffer; }
  void CreateContent(IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) override;
  void CreateExtendedContent(IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) override;
  void UpdateContent() override;
  void Clear() override;
  void Dispose() override;

 private:
  struct Cached {
    engine::WeakRef<ShopSpecialOfferView> tile;
    OfferPurchaseModel model;
    engine::SubscriptionBag clicks;
  };
  void Place(IShopPanelView& rootPanel, const std::vector<SpecialOfferData>& offers, std::size_t count,
             std::int32_t& offersCount);
  // Shown while their offer runs.
  void UpdateVisibility(const std::vector<SpecialOfferData>& actual);
  // The old price from the running offer of the same store product; the buy price is set
  // once, when the tile is made.
  void UpdatePrices(const std::vector<SpecialOfferData>& actual);
  void UpdateBoughtOffer(const SpecialOfferData& offer);

  IOfferBuyingController& _buying;
  IShopOfferFactory& _offerFactory;
  IIAPController& _iapController;
  ISpecialOffersCurrentInfoProvider& _currentInfo;
  ISpecialOffersSlotController& _slots;
  contracts::ICommonAudioController& _audioController;
  contracts::IShopAnalyticsHelper& _shopAnalytics;
  std::string _oldPriceLocale;
  std::vector<Cached> _cachedViews;
  engine::Subscription _bought;
};

void RegisterShopSpecialOfferComponents(engine::TemplateLibrary& library);

}  // namespace shop
