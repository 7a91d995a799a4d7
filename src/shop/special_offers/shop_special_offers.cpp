/*
 * Builds the shop's special-offer tiles and keeps them in step with the offers that are running.
 * The content controller takes the running offers, asks the offer factory for a tile per offer,
 * and caches a weak reference to it with its purchase IDs and click subscriptions. The create
 * behaviour looks up the offer and the template for its blueprint type, then fills the tile with
 * price, coins, icon, effect, discount and goods. The old price comes later, from UpdateContent,
 * so that must run after the tiles are placed. Clear must run before a refill that should start
 * from no tiles, since placing appends to the cache.
 */
#include "shop/special_offers/shop_special_offers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "shop/special_offers/special_offer_window.h"
#include "ui/windows/template_view.h"

namespace shop {

namespace {

// Returns null when the path has no child, so a template may leave out a sticker's text; the
// setters and getters test the pointer before using it.
engine::UiText* TileText(engine::GameObject& root, std::string_view path) {
  engine::GameObject* child = root.Find(path);
  return child ? child->GetComponent<engine::UiText>() : nullptr;
}

}  // namespace

// The base binds its own children first. The lookups here may give null, and every later use of
// these six pointers allows for that. The pointers are not owning: they refer to children of the
// tile's own object.
void ShopSpecialOfferView::BindView(std::string_view templateName) {
  ShopBundleOfferView::BindView(templateName);
  _discountSticker = Owner().Find("DiscountSticker");
  _discountText = TileText(Owner(), "DiscountSticker/Text");
  _oldPriceSticker = Owner().Find("OldPriceSticker");
  _oldPriceText = TileText(Owner(), "OldPriceSticker/Text");
  _boughtButton = Owner().Find("BoughtButton");
  _expiredButton = Owner().Find("ExpiredButton");
  // Shown only once the offer is bought, or over.
  engine::SetActiveIfPresent(_boughtButton, false);
  engine::SetActiveIfPresent(_expiredButton, false);
}

// Setting a price puts the tile back on sale, so both end marks are hidden again. A caller that
// wants the bought or expired state must set the price first and show the mark afterwards.
void ShopSpecialOfferView::SetPrice(bool canBuy, const std::string& price) {
  ShopBundleOfferView::SetPrice(canBuy, price);
  engine::SetActiveIfPresent(_boughtButton, false);
  engine::SetActiveIfPresent(_expiredButton, false);
}

void ShopSpecialOfferView::SetOldPrice(bool isVisible, const std::string& text) {
  engine::SetActiveIfPresent(_oldPriceSticker, isVisible);
  if (_oldPriceText) _oldPriceText->SetText(text);
}

// A discount of 15 shows the sticker with "-15%". With 0 the sticker is hidden, though its text is
// still written, as "-0%".
void ShopSpecialOfferView::SetDiscount(std::int32_t amount) {
  engine::SetActiveIfPresent(_discountSticker, amount != 0);
  if (_discountText) _discountText->SetText("-" + std::to_string(amount) + "%");
}

void ShopSpecialOfferView::SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                                    const std::vector<ShopItemTriple>& itemsData) {
  // Counts the goods whose currency has an icon, since those are what take a place in a group.
  // Three goods of which one has no icon give 2.
  const auto placed =
      static_cast<std::size_t>(std::count_if(itemsData.begin(), itemsData.end(), [](const ShopItemTriple& triple) {
        return ShopSpecialOfferGroupView::IsCurrencyHasIcon(std::get<0>(triple));
      }));
  for (auto* group : _itemGroups) {
    // The match is exact, not "at least": with 2 placed goods a group of 3 places stays hidden.
    // The chosen group gets the whole list, including goods without an icon, so it must do its own
    // skipping.
    const bool fits = group->GetMaxDisplayAmount() == placed;
    group->SetVisible(fits);
    if (fits) group->SetItems(currencyIconProvider, itemsData);
  }
  // An offer of coins alone has no goods, so the whole block of groups is switched off rather than
  // left empty.
  _itemGroupsRoot->SetActive(placed > 0);
}

// Replaces the buy button and its disabled twin with the bought mark. Both base buttons are used
// without a null test, so the tile must be bound before this is called. The old-price sticker is
// left as it was, unlike in the expired state.
void ShopSpecialOfferView::ShowBoughtButton() {
  engine::SetActiveIfPresent(_boughtButton, true);
  engine::SetActiveIfPresent(_expiredButton, false);
  _button->Owner().SetActive(false);
  _disableButton->Owner().SetActive(false);
}

void ShopSpecialOfferView::ShowExpiredButton() {
  engine::SetActiveIfPresent(_expiredButton, true);
  engine::SetActiveIfPresent(_boughtButton, false);
  engine::SetActiveIfPresent(_oldPriceSticker, false);
  _button->Owner().SetActive(false);
  _disableButton->Owner().SetActive(false);
}

// The state getters read the scene objects themselves, not a stored flag. ActiveSelf tells only of
// the object's own switch, so a tile hidden as a whole can still report its mark as shown. A
// missing child counts as not shown, and a missing text as empty.
bool ShopSpecialOfferView::IsBoughtShown() const { return _boughtButton && _boughtButton->ActiveSelf(); }
bool ShopSpecialOfferView::IsExpiredShown() const { return _expiredButton && _expiredButton->ActiveSelf(); }
bool ShopSpecialOfferView::IsOldPriceShown() const { return _oldPriceSticker && _oldPriceSticker->ActiveSelf(); }
std::string ShopSpecialOfferView::OldPriceText() const { return _oldPriceText ? _oldPriceText->Text() : ""; }
std::string ShopSpecialOfferView::DiscountText() const { return _discountText ? _discountText->Text() : ""; }

namespace {

const codec::Record<ShopSpecialOfferBlueprintDatabaseAsset>& ShopSpecialOfferBlueprintsCodec() {
  // The lambda runs once, on the first call, and the record it allocates is kept for the life of
  // the process. The returned reference therefore stays valid even while other statics are being
  // destroyed at exit.
  static const auto& blueprints = *[] {
    const auto entry = codec::Record<ShopSpecialOfferBlueprintData>(codec::Rules::Content)
                           .Field("BlueprintType", &ShopSpecialOfferBlueprintData::BlueprintType)
                           .Field("Blueprint", &ShopSpecialOfferBlueprintData::Blueprint);
    return new auto(codec::Record<ShopSpecialOfferBlueprintDatabaseAsset>(codec::Rules::Content)
                        .Field("data", &ShopSpecialOfferBlueprintDatabaseAsset::data,
                               codec::ListOf<ShopSpecialOfferBlueprintData>(entry)));
  }();
  return blueprints;
}

}  // namespace

// An unreadable file is not fatal: with an empty list CreateOffer finds no template and returns
// null, and Place then passes over the offer.
ShopSpecialOfferBlueprintDatabaseAsset LoadShopSpecialOfferBlueprints(const std::string& path) {
  auto asset =
      engine::LoadFile(path, [](const std::string& text) { return ShopSpecialOfferBlueprintsCodec().ReadText(text); });
  if (!asset) {
    engine::Log::Error("ShopSpecialOfferBlueprintDatabaseAsset: " + asset.Error().Text() +
                       "; the shop shows no special offers");
    return {};
  }
  return std::move(*asset);
}

// Only references are kept, the blueprint database included, so every argument must outlive this
// object; a temporary database would leave a dangling reference.
ShopSpecialOfferCreateBehaviour::ShopSpecialOfferCreateBehaviour(
    ISpecialOffersDataProvider& dataProvider, ShopSpecialOfferViewFactory& views,
    const ShopSpecialOfferBlueprintDatabaseAsset& blueprints, IShopIconProvider& iconProvider,
    economy::ICurrencyIconProvider& currencyIconProvider, economy::ICurrencyAmountFormatter& amountFormatter,
    economy::ICurrencyBehaviourModelProvider& behaviourProvider, IIAPController& iapController,
    IShopOfferEffectFactory& effectFactory)
    : _dataProvider(dataProvider),
      _views(views),
      _blueprints(blueprints),
      _iconProvider(iconProvider),
      _currencyIconProvider(currencyIconProvider),
      _amountFormatter(amountFormatter),
      _behaviourProvider(behaviourProvider),
      _iapController(iapController),
      _effectFactory(effectFactory) {}

// Gives null both for an unknown offer ID and for a blueprint type with no template, before
// anything is instantiated, so a failed call leaves no half-made tile behind.
IShopOfferView* ShopSpecialOfferCreateBehaviour::CreateOffer(const std::string& offerId) {
  const SpecialOfferData* offer = _dataProvider.GetOffer(offerId);
  if (!offer) return nullptr;
  const auto& entries = _blueprints.Data();
  const auto blueprint =
      std::find_if(entries.begin(), entries.end(), [offer](const ShopSpecialOfferBlueprintData& entry) {
        return entry.BlueprintType == offer->DisplayData.BlueprintType;
      });
  if (blueprint == entries.end()) return nullptr;
  return &CreateSpecialOffer(*offer, blueprint->Blueprint);
}

// The new tile starts under the shared root; Place later passes its transform to the panel that
// shows it.
ShopSpecialOfferView& ShopSpecialOfferViewFactory::Create(const std::string& blueprint) {
  return ui::InstantiateTemplateView<ShopSpecialOfferView>(_templates, blueprint, _root);
}

IShopSpecialOfferView& ShopSpecialOfferCreateBehaviour::CreateSpecialOffer(const SpecialOfferData& data,
                                                                           const std::string& blueprint) {
  const SpecialOfferData* offer = &data;
  ShopSpecialOfferView& tile = _views.Create(blueprint);
  SetupPrice(tile, *offer);
  std::int32_t coins = 0;
  bool hasCoins = false;
  // Only the first coin line counts towards the shown amount. The flag is kept apart from the
  // amount so that having a coin line does not depend on its value.
  for (const auto& item : offer->Items)
    if (item.Type() == economy::ECurrencyType::Coin) {
      coins = item.IntField();
      hasCoins = true;
      break;
    }
  tile.ShowGiftCoins(false);
  tile.SetCoins(_amountFormatter.Format(economy::ECurrencyType::Coin, coins));
  // The coins-only look needs coins to be the sole item. Coins with a decor make two items, so it
  // stays off even though the decor is later left out of the goods.
  tile.ShowSingleCoins(hasCoins && offer->Items.size() == 1);
  // The icon may arrive after the tile has been destroyed, so the callback holds a weak reference
  // and does nothing once the tile is gone. Capturing the tile directly would risk writing to a
  // dead object.
  _iconProvider.GetOfferIcon(offer->DisplayData.IconVariant, [view = tile.Owner().Weak(&tile)](const std::string& s) {
    if (auto* alive = view.Get()) alive->SetIcon(s);
  });
  if (IShopOfferEffectView* effect = _effectFactory.CreateEffect(SpecialOfferEffectName)) tile.SetEffect(effect);
  tile.SetDiscount(offer->DisplayData.Discount);
  std::vector<ShopItemTriple> goods;
  for (const auto& item : offer->Items) {
    const auto currency = item.Type();
    // Coins already have their own label, and decor and pets take no place among the goods. From
    // coins, a decor and one other currency, only the last reaches SetItems, which then picks the
    // one-place group if that currency has an icon.
    if (currency == economy::ECurrencyType::Coin || currency == economy::ECurrencyType::Decor ||
        currency == economy::ECurrencyType::Pet)
      continue;
    auto& behaviour = _behaviourProvider.GetBehaviour(currency);
    goods.emplace_back(currency, behaviour.GetFormattedData(item),
                       behaviour.CurrencyTimeType() == economy::ECurrencyTimeType::Unlimited);
  }
  tile.SetItems(_currencyIconProvider, goods);
  return tile;
}

// A product without a price is passed on as not buyable, together with whatever price text the
// model gives.
void ShopSpecialOfferCreateBehaviour::SetupPrice(IShopSpecialOfferView& tile, const SpecialOfferData& offer) {
  const PriceModel price = _iapController.GetPrice(offer.PriceID);
  tile.SetPrice(price.IsPriced(), price.PriceText());
}

ShopSpecialOffersContentViewController::ShopSpecialOffersContentViewController(
    IOfferBuyingController& buying, IShopOfferFactory& offerFactory, IIAPController& iapController,
    ISpecialOffersCurrentInfoProvider& currentInfo, ISpecialOffersSlotController& slots,
    contracts::ICommonAudioController& audioController, contracts::IShopAnalyticsHelper& shopAnalytics,
    std::string oldPriceLocale)
    : _buying(buying),
      _offerFactory(offerFactory),
      _iapController(iapController),
      _currentInfo(currentInfo),
      _slots(slots),
      _audioController(audioController),
      _shopAnalytics(shopAnalytics),
      _oldPriceLocale(std::move(oldPriceLocale)) {
  // The handler captures this object, so the subscription is kept as a member and dropped in
  // Dispose; the object must stay at one address while it is subscribed.
  _bought = _buying.OnSpecialOfferBought.Subscribe([this](const SpecialOfferData& offer) { UpdateBoughtOffer(offer); });
}

// Walks at most count offers, so an offer that yields no tile still uses up one of them. The
// caller's counter grows only for tiles really attached, and is added to, not reset, here.
void ShopSpecialOffersContentViewController::Place(IShopPanelView& rootPanel,
                                                   const std::vector<SpecialOfferData>& offers, std::size_t count,
                                                   std::int32_t& offersCount) {
  for (std::size_t i = 0; i < count && i < offers.size(); ++i) {
    const SpecialOfferData& offer = offers[i];
    // The factory returns the general offer interface. The cast gives null both for no tile and
    // for a tile of another kind, and either is skipped.
    auto* tile =
        dynamic_cast<ShopSpecialOfferView*>(_offerFactory.CreateOffer(EShopContentType::SpecialOffer, offer.OfferID));
    if (!tile) continue;
    rootPanel.AttachOffer(tile->Transform(), tile->OfferType(), false);
    Cached cached{tile->Owner().Weak(tile), OfferPurchaseModel{offer.OfferID, offer.PriceID}, {}};
    // The click handler takes its own copy of the purchase IDs. It must not refer to the cached
    // entry, which is moved into the vector below and moved again when the vector grows.
    const OfferPurchaseModel model = cached.model;
    cached.clicks +=
        tile->OnDisableButtonClick.Subscribe([this] { _audioController.PlaySound(contracts::ECommonAudio::TAP); });
    cached.clicks += tile->OnButtonClick.Subscribe([this, model](IShopOfferView&) {
      _audioController.PlaySound(contracts::ECommonAudio::TAP);
      // With no store product there is nothing to buy, so the click only makes its sound.
      if (!model.PriceID.empty()) _buying.TryBuySpecialOffer(model);
    });
    _cachedViews.push_back(std::move(cached));
    ++offersCount;
  }
}

void ShopSpecialOffersContentViewController::CreateContent(IShopPanelView& rootPanel, std::int32_t& offersCount,
                                                           std::int32_t slotIndex) {
  offersCount = 0;
  const auto offers = _currentInfo.GetOffersOrderedByDuration();
  // The first fill after a clear tells the shop's show event which offers it shows.
  if (_cachedViews.empty()) {
    std::vector<std::string> ids;
    for (const auto& offer : offers) ids.push_back(offer.OfferID);
    _shopAnalytics.SaveSpecialOffersId(&ids);
  }
  // With 5 slots in total, 3 already taken and 4 offers running, 5 - 3 = 2 tiles are placed. If
  // earlier kinds took more slots than there are, the negative result becomes 0, which also keeps
  // the cast to an unsigned count from wrapping.
  const std::int32_t free =
      std::clamp(_slots.GetTotalSlotCount() - slotIndex, 0, static_cast<std::int32_t>(offers.size()));
  Place(rootPanel, offers, static_cast<std::size_t>(free), offersCount);
}

void ShopSpecialOffersContentViewController::CreateExtendedContent(IShopPanelView& rootPanel, std::int32_t& offersCount,
                                                                   std::int32_t) {
  const auto offers = _currentInfo.GetOffersOrderedByDuration();
  std::int32_t placed = 0;
  Place(rootPanel, offers, offers.size(), placed);
  // The extended panel ignores slots: the number placed stays in a local, and the caller is told 0
  // however many tiles were added.
  offersCount = 0;
}

void ShopSpecialOffersContentViewController::UpdateContent() {
  // Both passes work from the same snapshot, so visibility and prices cannot disagree about which
  // offers run.
  const auto actual = _currentInfo.GetOffersOrderedByDuration();
  UpdateVisibility(actual);
  UpdatePrices(actual);
}

void ShopSpecialOffersContentViewController::UpdateVisibility(const std::vector<SpecialOfferData>& actual) {
  for (auto& cached : _cachedViews) {
    auto* tile = cached.tile.Get();
    // The scene may have destroyed the tile while its cache entry remains, so the weak reference
    // is resolved anew on each pass.
    if (!tile) continue;
    const auto running = std::find_if(actual.begin(), actual.end(), [&cached](const SpecialOfferData& o) {
      return o.OfferID == cached.model.OfferID;
    });
    // A bought offer no longer runs: its tile goes with the others that ended.
    tile->SetVisible(running != actual.end());
  }
}

void ShopSpecialOffersContentViewController::UpdatePrices(const std::vector<SpecialOfferData>& actual) {
  for (auto& cached : _cachedViews) {
    auto* tile = cached.tile.Get();
    if (!tile) continue;
    // The match is by store product, not by offer ID, so the first running offer with the same
    // product decides the discount and whether an old price is shown.
    const auto byPrice = std::find_if(actual.begin(), actual.end(), [&cached](const SpecialOfferData& o) {
      return o.PriceID == cached.model.PriceID;
    });
    if (byPrice != actual.end() && byPrice->DisplayData.ShowOldPrice <= 0) {
      tile->SetOldPrice(false, "");
      continue;
    }
    const PriceModel price = _iapController.GetPrice(cached.model.PriceID);
    // When no running offer sells this product, the old price is worked out with a discount of 0.
    // If the calculation yields no value, the sticker and its text are left as they were.
    const std::int32_t discount = byPrice == actual.end() ? 0 : byPrice->DisplayData.Discount;
    if (const auto old = OfferOldPrice(price, discount))
      tile->SetOldPrice(true, FormatOfferOldPrice(*old, price.IsoCode(), _oldPriceLocale));
  }
}

// Marks the tile at once when the purchase is reported. The tile is hidden only by the next
// UpdateContent that no longer finds the offer running.
void ShopSpecialOffersContentViewController::UpdateBoughtOffer(const SpecialOfferData& offer) {
  for (auto& cached : _cachedViews)
    if (cached.model.OfferID == offer.OfferID)
      if (auto* tile = cached.tile.Get()) tile->ShowBoughtButton();
}

void ShopSpecialOffersContentViewController::Clear() {
  for (auto& cached : _cachedViews) {
    // Clicks are disconnected before the tile is destroyed, so no handler is left on a tile that
    // is going away. Emptying the cache also makes the next CreateContent report the offer IDs
    // again.
    cached.clicks.Clear();
    if (auto* tile = cached.tile.Get()) tile->Owner().Destroy();
  }
  _cachedViews.clear();
}

// Cuts every callback that captures this object but leaves the tiles and the cache in place;
// removing the tiles is the work of Clear.
void ShopSpecialOffersContentViewController::Dispose() {
  _bought.Reset();
  for (auto& cached : _cachedViews) cached.clicks.Clear();
}

void RegisterShopSpecialOfferComponents(engine::TemplateLibrary& library) {
  // Makes repeated registration harmless: the second call returns before it touches the library.
  if (library.HasComponentType("ShopSpecialOfferView")) return;
  library.RegisterComponent("ShopSpecialOfferView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ShopSpecialOfferView>();
                            });
}

}  // namespace shop
