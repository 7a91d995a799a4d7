/*
 * Splits the shop's tiles into three jobs: content controllers choose which ids go on a panel,
 * create behaviours build the view for one id, and the buying controller sells it. They meet
 * through the interfaces of shop_contracts.h, so a controller never sees a concrete view. A fill
 * runs CreateContent or CreateExtendedContent, then UpdateContent for the prices, and Clear takes
 * the tiles away. Collaborators are held by reference and must outlive the objects here.
 */
#pragma once
// The shop's own tiles: the bank (coin packs, one item line, small tiles) and bundles
// (several lines, large tiles with a title, stickers and the other goods), their shop
// purchase, and the seams by which the double-coins event changes what a coin pack
// shows and grants.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/initialization.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/shop_catalogue.h"
#include "shop/window/shop_contracts.h"
#include "shop/window/shop_views.h"

namespace contracts {
// Only references to these types are held here, so declarations are enough; the source file
// includes what it calls.
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace economy {
class ICurrencyAmountFormatter;
class ICurrencyBehaviourModelProvider;
class ICurrencyIconProvider;
class ICurrencyObtainHandler;
}  // namespace economy

namespace shop {

class ShopBankOfferViewFactory;
class ShopBundleOfferViewFactory;
class IShopBankOfferView;
class IShopBundleOfferView;

// Whether a coin pack's purchase is multiplied now, and by how much (the double-coins
// event answers; without it nothing is).
class IEventDoubleCoinsController {
 public:
  virtual ~IEventDoubleCoinsController() = default;
  // Asked for each tile while it is built. The multiplier is read only after a true answer, so a
  // tile keeps the look it was built with until it is built again.
  virtual bool CheckRunEvent(const std::string& offerId) = 0;
  virtual std::int32_t CoinMultiplier() const = 0;
};
class NoDoubleCoinsEvent : public IEventDoubleCoinsController {
 public:
  bool CheckRunEvent(const std::string&) override { return false; }
  // The neutral factor: multiplying an amount by it changes nothing.
  std::int32_t CoinMultiplier() const override { return 1; }
};

// One purchase passes through in a fixed order: SavePurchase when the player starts it,
// GetModifiedPurchase when the goods are granted, ClearPurchase when the store has confirmed. An
// implementation must cope with a grant that no SavePurchase preceded, since Grant does not check
// for one.
class IShopCompletedPurchaseModifierItem {
 public:
  virtual ~IShopCompletedPurchaseModifierItem() = default;
  virtual void SavePurchase(const std::string& purchaseId) = 0;
  // The returned list replaces the configured items as a whole, so unchanged lines must be in it
  // too. Set isChanged to true only when the goods differ, because it makes the buying controller
  // raise OnPurchaseChangedItems.
  virtual std::vector<economy::CurrencyItemData> GetModifiedPurchase(
      const std::string& purchaseId, const std::vector<economy::CurrencyItemData>& items, bool& isChanged) = 0;
  // Takes no id, so it applies to whatever purchase was saved.
  virtual void ClearPurchase() = 0;
};
// Adds no members but is a type of its own: the buying controller asks for this one, so a bare
// item cannot be passed to it by mistake.
class IShopCompletedPurchaseModifier : public IShopCompletedPurchaseModifierItem {};

// Changes nothing: the modifier of a scene without the double-coins event.
class NoShopPurchaseModifierItem : public IShopCompletedPurchaseModifierItem {
 public:
  void SavePurchase(const std::string&) override {}
  std::vector<economy::CurrencyItemData> GetModifiedPurchase(const std::string&,
                                                             const std::vector<economy::CurrencyItemData>& items,
                                                             bool& isChanged) override {
    // Written on this path too, so the result does not depend on what the caller had in the
    // variable.
    isChanged = false;
    return items;
  }
  void ClearPurchase() override {}
};

// Passes each call on to the one item it was given. This lets the scene choose the item while the
// buying controller keeps the same modifier type.
class ShopCompletedPurchaseModifier : public IShopCompletedPurchaseModifier {
 public:
  explicit ShopCompletedPurchaseModifier(IShopCompletedPurchaseModifierItem& item) : _item(item) {}
  void SavePurchase(const std::string& purchaseId) override { _item.SavePurchase(purchaseId); }
  std::vector<economy::CurrencyItemData> GetModifiedPurchase(const std::string& purchaseId,
                                                             const std::vector<economy::CurrencyItemData>& items,
                                                             bool& isChanged) override {
    return _item.GetModifiedPurchase(purchaseId, items, isChanged);
  }
  void ClearPurchase() override { _item.ClearPurchase(); }

 private:
  IShopCompletedPurchaseModifierItem& _item;
};

// Stands on both sides of a purchase: the shop window calls TryBuyShopOffer, while the purchase
// controller it registers with uses it as an IPurchaseSeller. Goods are handed out in Grant alone,
// never at the click.
class ShopBuyingController : public IShopBuyingController,
                             public IPurchaseSeller,
                             public app::ICommonInitializable,
                             public engine::IDisposable {
 public:
  // Registers as a seller at once, while the offer table is still empty; the table is filled by
  // Initialize.
  ShopBuyingController(IIAPController& iapController, IShopDataProvider& shopDataProvider,
                       IShopCompletedPurchaseModifier& modifier, economy::ICurrencyObtainHandler& obtainHandler);
  void Initialize() override;
  void TryBuyShopOffer(const std::string& offerID) override;
  std::vector<std::string> GameIds() const override;
  // No value means the id is not one of the shop's offers, and nothing was handed out. Otherwise
  // the goods have already been given when this returns, and the result describes them, so a
  // second call gives them again.
  std::optional<PurchaseGrant> Grant(const std::string& productId) override;
  // Ignores the id and clears the modifier's saved purchase. Until then the modifier still has it,
  // so a grant that is not yet confirmed can still be worked out.
  void OnConfirmed(const std::string& productId) override;
  void Dispose() override;

 private:
  IIAPController& _iapController;
  IShopDataProvider& _shopDataProvider;
  IShopCompletedPurchaseModifier& _modifier;
  economy::ICurrencyObtainHandler& _obtainHandler;
  // A copy taken in Initialize. Later changes in the provider's table stay unseen until Initialize
  // runs again.
  ShopOffersTable _shopOffers;
  // Declared last on purpose of order: members are built in declaration order, so the table exists
  // before the registration hands out this object, and the registration is destroyed before the
  // table.
  SellerRegistration _selling;
};

// The tiles one kind placed (both panels), their prices and clicks.
class ShopOfferContentViewController : public IShopContentViewController {
 public:
  ShopOfferContentViewController(EShopContentType contentType, IShopDataProvider& shopDataProvider,
                                 IShopBuyingController& buyingController, IShopOfferFactory& offerFactory,
                                 IIAPController& iapController, contracts::ICommonAudioController& audioController)
      : _contentType(contentType),
        _shopDataProvider(shopDataProvider),
        _buyingController(buyingController),
        _offerFactory(offerFactory),
        _iapController(iapController),
        _audioController(audioController) {}

  EShopContentType ContentType() const override { return _contentType; }
  void UpdateContent() override;
  void Clear() override;

 protected:
  // Adds to the remembered tiles and never replaces them, so the compact and the extended panel
  // can be filled one after the other. Filling the same panel twice without Clear would double its
  // tiles.
  void CreateOffersAtPanel(IShopPanelView& rootPanel, const std::vector<std::string>& offers, std::size_t from);
  // Read afresh at each fill, unlike the offer tables, which are copied once. May be null, in
  // which case the callers place no tiles.
  const ShopData* Data() const { return _shopDataProvider.GetShopData(); }

 private:
  // Finds the clicked tile by its address, which is why each placed view must be in the remembered
  // list.
  void OfferBuyClick(IShopOfferView& tile);

  EShopContentType _contentType;
  IShopDataProvider& _shopDataProvider;
  IShopBuyingController& _buyingController;
  IShopOfferFactory& _offerFactory;
  IIAPController& _iapController;
  contracts::ICommonAudioController& _audioController;
  // What is needed to price, sell and remove one placed tile. The view may be used only while the
  // object is alive; the scene can destroy the tile without telling this class.
  struct CachedTile {
    IShopOfferView* view;
    engine::WeakRef<engine::GameObject> object;
    std::string offerId;
    engine::SubscriptionBag clicks;
  };
  // Tiles of both panels in the order they were placed; emptied only by Clear.
  std::vector<CachedTile> _cachedViews;
};

// Every coin pack of the lists, from the first entry whatever the slots; takes no slot.
class ShopBankOfferContentViewController : public ShopOfferContentViewController {
 public:
  ShopBankOfferContentViewController(IShopDataProvider& shopDataProvider, IShopBuyingController& buyingController,
                                     IShopOfferFactory& offerFactory, IIAPController& iapController,
                                     contracts::ICommonAudioController& audioController)
      : ShopOfferContentViewController(EShopContentType::BankOffer, shopDataProvider, buyingController, offerFactory,
                                       iapController, audioController) {}
  // Both methods ignore slotIndex and report 0 slots taken; they differ only in the list they
  // read.
  void CreateContent(IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) override;
  void CreateExtendedContent(IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) override;
};

// Bundles of the compact list from the entry at the slot index (special-offer and
// battle-pass tiles take the places at its head); every bundle on the extended panel.
class ShopBundleOfferContentViewController : public ShopOfferContentViewController {
 public:
  ShopBundleOfferContentViewController(IShopDataProvider& shopDataProvider, IShopBuyingController& buyingController,
                                       IShopOfferFactory& offerFactory, IIAPController& iapController,
                                       contracts::ICommonAudioController& audioController)
      : ShopOfferContentViewController(EShopContentType::BundleOffer, shopDataProvider, buyingController, offerFactory,
                                       iapController, audioController) {}
  // Here slotIndex skips entries at the head of the list, whereas the extended variant ignores it.
  // Both report 0 slots taken.
  void CreateContent(IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) override;
  void CreateExtendedContent(IShopPanelView& rootPanel, std::int32_t& offersCount, std::int32_t slotIndex) override;
};

// Builds a tile only for offers with exactly one item line and answers null for other ids, so a
// wrong id in a list costs one tile and not the whole fill.
class ShopBankOfferOfferCreateBehaviour : public IShopOfferCreateBehaviour {
 public:
  ShopBankOfferOfferCreateBehaviour(IShopDataProvider& shopDataProvider, IShopIconProvider& iconProvider,
                                    economy::ICurrencyAmountFormatter& amountFormatter,
                                    IShopOfferEffectFactory& effectFactory, ShopBankOfferViewFactory& views,
                                    IEventDoubleCoinsController& doubleCoins)
      : _shopDataProvider(shopDataProvider),
        _iconProvider(iconProvider),
        _amountFormatter(amountFormatter),
        _effectFactory(effectFactory),
        _views(views),
        _doubleCoins(doubleCoins) {}
  EShopContentType ContentType() const override { return EShopContentType::BankOffer; }
  void Initialize() override;
  IShopOfferView* CreateOffer(const std::string& offerId) override;

 private:
  // Expects data that passed the check in CreateOffer, its only caller.
  IShopBankOfferView& CreateBankOffer(const std::string& offerId, const ShopOfferData& data);

  IShopDataProvider& _shopDataProvider;
  IShopIconProvider& _iconProvider;
  economy::ICurrencyAmountFormatter& _amountFormatter;
  IShopOfferEffectFactory& _effectFactory;
  ShopBankOfferViewFactory& _views;
  IEventDoubleCoinsController& _doubleCoins;
  // Empty until Initialize, and CreateOffer answers null for each id until then.
  ShopOffersTable _shopOffers;
};

// The counterpart for offers with two or more item lines. It needs more collaborators than the
// bank because it also shows a title and an entry with icon and text for each good other than
// coins.
class ShopBundleOfferCreateBehaviour : public IShopOfferCreateBehaviour {
 public:
  ShopBundleOfferCreateBehaviour(IShopDataProvider& shopDataProvider, IShopIconProvider& iconProvider,
                                 economy::ICurrencyIconProvider& currencyIconProvider,
                                 economy::ICurrencyAmountFormatter& amountFormatter,
                                 economy::ICurrencyBehaviourModelProvider& behaviourProvider,
                                 contracts::ILocalization& localization, IShopOfferEffectFactory& effectFactory,
                                 ShopBundleOfferViewFactory& views, IEventDoubleCoinsController& doubleCoins)
      : _shopDataProvider(shopDataProvider),
        _iconProvider(iconProvider),
        _currencyIconProvider(currencyIconProvider),
        _amountFormatter(amountFormatter),
        _behaviourProvider(behaviourProvider),
        _localization(localization),
        _effectFactory(effectFactory),
        _views(views),
        _doubleCoins(doubleCoins) {}
  EShopContentType ContentType() const override { return EShopContentType::BundleOffer; }
  void Initialize() override;
  IShopOfferView* CreateOffer(const std::string& offerId) override;

 private:
  // Relies on CreateOffer for the lookup and the check of the item count. The returned view is
  // fully set up except for its price, and its icon may still arrive later.
  IShopBundleOfferView& CreateBundleOffer(const std::string& offerId, const ShopOfferData& data);

  IShopDataProvider& _shopDataProvider;
  IShopIconProvider& _iconProvider;
  economy::ICurrencyIconProvider& _currencyIconProvider;
  economy::ICurrencyAmountFormatter& _amountFormatter;
  // Gives the behaviour for a currency type, which formats the item's text and tells whether its
  // time is unlimited.
  economy::ICurrencyBehaviourModelProvider& _behaviourProvider;
  contracts::ILocalization& _localization;
  IShopOfferEffectFactory& _effectFactory;
  ShopBundleOfferViewFactory& _views;
  IEventDoubleCoinsController& _doubleCoins;
  ShopOffersTable _shopOffers;
};

}  // namespace shop
