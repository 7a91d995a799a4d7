// A special offer's window, the alert asked when it closes, and the side panel's icons.
//
// Sections:
//   texts and prices  lookups that survive a template's wrapping panels; the old price
//   window view       the window's children: coins, goods, price, discount, countdown
//   previews          telling the scene's notifiers which content the offer holds
//   visuals           the blueprint each offer kind opens; a bad entry is skipped
//   builder           an offer's data written into its view
//   window            opening, the countdown, buying and closing
//   closing alert     a block-close offer's alert: yes releases the offer, no stays
//   side panel        the offer's icon with its time left

#include "shop/special_offers/special_offer_window.h"

#include <unicode/locid.h>
#include <unicode/ucurr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "meta/collectibles/unique_content.h"
#include "shop/catalogue/store.h"
#include "startup/builtin_atlased_sprites.h"
#include "startup/content/library/atlased_sprites.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/background/background_touch.h"
#include "ui/windows/template_view.h"

namespace shop {

// ---- texts and prices ----

namespace {

// The first element named as the path's head anywhere below `root`, then the rest of
// the path below it: a template may wrap its elements in panels as it likes.
engine::GameObject* OfferChild(engine::GameObject& root, std::string_view path) {
  // Without a slash, substr(0, npos) is the whole path, so a plain name such as "CoinsText" is a
  // head with nothing to follow. "ButtonBuy/PriceText" looks for ButtonBuy at any depth and then
  // resolves PriceText from there.
  const auto slash = path.find('/');
  engine::GameObject* head = root.FindDeep(path.substr(0, slash));
  // The npos test has to come before the last line: npos + 1 wraps to 0, and the whole path would
  // then be looked up again below the head.
  if (!head || slash == std::string_view::npos) return head;
  return head->Find(path.substr(slash + 1));
}

// Null stands both for a missing element and for one without a UiText; SetOfferText and TextOf
// accept it, so a template may leave such texts out.
engine::UiText* OfferText(engine::GameObject& root, std::string_view path) {
  engine::GameObject* child = OfferChild(root, path);
  return child ? child->GetComponent<engine::UiText>() : nullptr;
}

void SetOfferText(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

std::string TextOf(const engine::UiText* text) { return text ? text->Text() : std::string(); }

// A locale whose region pays in `isoCode` (its currency format shows the symbol), found
// once per code.
std::string GetCurrencySymbolFromAbbreviation(const std::string& isoCode, const std::string& fallback) {
  // Shared by the whole process, so the walk through the ICU locales below happens once per code.
  // A code that no locale matches is remembered with the fallback of its first call.
  static std::map<std::string, std::string> known;
  if (const auto it = known.find(isoCode); it != known.end()) return it->second;
  std::string found = fallback;
  std::int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  for (std::int32_t i = 0; i < count; ++i) {
    // A locale without a region names no currency by itself: "en" is passed over, while "en_US"
    // can answer for USD.
    if (locales[i].getCountry()[0] == '\0') continue;
    UErrorCode status = U_ZERO_ERROR;
    // Room for the three letters of an ISO 4217 code and the terminator. Those letters are ASCII,
    // so narrowing each UChar below loses nothing.
    UChar code[4] = {};
    ucurr_forLocale(locales[i].getName(), code, 4, &status);
    if (U_FAILURE(status)) continue;
    char ascii[4] = {static_cast<char>(code[0]), static_cast<char>(code[1]), static_cast<char>(code[2]), 0};
    if (isoCode == ascii) {
      // What is kept is the locale's name, not a symbol; FormatCurrency takes it as the locale to
      // format in. The first match in ICU's order wins, so a currency shared by several regions,
      // such as EUR, gets whichever of them is listed first.
      found = locales[i].getName();
      break;
    }
  }
  known[isoCode] = found;
  return found;
}

}  // namespace

// Works the price before the discount back from the store's present price. No value means that
// nothing can be shown: the product has no currency code or no price yet, or the discount leaves
// nothing to divide by.
std::optional<float> OfferOldPrice(const PriceModel& price, std::int32_t discount) {
  if (price.IsoCode().empty() || !price.IsPriced()) return std::nullopt;
  // A discount of 100 or more implies no price before it: no old price is shown.
  if (discount >= 100) return std::nullopt;
  const float value = static_cast<float>(price.PriceValue());
  // The divisor is 1 - discount / 100, which the check above keeps over zero. 4.99 at 50 percent
  // gives 4.99 / 0.5 = 9.98, rounded up to 10, then 9.9 after the step below; 299 RUB at 40
  // percent gives 498.33, rounded up to 499, and stays there.
  float old = std::ceil(value / (static_cast<float>(discount) / -100.0f + 1.0f));
  if (price.IsoCode() != "RUB") old -= 0.1f;
  return old;
}

// Without a currency code the number stands alone with two decimals, so 9.9 becomes "9.90".
// Otherwise the locale found for the code decides the layout, and fallbackLocale is used when no
// locale pays in it.
std::string FormatOfferOldPrice(float value, const std::string& isoCode, const std::string& fallbackLocale) {
  if (isoCode.empty()) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(value));
    return digits;
  }
  return FormatCurrency(static_cast<double>(value), isoCode,
                        GetCurrencySymbolFromAbbreviation(isoCode, fallbackLocale));
}

// ---- window view ----

void SpecialOfferWindowView::BindView(std::string_view templateName) {
  // Elements bound through the engine's Bind helpers come back as references and are used later
  // without a check, so a template must have them. Those looked up with OfferChild or OfferText
  // may be null, and their uses test for that.
  auto& root = Owner();
  auto& close = engine::BindChildComponent<engine::Button>(root, "ButtonClose", templateName);
  auto& buy = engine::BindChildComponent<engine::Button>(root, "ButtonBuy", templateName);
  auto& disabled = engine::BindChildComponent<engine::Button>(root, "ButtonDisabled", templateName);
  // The handlers capture this view, so the subscriptions are held in _buttons and dropped in
  // OnDestroy. The buttons merely pass their clicks on as the view's own events; what a click does
  // is decided by SpecialOfferWindow.
  _buttons += close.OnClick.Subscribe([this] { OnBack.Raise(); });
  _buttons += buy.OnClick.Subscribe([this] { OnBuy.Raise(); });
  _buttons += disabled.OnClick.Subscribe([this] { OnDisabledClick.Raise(); });
  // SetPrice switches these two panels without a null check, so both must be set before the call
  // near the end of this method.
  _activeButtonBuyPanel = &buy.Owner();
  _disabledButtonBuyPanel = &disabled.Owner();
  _priceText = OfferText(root, "ButtonBuy/PriceText");
  _disabledButtonText = OfferText(root, "ButtonDisabled/Text");
  _coinsText = OfferText(root, "CoinsText");
  _timerText = OfferText(root, "TimerText");
  _discount = OfferChild(root, "Discount");
  _discountText = OfferText(root, "Discount/Text");
  _oldPricePanel = OfferChild(root, "OldPrice");
  _oldPriceText = OfferText(root, "OldPrice/Text");
  _petText = OfferText(root, "PetText");
  _previewButton = OfferChild(root, "ButtonPreview");
  if (auto* icon = OfferChild(root, "PetStage/PetIcon")) _petIcon = icon->GetComponent<engine::UiImage>();
  // The preview button is optional: a template without one simply does not raise OnPreview.
  if (auto* preview = _previewButton ? _previewButton->GetComponent<engine::Button>() : nullptr)
    _buttons += preview->OnClick.Subscribe([this] { OnPreview.Raise(); });
  _emptyItems = &engine::BindChild(root, "EmptyItems", templateName);
  root.GetComponentsInChildren(_titles);
  // A template with no title at all is refused while binding, before a player could see a window
  // without a heading.
  if (_titles.empty())
    throw engine::TemplateError(std::string(templateName), root.Name(),
                                "template '" + std::string(templateName) + "': no SpecialOfferWindowTitleView");
  auto& groups = engine::BindChild(root, "ItemGroups", templateName);
  // Direct children of ItemGroups are looked at; one without a group component, such as a
  // decoration, is passed over.
  for (const auto& child : groups.Children())
    if (auto* group = child->GetComponent<SpecialOfferItemGroupView>()) {
      group->BindView(templateName);
      _itemGroups.push_back(group);
    }
  // The view starts hidden with the disabled button showing, so nothing can be bought through it
  // until the builder has supplied a price.
  SetPrice(false, "");
  HideQuick();
}

void SpecialOfferWindowView::Update(float) {
  // The formatter and the clock arrive with SetTimer, and the timer text may be absent from the
  // template; frames before that, or without the text, do nothing.
  if (!_timerText || !_timeFormatter || !_dateTimeProvider) return;
  // The remaining time is taken afresh from a fixed finish moment instead of being counted down,
  // so skipped or slow frames add no drift.
  const double seconds = (_finishDateTime - _dateTimeProvider->GetCurrentTime()).TotalSeconds();
  _timerText->SetText(_timeFormatter->GetColonFormattedTime(seconds, app::ETimeFormat::HMS, false));
}

void SpecialOfferWindowView::OnDestroy() {
  _buttons.Clear();
  OnBack.Clear();
  OnBuy.Clear();
  OnPreview.Clear();
  OnDisabledClick.Clear();
}

// Both buttons get the text because either may be the visible one; exactly one panel is active
// afterwards, the buying one when canBuy is true.
void SpecialOfferWindowView::SetPrice(bool canBuy, const std::string& localizedPrice) {
  SetOfferText(_priceText, localizedPrice);
  SetOfferText(_disabledButtonText, localizedPrice);
  _activeButtonBuyPanel->SetActive(canBuy);
  _disabledButtonBuyPanel->SetActive(!canBuy);
}

void SpecialOfferWindowView::SetOldPrice(bool isVisible, const std::string& text) {
  engine::SetActiveIfPresent(_oldPricePanel, isVisible);
  SetOfferText(_oldPriceText, text);
}

void SpecialOfferWindowView::SetDiscount(std::int32_t amount) {
  // The amount is given as a positive percentage and the sign is added here: 25 becomes "-25%".
  SetOfferText(_discountText, "-" + std::to_string(amount) + "%");
}

void SpecialOfferWindowView::SetCoins(std::int32_t amount) { SetOfferText(_coinsText, std::to_string(amount)); }

void SpecialOfferWindowView::SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                                      const std::vector<ShopItemTriple>& itemsData) {
  // Goods whose currency type has no icon take up no place and are not counted. Three goods of
  // which one lacks an icon give placed = 2.
  const auto placed =
      static_cast<std::size_t>(std::count_if(itemsData.begin(), itemsData.end(), [](const ShopItemTriple& triple) {
        return SpecialOfferItemGroupView::IsCurrencyHasIcon(std::get<0>(triple));
      }));
  for (auto* group : _itemGroups) {
    // A group shows when its capacity equals the count exactly; no nearest size is chosen. With
    // placed = 2 the group for two appears and the one for three stays hidden, so a template needs
    // a group for every count it is to show.
    group->SetVisible(group->GetMaxDisplayAmount() == placed);
    group->SetItems(currencyIconProvider, itemsData);
  }
  _emptyItems->SetActive(placed == 0);
}

void SpecialOfferWindowView::SetPetName(const std::string& name) { SetOfferText(_petText, name); }
// An empty path leaves the picture that the template came with.
void SpecialOfferWindowView::SetPetPicture(const std::string& sprite) {
  if (_petIcon && !sprite.empty()) _petIcon->SetSprite(sprite);
}

void SpecialOfferWindowView::SetTimer(engine::DateTime finishDateTime, app::ITimeFormatter& timeFormatter,
                                      app::IDateTimeProvider& dateTimeProvider) {
  // The two services are kept as pointers and read on later frames, so they must outlive the view.
  // The Update at the end writes the time at once, so the template's own text is not seen first.
  _finishDateTime = finishDateTime;
  _timeFormatter = &timeFormatter;
  _dateTimeProvider = &dateTimeProvider;
  Update(0.0f);
}

// An unknown language leaves the titles as they are. A known one turns on the titles made for it
// and turns off the rest, so a language without a title of its own shows none.
void SpecialOfferWindowView::ShowTitles(const std::string& language) {
  const auto id = contracts::ParseLanguageId(language);
  if (!id) return;
  for (auto* title : _titles) title->SetVisible(title->TargetLanguage() == *id);
}

std::string SpecialOfferWindowView::PriceText() const { return TextOf(_priceText); }
std::string SpecialOfferWindowView::OldPriceText() const { return TextOf(_oldPriceText); }
// A template without the panel counts as not showing an old price.
bool SpecialOfferWindowView::IsOldPriceShown() const { return _oldPricePanel && _oldPricePanel->ActiveSelf(); }
std::string SpecialOfferWindowView::DiscountText() const { return TextOf(_discountText); }
std::string SpecialOfferWindowView::CoinsText() const { return TextOf(_coinsText); }
std::string SpecialOfferWindowView::TimerText() const { return TextOf(_timerText); }
bool SpecialOfferWindowView::IsBuyEnabled() const { return _activeButtonBuyPanel->ActiveSelf(); }
std::string SpecialOfferWindowView::PetNameText() const { return TextOf(_petText); }

// ---- previews ----

void SpecialOfferContentPreviewNotifier::TryNotify(const SpecialOfferData& offerData,
                                                   const std::function<void()>& callback) {
  // The first line that is a content currency decides what is previewed; later ones are not
  // announced.
  const auto item = std::find_if(offerData.Items.begin(), offerData.Items.end(),
                                 [](const economy::CurrencyItemData& line) { return IsContentCurrency(line.Type()); });
  // The callback is dropped unrun when there is nothing to preview or nobody listens, so a caller
  // must not rely on it to finish something it has begun. The offer window therefore does its
  // closing and reopening around a preview elsewhere, and merely uses the callback to come back.
  if (item == offerData.Items.end() || !OnContentPreview.HasSubscribers()) return;
  OnContentPreview.Raise(item->StringField(), "Offer", offerData.OfferID, callback);
}

// ---- visuals ----

namespace {

// One entry of the blueprint list: a blueprint kind and the template it opens.
struct SpecialOfferBlueprintData {
  ESpecialOfferBlueprintType BlueprintType = ESpecialOfferBlueprintType::DefaultBlue;
  std::string Blueprint;
};
using BlueprintTable = std::map<ESpecialOfferBlueprintType, std::string>;

// The blueprints are written as a list of entries. Under the saved records' rules an entry
// that does not read is logged and skipped and the rest kept, as the window must still open.
const codec::Custom<BlueprintTable>& BlueprintVariantsKind() {
  // Made with new and not deleted, as are the other codecs here, so that it stays usable while
  // other static objects are destroyed at exit.
  static const auto& variant =
      *new auto(codec::Record<SpecialOfferBlueprintData>(codec::Rules::Saved)
                    .Field("BlueprintType", &SpecialOfferBlueprintData::BlueprintType, {}, codec::Presence::Required)
                    .Field("Blueprint", &SpecialOfferBlueprintData::Blueprint, {}, codec::Presence::Required));
  static const auto& kind = *new codec::Custom<BlueprintTable>{
      [](const codec::json& value, BlueprintTable& out, const codec::Context& context) -> engine::Result<void> {
        if (!value.is_array()) return codec::Fail("is not a list");
        std::vector<SpecialOfferBlueprintData> list;
        if (auto read = codec::ListOf<SpecialOfferBlueprintData>(variant).Read(value, list, context); !read)
          return read;
        // Cleared after the list has been read, so a value that is not a list leaves the table
        // untouched. A list that reads replaces the whole table, including the preset DefaultBlue
        // entry.
        out.clear();
        // When two entries name the same kind, the later one wins.
        for (auto& entry : list) out[entry.BlueprintType] = std::move(entry.Blueprint);
        return {};
      },
      [](const BlueprintTable& variants) {
        codec::ordered_json list = codec::ordered_json::array();
        // Entries are written in the order of the enum's values, which may differ from the order
        // they were read in.
        for (const auto& [type, blueprint] : variants) list.push_back(variant.Write({type, blueprint}));
        return list;
      }};
  return kind;
}

const codec::Record<SpecialOfferVisualDatabaseAsset>& SpecialOfferVisualsCodec() {
  using A = SpecialOfferVisualDatabaseAsset;
  static const auto& codec = *new auto(
      codec::Record<A>(codec::Rules::Saved)
          .Field("BlueprintVariants", &A::BlueprintVariants, BlueprintVariantsKind())
          .Field("IconVariant", &A::IconVariant,
                 codec::ListOf<contracts::AssetReferenceAtlasedSprite>(contracts::AtlasedSpriteReferenceCodec()))
          .Field("IconTemplate", &A::IconTemplate));
  return codec;
}

}  // namespace

SpecialOfferVisualDatabaseAsset LoadSpecialOfferVisuals(const std::string& path) {
  SpecialOfferVisualDatabaseAsset asset;
  // Set before the file is touched, so a missing or malformed file still leaves a window for
  // DefaultBlue offers. The other kinds then have no template, and GetBlueprintVariant answers
  // null for them.
  asset.BlueprintVariants[ESpecialOfferBlueprintType::DefaultBlue] = "ui/special_offers/special_offer_window";
  auto text = engine::ReadTextFile(path);
  if (!text) {
    engine::Log::Error("SpecialOfferVisualDatabaseAsset: " + text.Error().Text());
    return asset;
  }
  const auto root = codec::ParseObject(*text);
  if (!root) {
    engine::Log::Error("SpecialOfferVisualDatabaseAsset: " + path + " is no JSON object; the defaults hold");
    return asset;
  }
  // A bad member keeps its default and a bad blueprint entry is skipped: the window still
  // opens with what reads.
  const codec::ReadingRecord reading("SpecialOfferVisualDatabaseAsset: " + path);
  SpecialOfferVisualsCodec().ReadEachMember(*root, asset, [&path](const engine::LoadError& error) {
    engine::Log::Error("SpecialOfferVisualDatabaseAsset: " + path + ": " + error.field + ": " + error.reason +
                       "; the default holds");
  });
  return asset;
}

// The pointer leads into the visuals' own table, so it holds only as long as that entry does. Null
// means that the kind has no template.
const std::string* SpecialOfferVisualDataProvider::GetBlueprintVariant(ESpecialOfferBlueprintType type) const {
  const auto it = _visuals.BlueprintVariants.find(type);
  return it == _visuals.BlueprintVariants.end() ? nullptr : &it->second;
}

void SpecialOfferVisualDataProvider::GetIconVariant(const std::string& variantName,
                                                    std::function<void(const std::string& sprite)> onCallback) {
  const auto entry = std::find_if(
      _visuals.IconVariant.begin(), _visuals.IconVariant.end(),
      [&variantName](const contracts::AssetReferenceAtlasedSprite& icon) { return icon.SpriteName == variantName; });
  // An unknown name is answered with the default sprite before this method returns, so a caller
  // must be ready for the callback during the call as well as after it.
  if (entry == _visuals.IconVariant.end()) {
    onCallback(startup::FetchablesAtlasedController::DefaultSprite);
    return;
  }
  _loads.Load(*entry, std::move(onCallback));
}

void SpecialOfferVisualDataProvider::Dispose() { _loads.Release(); }

// Measured from the moment the offer was last shown. A Duration of 24 at 3600 seconds per unit is
// 86400 seconds; shown 3600 seconds ago, it has 82800 left. The result is not held at zero: it
// goes negative once the time has run out, so callers compare with <= 0.
double OfferSecondsLeft(const SpecialOfferData& offer, const ISpecialOffersDataProvider& dataProvider,
                        const ISpecialOffersStateStorage& stateStorage, engine::DateTime now) {
  // The sums are made in float, which holds whole seconds exactly up to 16,777,216, about 194
  // days.
  const float whole = static_cast<float>(offer.Duration) * static_cast<float>(dataProvider.SecondsPerTimeUnit());
  const float passed = static_cast<float>((now - stateStorage.GetLastTimeOfferShown(offer.OfferID)).TotalSeconds());
  return static_cast<double>(whole - passed);
}

// ---- builder ----

SpecialOfferWindowView& SpecialOfferWindowViewFactory::Create(const std::string& blueprint) {
  return ui::InstantiateTemplateView<SpecialOfferWindowView>(_templates, blueprint, _root);
}

// The services are kept by reference and must outlive the builder. Localization and the pets
// database may be null: titles then stay as the template has them, and no pet is named.
SpecialOfferWindowViewBuilder::SpecialOfferWindowViewBuilder(
    SpecialOfferWindowViewFactory& viewFactory, ISpecialOfferVisualDataProvider& visuals, IIAPController& iapController,
    ISpecialOffersDataProvider& dataProvider, ISpecialOffersStateStorage& stateStorage,
    app::IDateTimeProvider& dateTimeProvider, app::ITimeFormatter& timeFormatter,
    economy::ICurrencyIconProvider& currencyIconProvider, economy::ICurrencyBehaviourModelProvider& behaviourProvider,
    std::string oldPriceLocale, contracts::ILocalization* localization, const meta::IPetsDatabase* petsDatabase)
    : _viewFactory(viewFactory),
      _visuals(visuals),
      _iapController(iapController),
      _dataProvider(dataProvider),
      _stateStorage(stateStorage),
      _dateTimeProvider(dateTimeProvider),
      _timeFormatter(timeFormatter),
      _currencyIconProvider(currencyIconProvider),
      _behaviourProvider(behaviourProvider),
      _oldPriceLocale(std::move(oldPriceLocale)),
      _localization(localization),
      _petsDatabase(petsDatabase) {}

// Creates a new view at every call and fills it in full; reusing a view is up to
// SpecialOfferWindow. Null means that the blueprint has no template, and nothing has been created
// by then.
SpecialOfferWindowView* SpecialOfferWindowViewBuilder::Build(const SpecialOfferData& offer) {
  const std::string* blueprint = _visuals.GetBlueprintVariant(offer.DisplayData.BlueprintType);
  if (!blueprint) {
    engine::Log::Error("SpecialOfferWindowViewBuilder: no window template for blueprint " +
                       std::to_string(static_cast<int>(offer.DisplayData.BlueprintType)) + " of '" + offer.OfferID +
                       "'");
    return nullptr;
  }
  auto& view = _viewFactory.Create(*blueprint);
  ShowTitles(view);
  // The first coin line gives the amount; an offer without one shows 0.
  std::int32_t coins = 0;
  for (const auto& item : offer.Items)
    if (item.Type() == economy::ECurrencyType::Coin) {
      coins = item.IntField();
      break;
    }
  view.SetCoins(coins);
  std::vector<ShopItemTriple> goods;
  for (const auto& item : offer.Items) {
    // Coins have their own text in the window, so they take no place among the goods and do not
    // affect which item group fits.
    if (item.Type() == economy::ECurrencyType::Coin) continue;
    auto& behaviour = _behaviourProvider.GetBehaviour(item.Type());
    goods.emplace_back(item.Type(), behaviour.GetFormattedData(item),
                       behaviour.CurrencyTimeType() == economy::ECurrencyTimeType::Unlimited);
  }
  view.SetItems(_currencyIconProvider, goods);
  // One reading of the clock serves both the time left and the finish moment, so it cancels out
  // and leaves the start plus the duration. At 10:00 with 82800 seconds left the finish is 09:00
  // the next day.
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  view.SetTimer(now.AddSeconds(OfferSecondsLeft(offer, _dataProvider, _stateStorage, now)), _timeFormatter,
                _dateTimeProvider);
  view.SetPrice(false, "");
  // Hidden until shown: the old price needs both a ShowOldPrice of at least 1 and a value from
  // OfferOldPrice.
  view.SetOldPrice(false, "");
  const PriceModel price = _iapController.GetPrice(offer.PriceID);
  // A product whose price is not known yet gets the disabled button, still carrying whatever text
  // the price model has.
  view.SetPrice(price.IsPriced(), price.PriceText());
  if (offer.DisplayData.ShowOldPrice >= 1)
    if (const auto old = OfferOldPrice(price, offer.DisplayData.Discount))
      view.SetOldPrice(true, FormatOfferOldPrice(*old, price.IsoCode(), _oldPriceLocale));
  view.SetDiscount(offer.DisplayData.Discount);
  // A pet offer names its pet; the last pet of the offer wins.
  if (offer.DisplayData.BlueprintType == ESpecialOfferBlueprintType::Pet && _localization && _petsDatabase)
    for (const auto& item : offer.Items) {
      // A pet line with an amount of zero or less grants nothing, so it names no pet either.
      if (item.Type() != economy::ECurrencyType::Pet || item.IntField() <= 0) continue;
      if (const auto* pet = _petsDatabase->GetPetData(item.StringField())) {
        view.SetPetName(_localization->Get(pet->LocalizationUI));
        // The pets' pictures are in built-in atlases.
        view.SetPetPicture(startup::BuiltinAtlasedSpritesController::SpritePath(pet->BattlePassIcon));
      } else {
        // An unknown pet costs the window its name and picture, not its opening: the offer is
        // still built and shown.
        engine::Log::Warning("SpecialOfferWindowViewBuilder: '" + offer.OfferID + "' offers the unknown pet '" +
                             item.StringField() + "'");
      }
    }
  return &view;
}

// Called by Build and again whenever a kept view is reopened, as the language may have changed in
// between.
void SpecialOfferWindowViewBuilder::ShowTitles(SpecialOfferWindowView& view) const {
  if (_localization) view.ShowTitles(_localization->CurrentLanguage());
}

// ---- window ----

SpecialOfferWindow::SpecialOfferWindow(
    ISpecialOfferWindowViewBuilder& builder, contracts::ICommonAudioController& audio, ui::IUiController& uiController,
    ISpecialOffersDataProvider& dataProvider, app::IDateTimeProvider& dateTimeProvider,
    ISpecialOffersStateStorage& stateStorage, ISpecialOffersCurrentInfoProvider& currentInfo,
    ISpecialOfferAlertWindowController& alert, app::IFiberManager& fiberManager,
    ISpecialOfferContentPreviewNotifier& previewNotifier, ui::IBackgroundTouch* backgroundTouch)
    : _builder(builder),
      _audio(audio),
      _uiController(uiController),
      _dataProvider(dataProvider),
      _dateTimeProvider(dateTimeProvider),
      _stateStorage(stateStorage),
      _currentInfo(currentInfo),
      _fiberManager(fiberManager),
      _previewNotifier(previewNotifier),
      _backgroundTouch(backgroundTouch) {
  // Held apart from _viewEvents, which OnBeforeClose clears: the alert's answers must be heard for
  // as long as this object lives, whether or not the window is open just then.
  _alertAnswers += alert.OnClickYesButton.Subscribe([this] { OnAlertYes(); });
  _alertAnswers += alert.OnClickNoButton.Subscribe([this] { OnAlertButtonNo.Raise(_currentOffer); });
}

// The release is stored before the event is raised, so listeners that look at the stored offer
// find it already released. An offer no longer in storage has nothing to release, but the event
// and the way back still follow.
void SpecialOfferWindow::OnAlertYes() {
  if (_currentInfo.IsBlockCloseOffer(_currentOffer.OfferType))
    if (SpecialOfferData* running = _stateStorage.FindStoredOffer(_currentOffer.OfferID)) {
      running->IsBlockClose = false;
      _stateStorage.SaveChanged();
    }
  OnAlertButtonYes.Raise(_currentOffer);
  // Going back has to wait: the alert raises its yes while it is still the current window and
  // leaves the stack just after.
  BackWhenSettled();
}

void SpecialOfferWindow::CloseWindow(const SpecialOfferData&) { Back(); }

// Once the alert has gone and this window is in front again, with no switch running.
// Only for the opening it was asked in: when the stack settles on another window instead
// (the alert's yes goes back to the bottom one), or this window opens anew meanwhile,
// there is nothing left to close, and going back would close what the player opened next.
void SpecialOfferWindow::BackWhenSettled() {
  // The fiber holds a weak reference to _alive, which Dispose resets, so it ends without touching
  // a window that is gone. It also carries the number of the opening it belongs to: asked for in
  // opening 3, it ends if OnBeforeOpen has made that 4 in the meantime.
  _fiberManager.StartOnNextFrame([this, alive = std::weak_ptr<bool>(_alive), opening = _openings] {
    if (alive.expired() || opening != _openings) return;
    const ui::EWindowType current = _uiController.Current();
    if (_uiController.IsWindowSwitching() || current == ui::EWindowType::SpecialOfferAlert) {
      // Still switching, or the alert is still in front: look again on the next frame. The new
      // fiber reads _openings anew, which the check above has just found unchanged.
      BackWhenSettled();
      return;
    }
    if (current != ui::EWindowType::SpecialOffer) return;
    Back();
  });
}

// Keeps a copy, which the next opening builds its view from. The button handlers read the same
// copy when they fire, so setting an offer while the window is open changes what buying and
// closing act on at once.
void SpecialOfferWindow::SetOffer(const SpecialOfferData& offer) { _currentOffer = offer; }

void SpecialOfferWindow::OnBeforeOpen() {
  // Ends any wait in BackWhenSettled that was begun in an earlier opening.
  ++_openings;
  SpecialOfferWindowView* view = nullptr;
  // A view belongs to one run of an offer: its id and the moment that run was shown. The same
  // offer started again has other ticks and gets a new view, since the finish time is fixed when a
  // view is built.
  const auto run =
      std::make_pair(_currentOffer.OfferID, _stateStorage.GetLastTimeOfferShown(_currentOffer.OfferID).Ticks());
  // The views are held weakly, so one destroyed in the meantime gives null here and is built again
  // under the same key.
  if (const auto it = _createdViews.find(run); it != _createdViews.end()) view = it->second.Get();
  if (!view) {
    view = _builder.Build(_currentOffer);
    if (view) _createdViews[run] = view->Owner().Weak(view);
  } else {
    // A kept view gets its titles renewed and nothing else: price, goods and finish time stay as
    // they were built.
    _builder.ShowTitles(*view);
  }
  // Null after a failed build; OnAfterOpen then skips the view's events but still listens for
  // background taps and reports the showing.
  _currentView = view;
  if (view) SetView(*view);
}

// Subscribes at every opening, and OnBeforeClose must clear it all again: views are reused, so a
// subscription left over would make one tap on the buy button raise OnTryBuyOffer twice.
void SpecialOfferWindow::OnAfterOpen() {
  if (_currentView) {
    _viewEvents += _currentView->OnBuy.Subscribe([this] {
      _audio.PlaySound(contracts::ECommonAudio::TAP);
      OnTryBuyOffer.Raise(_currentOffer);
    });
    _viewEvents += _currentView->OnBack.Subscribe([this] { OnClickClose(); });
    _viewEvents += _currentView->OnPreview.Subscribe([this] { OnClickPreview(); });
    // The disabled button makes the tap sound and starts no purchase.
    _viewEvents += _currentView->OnDisabledClick.Subscribe([this] { _audio.PlaySound(contracts::ECommonAudio::TAP); });
  }
  // A tap beside the window closes it as its close button does.
  if (_backgroundTouch) _viewEvents += _backgroundTouch->OnBackgroundClick.Subscribe([this] { OnClickClose(); });
  OnShowOffer.Raise(_currentOffer, _placement);
}

void SpecialOfferWindow::OnBeforeClose() { _viewEvents.Clear(); }

// Offer and placement are copied at the tap, because SetOffer may put another offer in their place
// before the preview ends.
void SpecialOfferWindow::OnClickPreview() {
  // The preview plays in the cutscene window; this window comes back for the same offer.
  _previewNotifier.TryNotify(
      _currentOffer, [this, alive = std::weak_ptr<bool>(_alive), offer = _currentOffer, placement = _placement] {
        if (!alive.expired()) BackFromPreview(offer, placement);
      });
}

void SpecialOfferWindow::BackFromPreview(const SpecialOfferData& offer, const std::string& placement) {
  // An offer whose time ran out during the preview comes back too: it still sells in full.
  const ui::EWindowType current = _uiController.Current();
  const bool switching = _uiController.IsWindowSwitching();
  if (!switching && current == ui::EWindowType::SpecialOffer) return;  // an offer is shown already
  // The stack refuses an opening while it switches, and a window the start-up queue opened
  // over the preview stands on top: the window waits for the main window, as the
  // scheduler's own openings do, instead of being lost.
  if (switching || current != ui::EWindowType::MainWindow) {
    // Looks again on the next frame with the same copies, for as long as another window is in
    // front; the weak reference ends the wait once the window has been disposed of.
    _fiberManager.StartOnNextFrame([this, alive = std::weak_ptr<bool>(_alive), offer, placement] {
      if (!alive.expired()) BackFromPreview(offer, placement);
    });
    return;
  }
  // Put back before the opening, since OnBeforeOpen builds from _currentOffer and OnAfterOpen
  // reports _placement.
  _currentOffer = offer;
  _placement = placement;
  _uiController.OpenSingle(ui::EWindowType::SpecialOffer);
}

// The close button and a tap on the background both end here. A block-close offer is released when
// its time is up: with 10 seconds left the window closes and the flag stays, at 0 or below the
// flag is cleared and stored.
void SpecialOfferWindow::OnClickClose() {
  const double left = OfferSecondsLeft(_currentOffer, _dataProvider, _stateStorage, _dateTimeProvider.GetCurrentTime());
  if (left <= 0.0 && _currentInfo.IsBlockCloseOffer(_currentOffer.OfferType))
    if (SpecialOfferData* running = _stateStorage.FindStoredOffer(_currentOffer.OfferID)) {
      running->IsBlockClose = false;
      // Saved at once: a block-close offer released by the player stays released.
      _stateStorage.SaveChanged();
    }
  Back();
}

void SpecialOfferWindow::Dispose() {
  _viewEvents.Clear();
  _alertAnswers.Clear();
  // Fibers still waiting for the next frame see this and do nothing.
  _alive.reset();
  OnTryBuyOffer.Clear();
  OnShowOffer.Clear();
  OnShowWindowAlert.Clear();
  OnAlertButtonNo.Clear();
  OnAlertButtonYes.Clear();
}

// ---- closing alert ----

void SpecialOfferAlertWindowView::BindView(std::string_view templateName) {
  auto& yes = engine::BindChildComponent<engine::Button>(Owner(), "ButtonYes", templateName);
  auto& no = engine::BindChildComponent<engine::Button>(Owner(), "ButtonNo", templateName);
  _buttons += yes.OnClick.Subscribe([this] { OnClickYesButton.Raise(); });
  _buttons += no.OnClick.Subscribe([this] { OnClickNoButton.Raise(); });
  HideQuick();
}

void SpecialOfferAlertWindowView::OnDestroy() {
  _buttons.Clear();
  OnClickYesButton.Clear();
  OnClickNoButton.Clear();
}

void SpecialOfferAlertWindowController::OnBeforeOpen() {
  auto& view = _view.Get();
  SetView(view);
  // Listened to once, from the view's first making.
  if (_answers.Size() == 0) {
    // The view is reused between openings, so subscribing again each time would answer one tap
    // twice. _answers being empty is what marks the first opening.
    _answers += view.OnClickYesButton.Subscribe([this] {
      _audio.PlaySound(contracts::ECommonAudio::TAP);
      // Raised before going back, so the offer window handles the yes while the alert is still in
      // front; that is why it waits for the stack to settle before closing itself.
      OnClickYesButton.Raise();
      _uiController.BackFull();
    });
    _answers += view.OnClickNoButton.Subscribe([this] {
      _audio.PlaySound(contracts::ECommonAudio::TAP);
      OnClickNoButton.Raise();
      // No goes back a single step, whereas yes unwinds the stack with BackFull.
      _uiController.BackOnce();
    });
  }
}

void SpecialOfferAlertWindowController::Dispose() {
  _answers.Clear();
  OnClickYesButton.Clear();
  OnClickNoButton.Clear();
}

// ---- side panel ----

void SpecialOfferIconView::BindView(std::string_view templateName) {
  _icon = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  _button = Owner().GetComponent<engine::Button>();
  // Clicks and LockInput both go through the button on the root, and LockInput uses it without a
  // check, so a template without one is refused here.
  if (!_button)
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the root lacks its Button");
  _click = _button->OnClick.Subscribe([this] { OnClick.Raise(*this); });
  // Optional: without the animation, SetVisible switches the object on and off directly and
  // TryForceShow does nothing.
  _animation = Owner().GetComponent<ui::FadingStateAnimation>();
}

void SpecialOfferIconView::SetVisible(bool isVisible) {
  if (_animation)
    _animation->SetState(isVisible, 1.0f);
  else
    Owner().SetActive(isVisible);
}

void SpecialOfferIconView::TryForceShow() {
  if (_animation) _animation->TryForceState();
}

ISpecialOfferIconView* SpecialOfferUiFactory::CreatePanelIcon() {
  engine::GameObject* root = _root.Get();
  if (!root) return nullptr;
  // A broken icon template is logged and answered with null, the same as a missing root. The panel
  // then goes without the icon and tries again at the next time report for that offer.
  try {
    return &ui::InstantiateTemplateView<SpecialOfferIconView>(_templates, _visuals.IconTemplate, *root);
  } catch (const engine::TemplateError& error) {
    engine::Log::Error(std::string("SpecialOfferUiFactory: ") + error.what());
    return nullptr;
  }
}

void SpecialOfferIconView::SetIcon(const std::string& sprite) { _icon->SetSprite(sprite); }
void SpecialOfferIconView::SetTimer(const std::string& value) { _timerText->SetText(value); }
void SpecialOfferIconView::LockInput(bool lockInput) { _button->SetInteractable(!lockInput); }
std::string SpecialOfferIconView::TimerText() const { return _timerText->Text(); }

SpecialOffersPanel::SpecialOffersPanel(ISpecialOffersUiFactory& factory, ISpecialOfferVisualDataProvider& visuals,
                                       ISpecialOfferTimeController& timeController,
                                       contracts::ILocalization& localization, app::ITimeFormatter& timeFormatter)
    : _factory(factory), _visuals(visuals), _localization(localization), _timeFormatter(timeFormatter) {
  // The time controller drives the panel: a time report creates or refreshes an offer's icon, and
  // a removal hides it. Both handlers capture the panel, so Dispose has to drop them.
  _subscriptions += timeController.OnOfferTimeLeft.Subscribe(
      [this](const SpecialOfferData& offer, engine::TimeSpan left) { OnTimeLeft(offer, left); });
  _subscriptions +=
      timeController.OnOfferRemoved.Subscribe([this](const SpecialOfferData& offer) { OnRemoved(offer); });
}

void SpecialOffersPanel::OnTimeLeft(const SpecialOfferData& offer, engine::TimeSpan timeLeft) {
  // A hidden panel ignores the reports, so icons are neither made nor refreshed until Show; the
  // next report after that brings them up to date.
  if (!_state) return;
  auto it = std::find_if(_dataViews.begin(), _dataViews.end(),
                         [&offer](const Entry& e) { return e.offerID == offer.OfferID; });
  // An icon is made for an offer seen for the first time, and also for a known one whose icon
  // object has been destroyed.
  if (it == _dataViews.end() || !it->icon.Get()) {
    ISpecialOfferIconView* made = _factory.CreatePanelIcon();
    if (!made) return;
    ISpecialOfferIconView& icon = *made;
    // Without a living parent the icon stays under the root the factory made it in.
    if (engine::GameObject* parent = _parent.Get()) icon.Transform().SetParent(parent, false);
    // The icon may go before its sprite arrives.
    _visuals.GetIconVariant(offer.DisplayData.IconVariant,
                            [view = icon.Transform().Weak(&icon)](const std::string& sprite) {
                              if (auto* shown = view.Get()) shown->SetIcon(sprite);
                            });
    _subscriptions += icon.OnClick.Subscribe([this](ISpecialOfferIconView& clicked) { OnIconClick(clicked); });
    // LookInput reaches the icons present at the time, so one made later has to pick up the lock
    // here.
    icon.LockInput(_lockInput);
    icon.SetVisible(_state);
    if (it == _dataViews.end()) {
      _dataViews.push_back({offer.OfferID, offer, icon.Transform().Weak(&icon)});
      // push_back may move the vector's storage, which makes the old iterator invalid, so it is
      // taken again.
      it = _dataViews.end() - 1;
    } else {
      // The known entry keeps its place in the order and just gets the new icon.
      it->icon = icon.Transform().Weak(&icon);
    }
  }
  // The newest record is kept, so that a tap opens the window with the offer as last reported.
  it->offer = offer;
  ISpecialOfferIconView* icon = it->icon.Get();
  // Below one second, past the end included, the text for ending soon replaces a countdown that
  // would have nothing but zeros to show.
  if (timeLeft >= engine::TimeSpan::FromSeconds(1))
    icon->SetTimer(_timeFormatter.GetColonFormattedTime(timeLeft, app::ETimeFormat::HMS, false));
  else
    icon->SetTimer(_localization.Get(OfferEndSoonKey));
}

void SpecialOffersPanel::OnRemoved(const SpecialOfferData& offer) {
  const auto it = std::find_if(_dataViews.begin(), _dataViews.end(),
                               [&offer](const Entry& e) { return e.offerID == offer.OfferID; });
  if (it == _dataViews.end()) return;
  // It fades out and stays so; a tap on it meanwhile finds no offer.
  if (auto* icon = it->icon.Get()) icon->SetVisible(false);
  // The entry goes but the icon object is not destroyed here; the same offer started again gets a
  // new entry and a new icon.
  _dataViews.erase(it);
}

void SpecialOffersPanel::OnIconClick(ISpecialOfferIconView& icon) {
  for (const auto& entry : _dataViews)
    if (entry.icon.Get() == &icon) {
      // Copied before the event: a listener may cause the entry to be removed, which would leave a
      // reference into the list dangling. The break matters for the same reason, as the loop must
      // not go on over a list that may have changed.
      const SpecialOfferData offer = entry.offer;
      OnOfferClicked.Raise(offer);
      break;
    }
  // Raised for every icon tap, even when no entry matches the icon any more.
  _onClick.Raise(*this);
}

void SpecialOffersPanel::SetParent(engine::GameObject* parent) {
  // Held weakly, so a parent destroyed later does not leave a dangling pointer; new icons then
  // stay where the factory puts them.
  _parent = parent ? parent->Weak() : engine::WeakRef<engine::GameObject>();
  for (auto& entry : _dataViews)
    if (auto* icon = entry.icon.Get()) icon->Transform().SetParent(parent, false);
}

void SpecialOffersPanel::Show() {
  // Lets time reports through again as well as showing the icons already there.
  _state = true;
  for (auto& entry : _dataViews)
    if (auto* icon = entry.icon.Get()) icon->SetVisible(true);
}

void SpecialOffersPanel::Hide() {
  _state = false;
  for (auto& entry : _dataViews)
    if (auto* icon = entry.icon.Get()) icon->SetVisible(false);
}

void SpecialOffersPanel::TryAppear() {
  for (auto& entry : _dataViews)
    if (auto* icon = entry.icon.Get()) icon->TryForceShow();
}

void SpecialOffersPanel::LookInput(bool lockInput) {
  // Remembered for icons made later, besides being applied to the present ones.
  _lockInput = lockInput;
  for (auto& entry : _dataViews)
    if (auto* icon = entry.icon.Get()) icon->LockInput(lockInput);
}

// Icons whose objects have been destroyed are left out, so the list may be shorter than the number
// of offers.
std::vector<ISpecialOfferIconView*> SpecialOffersPanel::Icons() const {
  std::vector<ISpecialOfferIconView*> icons;
  for (const auto& entry : _dataViews)
    if (auto* icon = entry.icon.Get()) icons.push_back(icon);
  return icons;
}

void SpecialOffersPanel::Dispose() {
  _subscriptions.Clear();
  OnOfferClicked.Clear();
  _onClick.Clear();
  _onPanelStateChanged.Clear();
  _onPanelBeforeFading.Clear();
}

// Joins the parts: a buy in the window goes to the purchase service with the offer's id and its
// store product, and a tap on a panel icon opens the window. To be called once, as a second call
// would subscribe again and send each buy twice.
void ShopOffersBuilder::Initialize() {
  _subscriptions += _window.OnTryBuyOffer.Subscribe([this](const SpecialOfferData& offer) {
    _buying.TryBuySpecialOffer(OfferPurchaseModel{offer.OfferID, offer.PriceID});
  });
  _subscriptions +=
      _panel.OnOfferClicked.Subscribe([this](const SpecialOfferData& offer) { SpecialOfferWindowOpen(offer); });
}

void ShopOffersBuilder::SpecialOfferWindowOpen(const SpecialOfferData& offer) {
  // The offer must be in place before OpenSingle, since the window builds its view from it on
  // opening.
  _window.SetOffer(offer);
  _window.SetShowWindowOpen("manually");
  _uiController.OpenSingle(ui::EWindowType::SpecialOffer);
}

void RegisterSpecialOfferComponents(engine::TemplateLibrary& library) {
  // The four types are registered together, so finding the first one stands for all of them and a
  // repeated call changes nothing.
  if (library.HasComponentType("SpecialOfferWindowView")) return;
  library.RegisterComponent("SpecialOfferWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<SpecialOfferWindowView>();
                            });
  library.RegisterComponent("SpecialOfferWindowTitleView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              const std::string language = p.GetString("targetLanguage");
                              const auto id = contracts::ParseLanguageId(language);
                              // Titles are matched by language id in ShowTitles, so a property
                              // text that gives no id is reported here, under the name of its
                              // property.
                              if (!id) p.Fail("targetLanguage", "\"" + language + "\" names no language");
                              auto& title = o.AddComponent<SpecialOfferWindowTitleView>();
                              title.SetTargetLanguage(*id);
                              return title;
                            });
  library.RegisterComponent("SpecialOfferAlertWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<SpecialOfferAlertWindowView>();
                            });
  library.RegisterComponent("SpecialOfferIconView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<SpecialOfferIconView>();
                            });
}

}  // namespace shop
