/*
 * Turns lists of offer ids into clickable tiles on the shop's panels and carries a click through
 * to the granted goods. A content controller asks the offer factory for a tile per id, attaches it
 * and remembers it; the create behaviours look the id up and fill the view. A click finds its
 * remembered tile and starts the purchase, and the purchase side later calls Grant and then
 * OnConfirmed. The buying controller and both behaviours each work from their own copy of the
 * offer table, so their Initialize must run before tiles are made or goods granted.
 */
#include "shop/window/shop_offers.h"

#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "shop/window/shop_window.h"

namespace shop {

using economy::CurrencyItemData;
using economy::ECurrencyType;

// ---- buying ----

ShopBuyingController::ShopBuyingController(IIAPController& iapController, IShopDataProvider& shopDataProvider,
                                           IShopCompletedPurchaseModifier& modifier,
                                           economy::ICurrencyObtainHandler& obtainHandler)
    : _iapController(iapController),
      _shopDataProvider(shopDataProvider),
      _modifier(modifier),
      _obtainHandler(obtainHandler),
      _selling(_iapController.RegisterSeller(*this)) {}

// Without a table from the provider the copy stays as it was, empty at first; GameIds then lists
// nothing and Grant refuses each id.
void ShopBuyingController::Initialize() {
  if (const ShopOffersTable* offers = _shopDataProvider.GetShopOffers()) _shopOffers = *offers;
}

std::vector<std::string> ShopBuyingController::GameIds() const {
  std::vector<std::string> ids;
  for (const auto& [id, offer] : _shopOffers) ids.push_back(id);
  return ids;
}

void ShopBuyingController::TryBuyShopOffer(const std::string& offerID) {
  // Saved before the purchase starts, so the modifier already knows the id should Grant be reached
  // from within the next call.
  _modifier.SavePurchase(offerID);
  _iapController.TryProductPurchase(offerID, offerID);
}

std::optional<PurchaseGrant> ShopBuyingController::Grant(const std::string& productId) {
  const auto offer = _shopOffers.find(productId);
  // An id outside the table is turned down before the modifier is asked or anything is handed out.
  if (offer == _shopOffers.end()) return std::nullopt;
  bool isChanged = false;
  // What is granted is the modifier's list, not the configured one; the table entry itself stays
  // unchanged.
  std::vector<CurrencyItemData> items = _modifier.GetModifiedPurchase(productId, offer->second.Items, isChanged);
  // Subscribers hear of changed goods before the goods are handed over below.
  if (isChanged) OnPurchaseChangedItems.Raise(productId);
  for (const auto& item : items) _obtainHandler.OnCurrencyObtained(item);
  // A purchase the store gives no price for now is granted and confirmed, but neither
  // recorded nor shown.
  const bool priced = _iapController.GetPrice(productId).IsPriced();
  // The items are moved out only now, after the loop above has handed each one over.
  return PurchaseGrant{storage::EOfferType::None, std::move(items),
                       priced ? EPurchaseConfirmWindow::ReplaceOrOpen : EPurchaseConfirmWindow::None, priced};
}

// After the store's confirmation, not before it.
void ShopBuyingController::OnConfirmed(const std::string&) { _modifier.ClearPurchase(); }

void ShopBuyingController::Dispose() {
  _selling.Reset();
  OnPurchaseChangedItems.Clear();
}

// ---- placing tiles ----

void ShopOfferContentViewController::CreateOffersAtPanel(IShopPanelView& rootPanel,
                                                         const std::vector<std::string>& offers, std::size_t from) {
  // The start index counts list entries, not tiles: from 1 with ids a, b, c, only b and c are
  // tried. A start at or past the end places nothing.
  for (std::size_t i = from; i < offers.size(); ++i) {
    IShopOfferView* tile = _offerFactory.CreateOffer(_contentType, offers[i]);
    // The factory made no tile for this id; the ones after it are still placed.
    if (!tile) continue;
    rootPanel.AttachOffer(tile->Transform(), tile->OfferType(), false);
    // The view is a plain pointer, so the weak reference to its object is kept beside it to tell
    // whether the tile still exists.
    CachedTile cached{tile, tile->Transform().Weak(), offers[i], {}};
    // The handler captures only the controller and gets the view from the event. A pointer to the
    // cached entry would dangle once the vector grows.
    cached.clicks += tile->OnButtonClick.Subscribe([this](IShopOfferView& view) { OfferBuyClick(view); });
    cached.clicks +=
        tile->OnDisableButtonClick.Subscribe([this] { _audioController.PlaySound(contracts::ECommonAudio::TAP); });
    _cachedViews.push_back(std::move(cached));
  }
}

// Tiles are placed without a price, so this has to run after a fill, and again when prices change.
// A tile whose object is gone is skipped before its view pointer is touched.
void ShopOfferContentViewController::UpdateContent() {
  for (auto& cached : _cachedViews) {
    if (!cached.object.Alive()) continue;
    const PriceModel price = _iapController.GetPrice(cached.offerId);
    cached.view->SetPrice(price.IsPriced(), price.PriceText());
  }
}

void ShopOfferContentViewController::Clear() {
  for (auto& cached : _cachedViews) {
    // Clicks are dropped first, while the view that holds the events still exists; destroying the
    // object comes after.
    cached.clicks.Clear();
    if (engine::GameObject* object = cached.object.Get()) object->Destroy();
  }
  _cachedViews.clear();
}

void ShopOfferContentViewController::OfferBuyClick(IShopOfferView& tile) {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  for (const auto& cached : _cachedViews)
    if (cached.view == &tile) {
      // A tile with an empty id plays the tap sound but buys nothing. Returning right after the
      // call ends the walk over a list that the purchase may have altered.
      if (!cached.offerId.empty()) _buyingController.TryBuyShopOffer(cached.offerId);
      return;
    }
}

void ShopBankOfferContentViewController::CreateContent(IShopPanelView& rootPanel, std::int32_t& offersCount,
                                                       std::int32_t) {
  // Stays 0 although tiles are placed: coin packs take no slot, so they do not shift the kinds
  // that follow.
  offersCount = 0;
  if (const ShopData* data = Data()) CreateOffersAtPanel(rootPanel, data->DefaultOffers, 0);
}

void ShopBankOfferContentViewController::CreateExtendedContent(IShopPanelView& rootPanel, std::int32_t& offersCount,
                                                               std::int32_t) {
  offersCount = 0;
  if (const ShopData* data = Data()) CreateOffersAtPanel(rootPanel, data->ExtentedOffers, 0);
}

void ShopBundleOfferContentViewController::CreateContent(IShopPanelView& rootPanel, std::int32_t& offersCount,
                                                         std::int32_t slotIndex) {
  // With slotIndex 2 and five bundles, entries 2, 3 and 4 are placed. A negative index is raised
  // to 0 before the cast, since -1 would become a huge unsigned start and no bundle would appear.
  offersCount = 0;
  if (const ShopData* data = Data())
    CreateOffersAtPanel(rootPanel, data->DefaultOffers, static_cast<std::size_t>(std::max(slotIndex, 0)));
}

void ShopBundleOfferContentViewController::CreateExtendedContent(IShopPanelView& rootPanel, std::int32_t& offersCount,
                                                                 std::int32_t) {
  offersCount = 0;
  if (const ShopData* data = Data()) CreateOffersAtPanel(rootPanel, data->ExtentedOffers, 0);
}

// ---- building tiles ----

namespace {

// The icon may come after the tile is gone.
template <typename View>
std::function<void(const std::string&)> SetIconLater(View& view) {
  // Holds the tile weakly, so a late or second callback sets the icon on a living tile and does
  // nothing for a destroyed one.
  return [tile = view.Owner().Weak(&view)](const std::string& sprite) {
    if (auto* alive = tile.Get()) alive->SetIcon(sprite);
  };
}

template <typename View>
void ShowCoins(View& view, const std::string& offerId, std::int32_t amount, IEventDoubleCoinsController& doubleCoins,
               economy::ICurrencyAmountFormatter& formatter) {
  // For 500 coins and a multiplier of 2 the view gets the formatted 500 and 1000 and the number 2.
  // This is display only: the granted amount comes from the purchase modifier. The product is a
  // 32-bit integer and must fit in one.
  if (doubleCoins.CheckRunEvent(offerId)) {
    const std::int32_t multiplier = doubleCoins.CoinMultiplier();
    view.ShowGiftCoins(true);
    view.SetGiftCoins(formatter.Format(ECurrencyType::Coin, amount),
                      formatter.Format(ECurrencyType::Coin, amount * multiplier), multiplier);
  } else {
    view.ShowGiftCoins(false);
    view.SetCoins(formatter.Format(ECurrencyType::Coin, amount));
  }
}

}  // namespace

void ShopBankOfferOfferCreateBehaviour::Initialize() {
  if (const ShopOffersTable* offers = _shopDataProvider.GetShopOffers()) _shopOffers = *offers;
}

IShopOfferView* ShopBankOfferOfferCreateBehaviour::CreateOffer(const std::string& offerId) {
  const auto it = _shopOffers.find(offerId);
  // Exactly one item line makes a coin pack. Two or more make a bundle, and an offer without items
  // is built by neither behaviour.
  if (it == _shopOffers.end() || it->second.Items.size() != 1) return nullptr;
  return &CreateBankOffer(offerId, it->second);
}

IShopBankOfferView& ShopBankOfferOfferCreateBehaviour::CreateBankOffer(const std::string& offerId,
                                                                       const ShopOfferData& data) {
  ShopBankOfferView& view = _views.Create();
  _iconProvider.GetOfferIcon(offerId, SetIconLater(view));
  if (IShopOfferEffectView* effect = _effectFactory.CreateEffect(offerId)) view.SetEffect(effect);
  ShowCoins(view, offerId, OfferCoinAmount(data), _doubleCoins, _amountFormatter);
  return view;
}

void ShopBundleOfferCreateBehaviour::Initialize() {
  if (const ShopOffersTable* offers = _shopDataProvider.GetShopOffers()) _shopOffers = *offers;
}

IShopOfferView* ShopBundleOfferCreateBehaviour::CreateOffer(const std::string& offerId) {
  const auto it = _shopOffers.find(offerId);
  if (it == _shopOffers.end() || it->second.Items.size() < 2) return nullptr;
  return &CreateBundleOffer(offerId, it->second);
}

IShopBundleOfferView& ShopBundleOfferCreateBehaviour::CreateBundleOffer(const std::string& offerId,
                                                                        const ShopOfferData& data) {
  ShopBundleOfferView& view = _views.Create();
  ShowCoins(view, offerId, OfferCoinAmount(data), _doubleCoins, _amountFormatter);
  bool hasCoins = false;
  for (const auto& item : data.Items) hasCoins = hasCoins || item.Type() == ECurrencyType::Coin;
  view.ShowSingleCoins(hasCoins && data.Items.size() == 1);
  _iconProvider.GetOfferIcon(offerId, SetIconLater(view));
  if (IShopOfferEffectView* effect = _effectFactory.CreateEffect(offerId)) view.SetEffect(effect);
  view.SetTitle(data.Name, &_localization);
  view.SetBestChoice(data.BestChoice);
  view.SetBestPrice(data.BestPrice);
  std::vector<ShopItemTriple> items;
  for (const auto& item : data.Items) {
    // The coin line is already shown by ShowCoins, so an offer of coins and two other goods yields
    // two entries here.
    if (item.Type() == ECurrencyType::Coin) continue;
    auto& behaviour = _behaviourProvider.GetBehaviour(item.Type());
    items.emplace_back(item.Type(), behaviour.GetFormattedData(item),
                       behaviour.CurrencyTimeType() == economy::ECurrencyTimeType::Unlimited);
  }
  view.SetItems(_currencyIconProvider, items);
  return view;
}

}  // namespace shop
