/*
 * Connects the shop's templates to its scene objects: BindView looks up named children and keeps
 * raw pointers, setters write texts, sprites and active flags through them, and button clicks come
 * back out as events. BindView has to run before other calls, because required children are
 * dereferenced without a check, while optional ones may be null and are tested or skipped. Panels
 * open and close through ShopPanelAnimation, and a bundle tile hands its items to groups, which
 * hand them on to slots. RegisterShopComponents ties the template type names to these classes.
 */
#include "shop/window/shop_views.h"

#include <algorithm>

#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/scene/template_library.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/windows/view_animation.h"

namespace shop {

namespace {

// Gives null both when the child is missing and when it has no UiText, so callers have one case to
// handle.
engine::UiText* OptionalText(engine::GameObject& root, std::string_view path) {
  engine::GameObject* child = root.Find(path);
  return child ? child->GetComponent<engine::UiText>() : nullptr;
}

// A null label is skipped, which lets a template leave out any text found through OptionalText.
void SetText(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

// Keeps the child's local placement: a tile keeps the size its template gives it.
void Reparent(engine::GameObject& child, engine::GameObject& parent) { child.SetParent(&parent, false); }

}  // namespace

// ---- window ----

void ShopWindowView::BindView(std::string_view templateName) {
  auto& close = engine::BindChildComponent<engine::Button>(Owner(), "ButtonClose", templateName);
  _buttonClose = close.OnClick.Subscribe([this] { OnClose.Raise(); });
  _panelRoot = &engine::BindChild(Owner(), "PanelRoot", templateName);
}

void ShopWindowView::AttachPanel(IShopPanelView& panelView) { Reparent(panelView.Transform(), *_panelRoot); }

// ---- panel ----

void ShopPanelAnimation::PlayOpen() {
  // Counted up even when no clip follows, so the end of a close clip that is still running no
  // longer matches and cannot hide the panel just opened.
  ++_play;
  _panel->SetActive(true);
  _waiting = false;
  if (_animation && _animation->HasClip(_animationOpenName)) {
    // Set before Play, so a callback that ran inside Play would still leave the flag false.
    _waiting = true;
    const int play = _play;
    _animation->Play(_animationOpenName, [this, play] {
      if (play == _play) _waiting = false;
    });
  }
}

void ShopPanelAnimation::PlayClose() { Close(_animationCloseName); }
// Both closing names start out as the same clip, so the two ways of closing differ only once one
// name is changed.
void ShopPanelAnimation::PlayCloseWithDelay() { Close(_animationCloseWithDelay); }

// Hides the panel at the end of the clip, or at once when there is no clip to wait for. The
// counter goes up first in either case, which cancels the callbacks of earlier clips.
void ShopPanelAnimation::Close(const std::string& clip) {
  ++_play;
  _waiting = false;
  // ActiveInHierarchy is also false when only a parent is off. The panel's own flag is still
  // cleared then, or the panel would show again as soon as that parent is switched on.
  if (!_animation || !_animation->HasClip(clip) || !_panel->ActiveInHierarchy()) {
    _panel->SetActive(false);
    return;
  }
  _waiting = true;
  const int play = _play;
  _animation->Play(clip, [this, play] {
    // Example: closing takes _play from 4 to 5 and captures 5, then reopening makes it 6. When the
    // close clip ends, 5 differs from 6 and the panel stays active.
    if (play != _play) return;
    _waiting = false;
    _panel->SetActive(false);
  });
}

void ShopPanelView::BindView(std::string_view templateName) {
  _containerRoot = &engine::BindChild(Owner(), "Viewport/Container", templateName);
  _smallOfferRoot = &engine::BindChild(Owner(), "Viewport/Container/SmallOffers", templateName);
  _scrollRect = Owner().GetComponent<engine::ScrollView>();
  // The other methods use _scrollRect without a null check, so binding must fail here if it is
  // absent.
  if (!_scrollRect)
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the panel lacks its ScrollView");
  _scrollRect->SetContent(_containerRoot->GetComponent<engine::RectTransform>());
  ui::IViewAnimation* animation = nullptr;
  // With several animations on the object the last one wins. With none the pointer stays null and
  // the panel switches without a clip.
  for (const auto& component : Owner().Components())
    if (auto* found = dynamic_cast<ui::IViewAnimation*>(component.get())) animation = found;
  _panelAnimation = std::make_unique<ShopPanelAnimation>(Owner(), animation);
}

void ShopPanelView::AttachOffer(engine::GameObject& view, EShopOfferType viewType, bool isForceLast) {
  engine::GameObject& parent = viewType == EShopOfferType::SmallOffer ? *_smallOfferRoot : *_containerRoot;
  Reparent(view, parent);
  // Runs after the reparenting, so the count already includes the new tile: three tiles plus this
  // one make 4, and the last index is 3. In the container this puts a large tile behind the small
  // group until UpdateLayout next runs.
  if (isForceLast) view.SetSiblingIndex(parent.Children().size() - 1);
}

void ShopPanelView::SetVisible(bool isVisible, bool animate) {
  if (!animate) {
    Owner().SetActive(isVisible);
    if (isVisible) UpdateLayout();
    return;
  }
  if (isVisible) {
    _panelAnimation->PlayOpen();
    // Tiles may have been attached since the last showing, so the order is restored each time the
    // panel is shown; hiding has no need of it.
    UpdateLayout();
  } else {
    _panelAnimation->PlayClose();
  }
}

void ShopPanelView::SetInvisible() { _panelAnimation->PlayCloseWithDelay(); }

// Stays true while a close clip plays, since the object is switched off only when the clip ends.
bool ShopPanelView::IsActive() const { return Owner().ActiveSelf(); }

// The wanted pivot is remembered even while the row overflows and is held at the left; LateUpdate
// applies it once the row fits again.
void ShopPanelView::SetContainerPivot(engine::Vec2 pivot) {
  _pivot = pivot;
  PlaceContainer(_isOverflowing ? engine::Vec2{0.0f, 0.5f} : pivot);
}

// Pivot and both anchors share the same x with no offset, so 0.5 centres the row in its parent and
// 0 lines up its left edge with the parent's left edge.
void ShopPanelView::PlaceContainer(engine::Vec2 pivot) {
  if (auto* rect = _containerRoot->GetComponent<engine::RectTransform>()) {
    rect->SetPivot(pivot);
    rect->SetAnchors({pivot.x, 0.5f}, {pivot.x, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
  }
}

void ShopPanelView::SetScrollingEnabled(bool isEnabled) {
  _isScrollingEnabled = isEnabled;
  // Sideways scrolling is on if it was asked for or if the row overflows, so turning it off here
  // does not freeze a row that is too wide. Vertical scrolling stays off.
  _scrollRect->SetAxes(isEnabled || _isOverflowing, false);
}

void ShopPanelView::LateUpdate(float) {
  if (_isScrollingEnabled) return;
  const auto* viewport = _scrollRect->Viewport();
  const auto* row = _containerRoot->GetComponent<engine::LayoutGroup>();
  // Before the first layout the viewport has no usable size to compare with.
  if (!viewport || !row || !viewport->HasLayout()) return;
  // The half unit absorbs rounding: in a view 1000 wide, a row of 1000.4 still fits and one of
  // 1000.6 overflows.
  const bool overflowing = row->PreferredSize().x > viewport->Size().x + 0.5f;
  // Acts only on a change. Otherwise the reset below would pull the row back to its start every
  // frame and the player could not scroll it.
  if (overflowing == _isOverflowing) return;
  _isOverflowing = overflowing;
  PlaceContainer(overflowing ? engine::Vec2{0.0f, 0.5f} : _pivot);
  _scrollRect->SetAxes(overflowing, false);
  // Must follow SetAxes, because the reset moves the row only when the horizontal axis is on.
  ResetContainerPosition();
}

void ShopPanelView::ResetContainerPosition() {
  // Stops any leftover scrolling speed first, which could otherwise carry the row away from its
  // start again.
  _scrollRect->StopMovement();
  if (_scrollRect->Horizontal()) _scrollRect->SetNormalizedPosition({0.0f, _scrollRect->NormalizedPosition().y});
}

// The small group is itself a child of the container, so size() - 1 is the last index.
void ShopPanelView::UpdateLayout() {
  // The small tiles follow every large one.
  _smallOfferRoot->SetSiblingIndex(_containerRoot->Children().size() - 1);
}

// ---- more offers ----

void ShopMoreOffersButtonView::BindView(std::string_view templateName) {
  auto& button = engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  // Passes the tile itself, so one listener can serve several tiles and tell which was pressed.
  _button = button.OnClick.Subscribe([this] { OnButtonClick.Raise(*this); });
}

void ShopMoreOffersButtonView::OnDestroy() {
  OnButtonClick.Clear();
  OnDisableButtonClick.Clear();
}

// ---- item lines ----

void ShopCurrencyView::BindView(std::string_view templateName) {
  _icon = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  _baseSlot = Owner().Find("BaseSlot");
  _unlimitedSlot = Owner().Find("UnlimitedSlot");
  // Cleared so that binding again does not list the same labels twice.
  _itemsText.clear();
  std::vector<engine::UiText*> texts;
  Owner().GetComponentsInChildren(texts);
  for (auto* text : texts)
    if (text->Owner().Name() == "AmountText") _itemsText.push_back(text);
}

void ShopCurrencyView::SetAmount(const std::string& value) {
  for (auto* text : _itemsText) text->SetText(value);
}

// An empty sprite name leaves the current picture in place, but the frame is still switched.
void ShopCurrencyView::SetIcon(const std::string& sprite, bool isUnlimited) {
  engine::SetActiveIfPresent(_unlimitedSlot, isUnlimited);
  engine::SetActiveIfPresent(_baseSlot, !isUnlimited);
  if (!sprite.empty()) _icon->SetSprite(sprite);
}

// Looks at direct children only, and their order decides which item lands in which slot. Slots are
// bound here, so whoever binds the group need not do it.
void ShopItemGroupView::BindView(std::string_view templateName) {
  _items.clear();
  for (const auto& child : Owner().Children())
    if (auto* slot = child->GetComponent<ShopCurrencyView>()) {
      slot->BindView(templateName);
      _items.push_back(slot);
    }
}

void ShopItemGroupView::SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                                 const std::vector<ShopItemTriple>& itemsData) {
  // Also guards the size() - 1 below, which would wrap around on an empty list.
  if (_items.empty()) return;
  std::size_t index = 0;
  for (const auto& [currency, amount, isUnlimited] : itemsData) {
    // The icon may arrive after the tile is gone; the weak reference then yields null and the
    // sprite is dropped.
    engine::WeakRef<IShopCurrencyView> slot = _items[index]->Transform().Weak(_items[index]);
    // Copied because a structured binding cannot be captured by a lambda before C++20.
    const bool unlimited = isUnlimited;
    currencyIconProvider.GetIcon(currency, [slot, unlimited](const std::string& sprite) {
      if (auto* view = slot.Get()) view->SetIcon(sprite, unlimited);
    });
    _items[index]->SetAmount(amount);
    // Surplus items all go to the last slot: with two slots and three items the indices are 0, 1,
    // 1, and the third amount replaces the second. Slots beyond the item count are left as they
    // were.
    index = std::min(index + 1, _items.size() - 1);
  }
}

bool ShopSpecialOfferGroupView::IsCurrencyHasIcon(economy::ECurrencyType currency) {
  return !economy::IsContentCurrency(currency);
}

// Filters before placing, so skipped items leave no gap: if the middle one of three has no icon,
// the others take slots 0 and 1.
void ShopSpecialOfferGroupView::SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                                         const std::vector<ShopItemTriple>& itemsData) {
  std::vector<ShopItemTriple> placed;
  for (const auto& triple : itemsData)
    if (IsCurrencyHasIcon(std::get<0>(triple))) placed.push_back(triple);
  ShopItemGroupView::SetItems(currencyIconProvider, placed);
}

// ---- bank tile ----

void ShopBankOfferView::BindTile(std::string_view templateName) {
  // Kept apart from BindView so that the bundle tile can bind these shared children and then add
  // its own.
  _button = &engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  _disableButton = &engine::BindChildComponent<engine::Button>(Owner(), "DisableButton", templateName);
  _priceText = OptionalText(Owner(), "Button/PriceText");
  _disableButtonText = OptionalText(Owner(), "DisableButton/Text");
  _coins = &engine::BindChild(Owner(), "Coins", templateName);
  _coinsText = &engine::BindChildComponent<engine::UiText>(*_coins, "CoinsText", templateName);
  _giftCoins = Owner().Find("GiftCoins");
  // The gift block is optional as a whole; without it its labels stay null and SetGiftCoins has no
  // effect.
  if (_giftCoins) {
    _pastCountCoins = OptionalText(*_giftCoins, "PastCoins");
    _purchaseGiftCoins = OptionalText(*_giftCoins, "GiftCoinsText");
    _coinMultiplier = OptionalText(*_giftCoins, "Multiplier");
  }
  if (engine::GameObject* icon = Owner().Find("Icon")) _iconImage = icon->GetComponent<engine::UiImage>();
  if (engine::GameObject* icon = Owner().Find("GiftCoins/Icon")) _iconGiftImage = icon->GetComponent<engine::UiImage>();
  _effectsPlace = Owner().Find("EffectsPlace");
  _giftCoinsEffectPlace = Owner().Find("GiftEffectsPlace");
  _buttons += _button->OnClick.Subscribe([this] { OnButtonClick.Raise(*this); });
  _buttons += _disableButton->OnClick.Subscribe([this] { OnDisableButtonClick.Raise(); });
}

void ShopBankOfferView::BindView(std::string_view templateName) { BindTile(templateName); }

void ShopBankOfferView::OnDestroy() {
  OnButtonClick.Clear();
  OnDisableButtonClick.Clear();
}

// Exactly one of the two buttons is active afterwards, and only that one's label gets the price.
// PriceText picks its label by the same rule.
void ShopBankOfferView::SetPrice(bool canBuy, const std::string& price) {
  _button->Owner().SetActive(canBuy);
  _disableButton->Owner().SetActive(!canBuy);
  SetText(canBuy ? _priceText : _disableButtonText, price);
}

void ShopBankOfferView::SetCoins(const std::string& coins) { _coinsText->SetText(coins); }

void ShopBankOfferView::SetIcon(const std::string& sprite) {
  if (sprite.empty()) return;
  if (_iconImage) _iconImage->SetSprite(sprite);
  if (_iconGiftImage) _iconGiftImage->SetSprite(sprite);
}

void ShopBankOfferView::SetEffect(IShopOfferEffectView* effect) {
  // Null is ignored, so an effect set earlier is kept.
  if (effect) _coinsOfferEffect = effect;
}

void ShopBankOfferView::SetGiftCoins(const std::string& pastCoins, const std::string& giftCoins,
                                     std::int32_t multiplier) {
  SetText(_pastCountCoins, pastCoins);
  SetText(_purchaseGiftCoins, giftCoins);
  SetText(_coinMultiplier, std::to_string(multiplier));
}

void ShopBankOfferView::ShowGiftCoins(bool isOn) {
  engine::SetActiveIfPresent(_giftCoins, isOn);
  // The plain coins give way only if there is a gift block to replace them, so a template without
  // one still shows an amount.
  _coins->SetActive(!isOn || !_giftCoins);
  engine::GameObject* place = isOn ? _giftCoinsEffectPlace : _effectsPlace;
  // If the template lacks the place for this state, the effect stays under its present parent.
  if (_coinsOfferEffect && place) {
    _coinsOfferEffect->Transform().SetParent(place, false);
    if (auto* rect = _coinsOfferEffect->Transform().GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0.0f, 0.0f});
  }
}

std::string ShopBankOfferView::CoinsText() const { return _coinsText->Text(); }

std::string ShopBankOfferView::PriceText() const {
  engine::UiText* text = IsBuyEnabled() ? _priceText : _disableButtonText;
  return text ? text->Text() : std::string();
}

bool ShopBankOfferView::IsBuyEnabled() const { return _button->Owner().ActiveSelf(); }

// ---- bundle tile ----

void ShopBundleOfferView::BindView(std::string_view templateName) {
  BindTile(templateName);
  _titleText = &engine::BindChildComponent<engine::UiText>(Owner(), "Title", templateName);
  _bestPriceSticker = Owner().Find("BestPrice");
  _bestChoiceSticker = Owner().Find("BestChoice");
  _singleCoinsObject = Owner().Find("SingleCoins");
  _itemGroupsRoot = &engine::BindChild(Owner(), "ItemGroups", templateName);
  _itemGroups.clear();
  for (const auto& child : _itemGroupsRoot->Children())
    if (auto* group = child->GetComponent<ShopItemGroupView>()) {
      // Fills the group's slot list, whose size SetItems compares with the item count.
      group->BindView(templateName);
      _itemGroups.push_back(group);
    }
}

void ShopBundleOfferView::OnDestroy() {
  // The language callback uses this view and its title label, so it is dropped before the rest is
  // torn down.
  _languageChange.Reset();
  ShopBankOfferView::OnDestroy();
}

void ShopBundleOfferView::SetEffect(IShopOfferEffectView* effect) {
  if (!effect || !_effectsPlace) return;
  _coinsOfferEffect = effect;
  effect->Transform().SetParent(_effectsPlace, false);
  if (auto* rect = effect->Transform().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
}

// Without a localization the text is shown as it stands; with one it is a key. The key is stored
// so that a language change can look it up again. The localization is held by raw pointer and must
// outlive the subscription.
void ShopBundleOfferView::SetTitle(const std::string& text, contracts::ILocalization* localization) {
  _title = text;
  _titleText->SetText(text);
  if (!localization) return;
  _localization = localization;
  _languageChange =
      localization->OnLanguageChange.Subscribe([this] { _titleText->SetText(_localization->Get(_title)); });
  _titleText->SetText(localization->Get(_title));
}

void ShopBundleOfferView::SetBestPrice(bool isBestPrice) { engine::SetActiveIfPresent(_bestPriceSticker, isBestPrice); }

void ShopBundleOfferView::SetBestChoice(bool isBestChoice) {
  engine::SetActiveIfPresent(_bestChoiceSticker, isBestChoice);
}

void ShopBundleOfferView::SetItems(economy::ICurrencyIconProvider& currencyIconProvider,
                                   const std::vector<ShopItemTriple>& itemsData) {
  for (auto* group : _itemGroups) {
    // Each group is laid out for a fixed number of places: for three items, groups with 2 and 4
    // places are hidden and the one with 3 is shown. The template therefore needs a group for each
    // count it is to display.
    group->SetVisible(group->GetMaxDisplayAmount() == itemsData.size());
    group->SetItems(currencyIconProvider, itemsData);
  }
  _itemGroupsRoot->SetActive(!itemsData.empty());
}

// Unlike the bank tile's version, this leaves the effect alone, since SetEffect has already placed
// it.
void ShopBundleOfferView::ShowGiftCoins(bool isOn) {
  engine::SetActiveIfPresent(_giftCoins, isOn);
  _coins->SetActive(!isOn || !_giftCoins);
}

void ShopBundleOfferView::ShowSingleCoins(bool isOn) { engine::SetActiveIfPresent(_singleCoinsObject, isOn); }

std::string ShopBundleOfferView::TitleText() const { return _titleText->Text(); }

// ---- registration ----

namespace {
template <typename View>
void RegisterPlain(engine::TemplateLibrary& library, const char* type) {
  library.RegisterComponent(type, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}
}  // namespace

void RegisterShopComponents(engine::TemplateLibrary& library) {
  // The types are registered together, so finding the first one is enough to make a repeated call
  // do nothing.
  if (library.HasComponentType("ShopWindowView")) return;
  RegisterPlain<ShopWindowView>(library, "ShopWindowView");
  RegisterPlain<ShopPanelView>(library, "ShopPanelView");
  RegisterPlain<ShopMoreOffersButtonView>(library, "ShopMoreOffersButtonView");
  RegisterPlain<ShopBankOfferView>(library, "ShopBankOfferView");
  RegisterPlain<ShopBundleOfferView>(library, "ShopBundleOfferView");
  RegisterPlain<ShopItemGroupView>(library, "ShopItemGroupView");
  RegisterPlain<ShopCurrencyView>(library, "ShopCurrencyView");
  RegisterPlain<ShopSpecialOfferGroupView>(library, "ShopSpecialOfferGroupView");
  RegisterPlain<ShopSpecialOffersCurrencyView>(library, "ShopSpecialOffersCurrencyView");
  RegisterPlain<SpecialOfferItemGroupView>(library, "SpecialOfferItemGroupView");
  RegisterPlain<ShopOfferEffectView>(library, "ShopOfferEffectView");
}

}  // namespace shop
