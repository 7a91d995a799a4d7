/*
 * Builds and drives what the player sees of an extend offer: its window and the panel icon with
 * the countdown. ExtendOfferWindowViewBuilder gives the offer to the window, finds the template by
 * blueprint id and has the factory create the view, which SetBlueprint fills; after that the
 * window may be opened. The view raises plain events, and the window turns them into a purchase or
 * a step back. The panel follows the saved state: a change can show it, and CustomUpdate counts
 * down to the slot time and hides it afterwards.
 */
#include "shop/extend_offers/extend_offer_window.h"

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/time_texts.h"
#include "contracts/fetchables/fetchables_json.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/extend_offers/extend_offer_buying.h"
#include "shop/extend_offers/extend_offer_controller.h"

namespace shop {

namespace {

const codec::Record<ExtendOfferBlueprintDatabaseAsset>& ExtendOfferBlueprintsCodec() {
  using D = ExtendOfferBlueprintDatabaseAsset;
  using B = ExtendOfferBlueprintData;
  // Both codecs are created with new and never deleted, so they stay usable until the process
  // ends. An entry must have both its id and its template name.
  static const auto& blueprint =
      *new auto(codec::Record<B>(codec::Rules::Content)
                    .Field("BlueprintId", &B::BlueprintId, codec::Text{}, codec::Presence::Required)
                    .Field("Blueprint", &B::Blueprint, codec::Text{}, codec::Presence::Required));
  static const auto& codec =
      *new auto(codec::Record<D>(codec::Rules::Content).Field("Data", &D::Data, codec::ListOf<B>(blueprint)));
  return codec;
}

const codec::Record<ExtendOfferVisualDatabaseAsset>& ExtendOfferVisualsCodec() {
  using V = ExtendOfferVisualDatabaseAsset;
  static const auto& codec = *new auto(codec::Record<V>(codec::Rules::Content)
                                           .Field("Icon", &V::Icon, contracts::AtlasedSpriteReferenceCodec())
                                           .Field("IconTemplate", &V::IconTemplate, codec::Text{}));
  return codec;
}

// Whole days of a number of hours, the fraction dropped.
std::int32_t ExtendDaysOf(std::int32_t hours) { return hours / 24; }

}  // namespace

// If the result has no entries, ExtendOfferWindowViewBuilder::Create finds no template, logs an
// error and opens no window.
ExtendOfferBlueprintDatabaseAsset LoadExtendOfferBlueprints(const std::string& path) {
  return engine::LoadOrDefault("ExtendOfferBlueprintDatabaseAsset", path,
                               [](const std::string& text) { return ExtendOfferBlueprintsCodec().ReadText(text); });
}

ExtendOfferVisualDatabaseAsset LoadExtendOfferVisuals(const std::string& path) {
  return engine::LoadOrDefault("ExtendOfferVisualDatabaseAsset", path,
                               [](const std::string& text) { return ExtendOfferVisualsCodec().ReadText(text); });
}

// The sprite comes through the callback, possibly after the caller's view has gone, so the
// callback must guard what it touches.
void ExtendOfferVisualDataProvider::GetIcon(const std::function<void(const std::string& sprite)>& onCallback) {
  _loads.Load(_visuals.Icon, onCallback);
}

void ExtendOfferVisualDataProvider::Dispose() { _loads.Release(); }

// ---- window view ----

void ExtendOfferWindowView::BindView(std::string_view templateName) {
  auto& root = Owner();
  _buttonClose = &engine::BindChildComponent<engine::Button>(root, "ButtonClose", templateName);
  _buttonBuy = &engine::BindChildComponent<engine::Button>(root, "ButtonBuy", templateName);
  _buttonDisabled = &engine::BindChild(root, "ButtonDisabled", templateName);
  _captionText = &engine::BindChildComponent<engine::UiText>(root, "CaptionText", templateName);
  _extendDaysAmountText = &engine::BindChildComponent<engine::UiText>(root, "ExtendDaysAmountText", templateName);
  _extendDaysCaptionText = &engine::BindChildComponent<engine::UiText>(root, "ExtendDaysCaptionText", templateName);
  _extendBPModifierText = &engine::BindChildComponent<engine::UiText>(root, "BPModifierText", templateName);
  // The price text sits under the buy button, so DisablePrice hides it along with the button.
  _priceText = &engine::BindChildComponent<engine::UiText>(_buttonBuy->Owner(), "PriceText", templateName);
  _buttons += _buttonBuy->OnClick.Subscribe([this] { OnBuy.Raise(); });
  _buttons += _buttonClose->OnClick.Subscribe([this] { OnClose.Raise(); });
  // A new view starts out buyable; DisablePrice swaps the two buttons, and nothing in the view
  // swaps them back.
  _buttonDisabled->SetActive(false);
  HideQuick();
}

void ExtendOfferWindowView::OnDestroy() {
  _buttons.Clear();
  OnBuy.Clear();
  OnClose.Clear();
}

// Fills the "{0}" in the template's own text: "Add {0} now" with "days" becomes "Add days now".
// The mark is used up by this, so a second call on the same view leaves the caption unchanged, as
// does a template without the mark.
void ExtendOfferWindowView::SetCaption(const std::string& text) {
  std::string caption = _captionText->Text();
  if (const auto at = caption.find("{0}"); at != std::string::npos) caption.replace(at, 3, text);
  _captionText->SetText(caption);
}

void ExtendOfferWindowView::SetPrice(const std::string& price) { _priceText->SetText(price); }

void ExtendOfferWindowView::DisablePrice() {
  _buttonBuy->Owner().SetActive(false);
  _buttonDisabled->SetActive(true);
}

void ExtendOfferWindowView::SetExtendDaysAmount(std::int32_t days) {
  _extendDaysAmountText->SetText("+" + std::to_string(days));
}

void ExtendOfferWindowView::SetExtendDaysCaption(const std::string& text) { _extendDaysCaptionText->SetText(text); }

void ExtendOfferWindowView::SetBPModifierText(std::int32_t modifier) {
  _extendBPModifierText->SetText("x" + std::to_string(modifier));
}

// These getters read the widgets themselves, so they return what is displayed rather than a stored
// copy.
std::string ExtendOfferWindowView::CaptionText() const { return _captionText->Text(); }
std::string ExtendOfferWindowView::PriceText() const { return _priceText->Text(); }
bool ExtendOfferWindowView::IsBuyEnabled() const { return _buttonBuy->Owner().ActiveSelf(); }
std::string ExtendOfferWindowView::DaysAmountText() const { return _extendDaysAmountText->Text(); }
std::string ExtendOfferWindowView::DaysCaptionText() const { return _extendDaysCaptionText->Text(); }
std::string ExtendOfferWindowView::ModifierText() const { return _extendBPModifierText->Text(); }

// ---- window ----

ExtendOfferWindow::ExtendOfferWindow(IExtendOfferBuyingController& buying, IIAPController& iapController,
                                     contracts::ILocalization& localization, ui::IUiController& uiController,
                                     app::IFiberManager& fiberManager, IExtendableSeason& season)
    : _buying(buying),
      _iapController(iapController),
      _localization(localization),
      _uiController(uiController),
      _fiberManager(fiberManager) {
  // Subscribed before the controller's Initialize: the window goes back before the
  // offer is ended.
  _bought = _buying.OnSpecialOfferBought.Subscribe([this](const ExtendOfferData&) {
    // Goes back at once, then looks again later, since the window stack may reopen this window
    // when the store's dialog goes.
    Back();
    BackWhenSettled();
  });
  _seasonEnded = season.OnEventFinish.Subscribe([this] {
    // The season can end while another window is in front; the check keeps Back from closing that
    // one.
    if (_uiController.Current() == ui::EWindowType::ExtendOffer) Back();
    BackWhenSettled();
  });
}

// Closes the offer's window if it is still, or again, the current one once no switch is under way.
// While one is, it tries again a frame later, for as many frames as the switch takes.
void ExtendOfferWindow::BackWhenSettled() {
  // The weak pointer tells the delayed call whether Dispose has run; if so, it returns before
  // touching the window.
  _fiberManager.StartOnNextFrame([this, alive = std::weak_ptr<bool>(_alive)] {
    if (alive.expired()) return;
    if (_uiController.IsWindowSwitching()) {
      BackWhenSettled();
      return;
    }
    if (_uiController.Current() == ui::EWindowType::ExtendOffer) Back();
  });
}

// Fills the view from _offer, so SetOffer must come first; otherwise the texts and price would
// belong to the offer before.
void ExtendOfferWindow::SetBlueprint(ExtendOfferWindowView& view) {
  // Each build makes a new view; the one before it goes.
  if (ExtendOfferWindowView* old = _view.Get(); old && old != &view) old->Owner().Destroy();
  // Held weakly, so a view destroyed elsewhere reads as null. It is set before SetCaption, which
  // reaches the view through it.
  _view = view.Owner().Weak(&view);
  SetCaption(_localization.Get(view.UIDescription()));
  // A product without a price gets the disabled button, so a purchase cannot be started from this
  // view.
  const PriceModel price = _iapController.GetPrice(_offer.PriceID);
  if (price.IsPriced())
    view.SetPrice(price.PriceText());
  else
    view.DisablePrice();
  const std::int32_t days = ExtendDaysOf(_offer.EventDurationExtend);
  view.SetExtendDaysAmount(days);
  // More than four whole days take the first text. 120 hours give 5 and
  // "UI/EVENT_PROLONG_SUBTITLE1"; 119 hours give 4 and the other key.
  view.SetExtendDaysCaption(
      _localization.Get(days > 4 ? "UI/EVENT_PROLONG_SUBTITLE1" : "UI/EVENT_PROLONG_SUBTITLE1_1"));
  view.SetBPModifierText(_offer.BattleBassBonusCurrencyMultiplayer);
  SetView(view);
}

void ExtendOfferWindow::SetCaption(const std::string& text) {
  if (ExtendOfferWindowView* view = _view.Get()) view->SetCaption(text);
}

void ExtendOfferWindow::OnBeforeOpen() {
  // The same view can be opened several times. Dropping the old subscriptions first keeps one tap
  // from starting two purchases.
  _viewEvents.Clear();
  ExtendOfferWindowView* view = _view.Get();
  if (!view) return;
  _viewEvents += view->OnClose.Subscribe([this] { Back(); });
  _viewEvents += view->OnBuy.Subscribe([this] { _buying.TryBuySpecialOffer(_offer); });
}

void ExtendOfferWindow::OnAfterClose() {
  // The view stays until the next build replaces it: the store's dialog closes this
  // window and the stack opens it again over the same view when the dialog goes.
  _viewEvents.Clear();
}

void ExtendOfferWindow::Dispose() {
  // Goes first, so a BackWhenSettled call still waiting for its frame does nothing.
  _alive.reset();
  _bought.Reset();
  _seasonEnded.Reset();
  _viewEvents.Clear();
}

ExtendOfferWindowView& ExtendOfferWindowFactory::Create(const std::string& blueprint) {
  return ui::InstantiateTemplateView<ExtendOfferWindowView>(_templates, blueprint, _root);
}

// Prepares the window for the offer and tells whether it may be opened; callers must not open it
// on false. The first entry with the offer's blueprint id wins, so a later duplicate is never
// used.
bool ExtendOfferWindowViewBuilder::Create(const ExtendOfferData& offer) {
  _window.SetOffer(offer);
  for (const auto& entry : _blueprints.Data) {
    if (entry.BlueprintId != offer.BlueprintID) continue;
    auto& view = _factory.Create(entry.Blueprint);
    _window.SetBlueprint(view);
    return true;
  }
  engine::Log::Error("ExtendOfferWindowViewBuilder: no window template for blueprint '" + offer.BlueprintID + "' of '" +
                     offer.OfferID + "'; the offer's window does not open");
  return false;
}

// ---- panel ----

void ExtendOfferIconView::BindView(std::string_view templateName) {
  _icon = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  // The Button must be on the root itself. A template without it fails here, at binding, instead
  // of giving an icon that ignores taps.
  auto* button = Owner().GetComponent<engine::Button>();
  if (!button)
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the root lacks its Button");
  _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void ExtendOfferIconView::SetIcon(const std::string& sprite) { _icon->SetSprite(sprite); }
void ExtendOfferIconView::SetTimer(const std::string& value) { _timerText->SetText(value); }
std::string ExtendOfferIconView::TimerText() const { return _timerText->Text(); }

ExtendOfferPanel::ExtendOfferPanel(ui::LazyView<ExtendOfferIconView>& view, IExtendOffersStateStorage& storage,
                                   app::ITimeFormatter& timeFormatter, app::IDateTimeProvider& dateTimeProvider,
                                   IExtendOfferVisualDataProvider& visuals,
                                   ui::IPanelAttachSettingsProvider& attachSettings)
    : AbstractPanel(nullptr, attachSettings),
      _view(view),
      _storage(storage),
      _timeFormatter(timeFormatter),
      _dateTimeProvider(dateTimeProvider),
      _visuals(visuals) {
  // A change in the storage can bring the panel up but does not hide it here; hiding is left to
  // the controller, the launcher and CustomUpdate.
  _stateChanged = _storage.OnChanged().Subscribe([this] {
    if (IsCanShow()) Show();
  });
}

bool ExtendOfferPanel::IsCanShow() const {
  // After a debug start the time alone decides: neither the saved offer nor the bought mark is
  // asked.
  if (_storage.IsStartDebug()) return _dateTimeProvider.GetCurrentTime() < _storage.GetSlotCooldown();
  return _storage.HasActiveOffer() && !_storage.IsOfferBought();
}

void ExtendOfferPanel::Show() {
  // The base class starts with a null view, and the icon is fetched at the first showing. Later
  // showings skip this block, so the click is subscribed once.
  if (!PanelView()) {
    auto& icon = _view.Get();
    SetView(icon);
    _iconClick = icon.OnClick.Subscribe([this] {
      // The first event passes the panel itself; the second is the one ExtendOfferController
      // listens to for opening the window.
      _onClick.Raise(*this);
      OnPanelClick.Raise();
    });
  }
  AbstractPanel::Show();
}

void ExtendOfferPanel::OnBeforeShow() {
  ExtendOfferIconView* made = _view.TryGet();
  if (!made) return;
  IExtendOfferIconView* icon = made;
  // The sprite may arrive after the icon has been destroyed; the weak reference then gives null
  // and the sprite is dropped.
  engine::WeakRef<IExtendOfferIconView> weak = made->Owner().Weak(icon);
  _visuals.GetIcon([weak](const std::string& sprite) {
    if (auto* view = weak.Get()) view->SetIcon(sprite);
  });
  // Writes the timer now, so the icon does not appear with the template's text until the next
  // update.
  CustomUpdate(0.0f);
}

// Runs the countdown. It does not end the offer: when the slot time has passed, the panel just
// hides, and the saved offer stays until the controller ends it.
void ExtendOfferPanel::CustomUpdate(float) {
  IExtendOfferIconView* icon = _view.TryGet();
  if (!icon) return;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const engine::DateTime slot = _storage.GetSlotCooldown();
  if (now > slot) {
    // Asked first, so a panel already hidden is not hidden again on every update.
    if (State()) Hide();
    return;
  }
  // With the slot at 12:00:00 and the time 10:29:30, 5430 seconds are formatted. At the exact slot
  // time the timer still shows, with zero left.
  icon->SetTimer(_timeFormatter.GetColonFormattedTime((slot - now).TotalSeconds(), app::ETimeFormat::HMS, false));
}

void ExtendOfferPanel::Dispose() {
  _stateChanged.Reset();
  _iconClick.Reset();
  _onClick.Clear();
  OnPanelClick.Clear();
}

void RegisterExtendOfferComponents(engine::TemplateLibrary& library) {
  // Both types are registered together, so finding the first means both are there, and a repeated
  // call changes nothing.
  if (library.HasComponentType("ExtendOfferWindowView")) return;
  library.RegisterComponent("ExtendOfferWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              // The template's "UIDescription" becomes the localization key that
                              // SetBlueprint looks up for the caption.
                              return o.AddComponent<ExtendOfferWindowView>(p.GetString("UIDescription"));
                            });
  library.RegisterComponent("ExtendOfferIconView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ExtendOfferIconView>();
                            });
}

}  // namespace shop
