// The money box in the home scene: its sprites, launch step, window, tutorial window and
// panel.
//
// Sections:
//   helpers              components registered once, texts and sprites that may be absent
//   sprites              the designers' sprites of the box by fill state
//   the launch step      cycles started, the window opened at a start and at milestones
//   the window's bar     the two-stage bar and its markers
//   the window           the box's coins, price and buy button, its rules
//   the tutorial window  the texts that explain the box
//   the panel            the HUD panel, and when it shows

#include "events/money_box/home/money_box_home.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/fibers.h"
#include "app/game_time.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables_json.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/money_box/model/money_box_filling.h"
#include "events/money_box/model/money_box_purchase.h"
#include "events/money_box/model/money_box_storage.h"
#include "events/money_box/model/progress_controller.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/store.h"

namespace events {

// ---- helpers ----

namespace {

// Makes registration repeatable: a name the library already knows keeps its first component type.
template <typename T>
void RegisterComponent(engine::TemplateLibrary& library, const char* name) {
  if (library.HasComponentType(name)) return;
  engine::RegisterPlainComponent<T>(library, name);
}

// A text that isn't bound is skipped, so setters can be called before BindView has run.
void SetText(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

// An unbound text reads as empty, which a caller can't tell from a bound text that is blank.
std::string TextOf(const engine::UiText* text) { return text ? text->Text() : std::string(); }

bool Shown(const engine::GameObject* object) { return object && object->ActiveSelf(); }

}  // namespace

// Safe to call more than once on the same library, because each name is checked first.
void RegisterMoneyBoxHomeComponents(engine::TemplateLibrary& library) {
  RegisterComponent<Meta::EventMoneyBoxWindowView>(library, "EventMoneyBoxWindowView");
  RegisterComponent<TutorialEventMoneyBoxWindowView>(library, "TutorialEventMoneyBoxWindowView");
  RegisterComponent<EventMoneyBoxPanelView>(library, "EventMoneyBoxPanelView");
}

// ---- sprites ----

engine::Result<EventMoneyBoxIconDatabaseAsset> LoadEventMoneyBoxIconDatabase(const std::string& file) {
  // Reads the whole file into memory and decodes it. A file that can't be opened and text that
  // can't be decoded both come back as an error value carrying the file name.
  std::ifstream in(file);
  if (!in) return engine::LoadError{file, {}, "cannot be opened"};
  std::stringstream text;
  text << in.rdbuf();
  using codec::ListOf;
  using codec::Record;
  // Both codecs are built on the first call and deliberately never destroyed, so no static
  // destructor runs on them at exit. The icon codec has to come first because the database codec
  // uses it for its two lists.
  static const auto& icon = *new auto(
      Record<EventMoneyBoxIconData>(codec::Rules::Content)
          .Field("MoneyBoxType", &EventMoneyBoxIconData::MoneyBoxType)
          .Field("SpriteReference", &EventMoneyBoxIconData::SpriteReference, contracts::AtlasedSpriteReferenceCodec()));
  static const auto& codec = *new auto(
      Record<EventMoneyBoxIconDatabaseAsset>(codec::Rules::Content)
          .Field("_eventIcons", &EventMoneyBoxIconDatabaseAsset::_eventIcons, ListOf<EventMoneyBoxIconData>(icon))
          .Field("_panelIcons", &EventMoneyBoxIconDatabaseAsset::_panelIcons, ListOf<EventMoneyBoxIconData>(icon)));
  auto read = codec.ReadText(text.str());
  if (!read) {
    // ReadText sees only the text, so the file name is filled in here before the error goes on.
    auto error = std::move(read.Error());
    error.file = file;
    return error;
  }
  // The result is a local about to be dropped, so its lists are moved out instead of copied.
  return std::move(*read);
}

// The first entry of the wanted type wins and later duplicates are never reached. Without a
// callback there is nobody to take the sprite, so no load starts.
void EventMoneyBoxIconProvider::Load(const std::vector<EventMoneyBoxIconData>& icons, EEventMoneyBoxType type,
                                     const std::function<void(const std::string&)>& callback) {
  if (!callback) return;
  for (const auto& icon : icons)
    if (icon.MoneyBoxType == type) {
      _loads.Load(icon.SpriteReference, callback);
      return;
    }
  // No entry of this type: the caller still gets an answer, an empty name, which the views' icon
  // setters treat as "keep the present sprite".
  callback({});
}

void EventMoneyBoxIconProvider::GetEventIcon(EEventMoneyBoxType type,
                                             const std::function<void(const std::string&)>& callback) {
  Load(_icons.EventIcons(), type, callback);
}

void EventMoneyBoxIconProvider::GetPanelIcon(EEventMoneyBoxType type,
                                             const std::function<void(const std::string&)>& callback) {
  Load(_icons.PanelIcons(), type, callback);
}

// Lets go of the loads started for both the window's and the panel's icons, as they share one
// holder.
void EventMoneyBoxIconProvider::Dispose() { _loads.Release(); }

// ---- the launch step ----

namespace Meta {

EventMoneyBoxControllerBase::EventMoneyBoxControllerBase(IEventMoneyBoxStorage& storage, EventMoneyBoxCycle& cycle,
                                                         ui::IUiController& ui,
                                                         app::IDateTimeProvider& dateTimeProvider)
    : _storage(storage), _cycle(cycle), _ui(ui), _dateTimeProvider(dateTimeProvider) {
  // A debug start that was bought ends as a debug start: the next cycle starts by the rules.
  _changed = _storage.OnChange.Subscribe([this] {
    // Both flags are needed: buying a regular box must leave its state alone.
    if (_storage.IsDebugStarted() && _storage.IsPurchased()) _cycle.TryClearDebugData();
  });
}

// The debug flag goes in before Launch, so the cycle's checks already run with it set. If the
// cycle still reports itself unavailable, Launch raises nothing but OnDone.
void EventMoneyBoxControllerBase::ForceStartDebugEvent() {
  _storage.SetIsDebugStarted(true);
  Launch();
}

void EventMoneyBoxControllerBase::ForceEndDebugEvent() {
  // The flag alone raises nothing: set first, it is saved with the cleared debug state.
  _storage.SetIsStarted(false);
  // The events follow the clearing, so listeners read the state after it. OnEventFinished reaches
  // the debug page and the panel's state controller; OnEventTimedOut makes the analytics tracker
  // send "Timeout".
  _cycle.TryClearDebugData();
  OnEventFinished.Raise();
  OnEventTimedOut.Raise();
  _ui.SetState(ui::EPanelType::MoneyBox, false);
}

// The last shown milestone goes back to the first start along with the coins, so that refilling
// the box can announce its milestones again. The box stays started.
void EventMoneyBoxControllerBase::ClearMoneyBoxProgress() {
  if (!_storage.IsDebugStarted()) return;
  _storage.SetLastShowedProgress(EShowedProgressType::FirstStart);
  _storage.ResetAccumulatedMoney();
}

void EventMoneyBoxControllerBase::SetEventTime(std::int32_t) {
  _storage.SetFirstShowDate(_dateTimeProvider.GetCurrentTime());
}

// Subscribers are dropped from all the events, then the controller stops listening to the storage.
void EventMoneyBoxControllerBase::Dispose() {
  OnEventStarted.Clear();
  OnEventFinished.Clear();
  OnEventStartedFirstTime.Clear();
  OnEventTimedOut.Clear();
  OnMilestoneReached.Clear();
  OnDone.Clear();
  OnDoneAll.Clear();
  _changed.Reset();
}

EventMoneyBoxController::EventMoneyBoxController(IEventMoneyBoxStorage& storage, EventMoneyBoxCycle& cycle,
                                                 ui::IUiController& ui, app::IDateTimeProvider& dateTimeProvider,
                                                 app::IFiberManager& fibers)
    : EventMoneyBoxControllerBase(storage, cycle, ui, dateTimeProvider), _fibers(fibers) {}

// Runs the box's step of the launch sequence. An unavailable box finishes at once. A due cycle is
// started and its window opened; otherwise the window opens only if a further milestone has been
// reached since the last one shown. In each available case OnEventStarted is raised, also for a
// box that merely resumes. OnDone tells the sequence to go on, so every path must lead to it
// sooner or later.
void EventMoneyBoxController::Launch() {
  if (!_cycle.CheckAvailability()) {
    OnDone.Raise();
    return;
  }
  if (_cycle.IsNewCycleDue()) {
    // The flag alone raises nothing: set first, it is saved with the new cycle, so a level
    // played after a restart fills the box too.
    _storage.SetIsStarted(true);
    _cycle.StartCycle();
    OnEventStartedFirstTime.Raise();
    OpenWindow();
  } else if (_storage.GetLastShowedProgress() != EShowedProgressType::SecondMilestone &&
             _cycle.TryAdvanceShownMilestone()) {
    // Reached only while the last shown progress is short of the second milestone; after that,
    // launches of the same cycle open no window for milestones.
    OnMilestoneReached.Raise();
    OpenWindow();
  }
  // A resumed box needs the flag here, since only the new-cycle branch has set it by now.
  _storage.SetIsStarted(true);
  OnEventStarted.Raise();
  // With the window queued, OnDone is left to OnAfterWindowSwitch; raising it here would let the
  // sequence go on under the open window.
  if (!_isLaunchOpen) OnDone.Raise();
}

// The flag is set before the request, so a window switch caused by it already finds the step open.
void EventMoneyBoxController::OpenWindow() {
  _isLaunchOpen = true;
  _ui.OpenEnqueue(ui::EWindowType::MoneyBox);
}

// Decides when the window opened by the launch is really over. Going from the box to the main
// window ends the step. Going to the tutorial keeps it open, as the player comes back from there,
// and so does going to the purchase confirmation. Leaving that confirmation ends the step,
// whatever window follows. Windows opened by the player outside the launch change nothing, because
// the flag is off.
void EventMoneyBoxController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (_isLaunchOpen && oldWindow == ui::EWindowType::MoneyBox && newWindow != ui::EWindowType::ConfirmPurchase) {
    if (newWindow == ui::EWindowType::TutorialMoneyBox) return;
    // Cleared before the callback is scheduled, so the second condition below and any later switch
    // can't raise OnDone again.
    _isLaunchOpen = false;
    // Put off to the next frame, so that the next launch step doesn't start inside this
    // window-switch callback.
    _fibers.StartOnNextFrame([this] { OnDone.Raise(); });
  }
  if (_isLaunchOpen && oldWindow == ui::EWindowType::ConfirmPurchase) {
    _isLaunchOpen = false;
    _fibers.StartOnNextFrame([this] { OnDone.Raise(); });
  }
}

}  // namespace Meta

// ---- the window's bar ----

void EventMoneyBoxProgressBarView::Bind(engine::GameObject& root, std::string_view templateName) {
  // The pointers refer to objects of the template and are not owned; they hold only as long as the
  // root does. Until this has run they are null, which the setters below allow for.
  _slider = &engine::BindChildComponent<engine::Slider>(root, "Slider", templateName);
  _bar = &engine::BindChild(root, "Bar", templateName);
  _centerCount = &engine::BindChildComponent<engine::UiText>(root, "CenterCountText", templateName);
  _rightCount = &engine::BindChildComponent<engine::UiText>(root, "RightCountText", templateName);
  _centerCountGlow = &engine::BindChildComponent<engine::UiText>(root, "CenterCountTextGlow", templateName);
  _rightCountGlow = &engine::BindChildComponent<engine::UiText>(root, "RightCountTextGlow", templateName);
  _centerMarker = &engine::BindChild(root, "CenterMarker", templateName);
  _centerReached = &engine::BindChild(root, "CenterMarkerReached", templateName);
  _rightMarker = &engine::BindChild(root, "RightMarker", templateName);
  _rightReached = &engine::BindChild(root, "RightMarkerReached", templateName);
}

// The glow is a second text over the same number, so both must be changed together.
void EventMoneyBoxProgressBarView::SetCenterCountText(const std::string& text) {
  SetText(_centerCount, text);
  SetText(_centerCountGlow, text);
}
void EventMoneyBoxProgressBarView::SetRightCountText(const std::string& text) {
  SetText(_rightCount, text);
  SetText(_rightCountGlow, text);
}
void EventMoneyBoxProgressBarView::SetEnabled(bool shown) { engine::SetActiveIfPresent(_bar, shown); }
void EventMoneyBoxProgressBarView::SetValue(float normalizedValue) {
  if (_slider) _slider->SetNormalizedValue(normalizedValue);
}
float EventMoneyBoxProgressBarView::Value() const { return _slider ? _slider->NormalizedValue() : 0.0f; }
// Exactly one of the two markers is on at a time; the right end works the same way.
void EventMoneyBoxProgressBarView::SetCenterIsReached(bool reached) {
  engine::SetActiveIfPresent(_centerReached, reached);
  engine::SetActiveIfPresent(_centerMarker, !reached);
}
void EventMoneyBoxProgressBarView::SetRightIsReached(bool reached) {
  engine::SetActiveIfPresent(_rightReached, reached);
  engine::SetActiveIfPresent(_rightMarker, !reached);
}

// Maps coins to the slider, giving each milestone half of it however far apart they lie. With
// milestones 100 and 1000, 50 coins give (0.5 + 0) / 2 = 0.25, and 550 give (1 + 450/900) / 2 =
// 0.75. Besides returning the value it records which milestones are reached, so the last call
// decides what UpdateView shows.
float EventMoneyBoxProgressBar::GetNormalizedValue(float value, std::int32_t centerValue, std::int32_t maxValue) {
  // A centre of 0 would divide by zero, so the first half then counts as 0.
  const float first = centerValue == 0 ? 0.0f : std::clamp(value / static_cast<float>(centerValue), 0.0f, 1.0f);
  _centerReached = first >= 1.0f;
  // Equal milestones leave no second stretch to divide by, so that half counts as 0. Below the
  // centre the quotient is negative and is clamped to 0.
  const float second =
      maxValue == centerValue
          ? 0.0f
          : std::clamp((value - static_cast<float>(centerValue)) / static_cast<float>(maxValue - centerValue), 0.0f,
                       1.0f);
  _endReached = second >= 1.0f;
  return (first + second) / 2.0f;
}

// The markers come from the flags of the latest GetNormalizedValue call, not from the value passed
// in.
void EventMoneyBoxProgressBar::UpdateView(float normalizedValue) {
  auto& bar = _view.Get().ProgressBar();
  bar.SetValue(normalizedValue);
  bar.SetCenterIsReached(_centerReached);
  bar.SetRightIsReached(_endReached);
}

// Draws the bar at the old amount and, if coins were added, runs it up to the new one. A bar
// already at the maximum is hidden from the start.
void EventMoneyBoxProgressBar::SetProgressValue(float from, float to, std::int32_t center, std::int32_t max) {
  UpdateView(GetNormalizedValue(from, center, max));
  auto& bar = _view.Get().ProgressBar();
  bar.SetCenterCountText(std::to_string(center));
  bar.SetRightCountText(std::to_string(max));
  bar.SetEnabled(from < static_cast<float>(max));
  // Nothing was added, so the still picture drawn above is final.
  if (to == from) return;
  const float start = GetNormalizedValue(from, center, max);
  // Has to be the later of the two calls: it leaves the flags of the new amount, which each step
  // of the animation then draws. Going from 450 to 550 with a centre of 500 shows the centre
  // marker as reached from the first step.
  const float end = GetNormalizedValue(to, center, max);
  // The closing callback hides a bar that has become full. From 900 to 1000 with a maximum of 1000
  // it stays visible during the run and disappears at its end.
  _progress.StartProgress(
      start, end, 0.0f, [this](float value) { UpdateView(value); },
      [this, to, max] { _view.Get().ProgressBar().SetEnabled(to < static_cast<float>(max)); });
}

// ---- the window ----

namespace Meta {

// Connects the clicks and finds the parts by name, so renaming a child in the template must be
// matched here. The view starts hidden.
void EventMoneyBoxWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonBuy", templateName, OnBuy);
  Connect("ButtonInfo", templateName, OnInfo);
  Connect("ButtonDisabled", templateName, OnDisabledClick);
  auto& root = Owner();
  _title = &engine::BindChildComponent<engine::UiText>(root, "TitleText", templateName);
  _rules = &engine::BindChildComponent<engine::UiText>(root, "RulesText", templateName);
  _coins = &engine::BindChildComponent<engine::UiText>(root, "CoinsText", templateName);
  _buy = &engine::BindChild(root, "ButtonBuy", templateName);
  _disabled = &engine::BindChild(root, "ButtonDisabled", templateName);
  _offline = &engine::BindChild(root, "ButtonOffline", templateName);
  // "PriceText" and "Label" occur under several buttons, so they are looked up beneath their own
  // button, which must be bound before.
  _buyPrice = &engine::BindChildComponent<engine::UiText>(*_buy, "PriceText", templateName);
  _buyLabel = &engine::BindChildComponent<engine::UiText>(*_buy, "Label", templateName);
  _disabledPrice = &engine::BindChildComponent<engine::UiText>(*_disabled, "PriceText", templateName);
  _disabledLabel = &engine::BindChildComponent<engine::UiText>(*_disabled, "Label", templateName);
  _offlineLabel = &engine::BindChildComponent<engine::UiText>(*_offline, "Label", templateName);
  _bubble = &engine::BindChild(root, "Bubble", templateName);
  _glow = &engine::BindChild(root, "BuyGlow", templateName);
  _icon = &engine::BindChildComponent<engine::UiImage>(root, "Icon", templateName);
  _progressBar.Bind(engine::BindChild(root, "ProgressBar", templateName), templateName);
  HideWhenCreated();
}

void EventMoneyBoxWindowView::SetTitle(const std::string& text) { SetText(_title, text); }
void EventMoneyBoxWindowView::SetRules(const std::string& text) { SetText(_rules, text); }
void EventMoneyBoxWindowView::SetAccumulatedMoney(const std::string& text) { SetText(_coins, text); }
void EventMoneyBoxWindowView::SetBubleEnabled(bool shown) { engine::SetActiveIfPresent(_bubble, shown); }
void EventMoneyBoxWindowView::SetBuyIsGlow(bool glow) { engine::SetActiveIfPresent(_glow, glow); }
// The active and the disabled button take each other's place, so both carry the same price and
// swapping them shows no stale text.
void EventMoneyBoxWindowView::SetPriceText(const std::string& text) {
  SetText(_buyPrice, text);
  SetText(_disabledPrice, text);
}
void EventMoneyBoxWindowView::SetBuyText(const std::string& text) {
  SetText(_buyLabel, text);
  SetText(_disabledLabel, text);
}
void EventMoneyBoxWindowView::SetOfflineText(const std::string& text) { SetText(_offlineLabel, text); }
void EventMoneyBoxWindowView::SetOfflineButtonIsEnable(bool shown) { engine::SetActiveIfPresent(_offline, shown); }
void EventMoneyBoxWindowView::SetBuyButtonIsEnable(bool shown) { engine::SetActiveIfPresent(_buy, shown); }
void EventMoneyBoxWindowView::SetDisabledButtonIsEnable(bool shown) { engine::SetActiveIfPresent(_disabled, shown); }
// An empty name means that no sprite was found for this type; the icon keeps what it has.
void EventMoneyBoxWindowView::SetMoneyBoxIcon(const std::string& sprite) {
  if (_icon && !sprite.empty()) _icon->SetSprite(sprite);
}
std::string EventMoneyBoxWindowView::RulesText() const { return TextOf(_rules); }
std::string EventMoneyBoxWindowView::CoinsText() const { return TextOf(_coins); }
bool EventMoneyBoxWindowView::BuyButtonShown() const { return Shown(_buy); }
bool EventMoneyBoxWindowView::DisabledButtonShown() const { return Shown(_disabled); }
bool EventMoneyBoxWindowView::OfflineButtonShown() const { return Shown(_offline); }

EventMoneyBoxWindow::EventMoneyBoxWindow(ui::LazyView<EventMoneyBoxWindowView>& view,
                                         IAccumulatedEventMoneyBoxStorage& accumulated, ui::IUiController& ui,
                                         shop::IIAPController& iap, shop::IStoreService& store,
                                         IEventMoneyBoxFacade& moneyBox, contracts::ILocalization& localization,
                                         IEventMoneyBoxPurchaseController& purchase,
                                         contracts::ICommonAudioController& audio)
    : LazyViewWindow(view),
      _accumulated(accumulated),
      _ui(ui),
      _iap(iap),
      _store(store),
      _storage(moneyBox.Storage()),
      _dataProvider(moneyBox.DataProvider()),
      _progressBar(moneyBox.ProgressBar()),
      _icons(moneyBox.IconProvider()),
      _localization(localization),
      _purchase(purchase),
      _audio(audio) {}

// The base class goes first. The data and texts are then filled in anew at each opening, so coins
// earned since the last one are shown.
void EventMoneyBoxWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  UpdateProgressBar();
  UpdateViewData();
  UpdateLocalization();
}

// The subscriptions go into the bag handed in, so whoever owns the bag ends them. Buying only
// passes the request to the purchase controller; this handler neither closes the window nor
// redraws it.
void EventMoneyBoxWindow::Listen(EventMoneyBoxWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnBuy.Subscribe([this] {
    _audio.PlaySound(contracts::ECommonAudio::TAP);
    _purchase.Buy();
  });
  // The launch step knows this switch and stays open while the tutorial is shown.
  bag += view.OnInfo.Subscribe([this] { _ui.OpenEnqueue(ui::EWindowType::TutorialMoneyBox); });
  bag += view.OnDisabledClick.Subscribe([this] { _audio.PlaySound(contracts::ECommonAudio::TAP); });
}

void EventMoneyBoxWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  // Stops waiting for the shop, so a late answer doesn't touch a closed window.
  _initialized.Reset();
}

// Animates just the coins added since the last display: with 700 in the box and 50 added last, the
// bar runs from 650 to 700.
void EventMoneyBoxWindow::UpdateProgressBar() {
  const auto total = static_cast<float>(_storage.GetAccumulatedMoney());
  _progressBar.SetProgressValue(total - static_cast<float>(_accumulated.GetLastAddedMoney()), total,
                                _dataProvider.GetMilestone(EMilestoneType::Milestone1),
                                _dataProvider.GetMilestone(EMilestoneType::Milestone2));
  // Spent once shown, so opening the window again without new coins draws a still bar.
  _accumulated.ResetLastAddedMoney();
}

void EventMoneyBoxWindow::UpdateViewData() {
  auto& view = _lazyView.Get();
  view.SetRules(GetRules());
  view.SetAccumulatedMoney(std::to_string(_storage.GetAccumulatedMoney()));
  view.SetBubleEnabled(true);
  // The view is asked for again inside the callback, since it may be gone by the time the sprite
  // arrives.
  _icons.GetEventIcon(_dataProvider.GetMoneyBoxType(), [this](const std::string& sprite) {
    if (auto* shown = _lazyView.TryGet()) shown->SetMoneyBoxIcon(sprite);
  });
  view.SetBuyIsGlow(_accumulated.MoneyBoxIsFull());
  const CohortData* cohort = _dataProvider.GetCohortData();
  // Without a cohort the price is looked up for an empty product id.
  SetUpPrice(cohort ? cohort->Price : std::string());
}

void EventMoneyBoxWindow::UpdateLocalization() {
  auto& view = _lazyView.Get();
  view.SetTitle(_localization.Get(TitleText));
  view.SetOfflineText(_localization.Get(_store.IsInitialized() ? OfflineText : NotAvailableText));
  view.SetBuyText(_localization.Get(BuyText));
}

// A full box has its own text; otherwise the text names the next goal. With milestones 500 and
// 1000, a box of 300 names 500 and one of 700 names 1000.
std::string EventMoneyBoxWindow::GetRules() const {
  if (_accumulated.MoneyBoxIsFull()) return _localization.Get(FullRulesText);
  return contracts::FormatIndexed(_localization.Get(RulesText), {std::to_string(GetClosestMilestone())});
}

// Answers the second milestone even when that one is reached too; GetRules asks for a full box
// first.
std::int32_t EventMoneyBoxWindow::GetClosestMilestone() const {
  return _storage.HaveAccumulatedMoney(_dataProvider.GetMilestone(EMilestoneType::Milestone1))
             ? _dataProvider.GetMilestone(EMilestoneType::Milestone2)
             : _dataProvider.GetMilestone(EMilestoneType::Milestone1);
}

// Shows the price and the matching button at once when the shop is ready. If it isn't, the offline
// button stands in until the shop reports back.
void EventMoneyBoxWindow::SetUpPrice(const std::string& productId) {
  _lazyView.Get().SetPriceText(_iap.GetPrice(productId).PriceText());
  if (_store.IsInitialized()) {
    UpdateButtonState(_iap.GetPrice(productId).IsPriced());
    return;
  }
  UpdateButtonState(false);
  // The product id is captured by value because the parameter is gone when the shop answers.
  _initialized = _iap.OnInitializedComplete.Subscribe([this, productId](bool success) {
    _initialized.Reset();
    if (!success) {
      UpdateButtonState(false);
      return;
    }
    // Asked again, since the price read at the top was taken before the shop was ready.
    const auto price = _iap.GetPrice(productId);
    if (auto* view = _lazyView.TryGet()) view->SetPriceText(price.PriceText());
    UpdateButtonState(price.IsPriced());
  });
}

// Shows exactly one of three buttons: offline when there is no price to pay, buy when the box may
// be bought, and disabled when it is priced but not yet filled or already bought. The shop's
// answer can come without a view, hence the check.
void EventMoneyBoxWindow::UpdateButtonState(bool canBuy) {
  auto* view = _lazyView.TryGet();
  if (!view) return;
  view->SetOfflineButtonIsEnable(!canBuy);
  view->SetBuyButtonIsEnable(canBuy && PurchaseIsAvailable());
  view->SetDisabledButtonIsEnable(canBuy && !PurchaseIsAvailable());
}

// The first milestone is the threshold for buying; the second isn't required.
bool EventMoneyBoxWindow::PurchaseIsAvailable() const {
  return !_storage.IsPurchased() &&
         _storage.HaveAccumulatedMoney(_dataProvider.GetMilestone(EMilestoneType::Milestone1));
}

}  // namespace Meta

// ---- the tutorial window ----

void TutorialEventMoneyBoxWindowView::BindView(std::string_view templateName) {
  // Binds the close button and seven texts; the window logic writes to them just before opening.
  Connect("ButtonClose", templateName, OnClose);
  auto& root = Owner();
  _passLevels = &engine::BindChildComponent<engine::UiText>(root, "PassLevelsText", templateName);
  _getCoins = &engine::BindChildComponent<engine::UiText>(root, "GetCoinsText", templateName);
  _buyMoneyBox = &engine::BindChildComponent<engine::UiText>(root, "BuyMoneyBoxText", templateName);
  _header = &engine::BindChildComponent<engine::UiText>(root, "HeaderText", templateName);
  _description = &engine::BindChildComponent<engine::UiText>(root, "DescriptionText", templateName);
  _tapToExit = &engine::BindChildComponent<engine::UiText>(root, "TapToExitText", templateName);
  _multiplier = &engine::BindChildComponent<engine::UiText>(root, "MultiplierText", templateName);
  HideWhenCreated();
}

void TutorialEventMoneyBoxWindowView::SetPassLevelsText(const std::string& text) { SetText(_passLevels, text); }
void TutorialEventMoneyBoxWindowView::SetGetCoinsText(const std::string& text) { SetText(_getCoins, text); }
void TutorialEventMoneyBoxWindowView::SetBuyMoneyBoxText(const std::string& text) { SetText(_buyMoneyBox, text); }
void TutorialEventMoneyBoxWindowView::SetHeaderText(const std::string& text) { SetText(_header, text); }
void TutorialEventMoneyBoxWindowView::SetDescriptionText(const std::string& text) { SetText(_description, text); }
void TutorialEventMoneyBoxWindowView::SetTapToExitText(const std::string& text) { SetText(_tapToExit, text); }
// The "x" is added here, so callers pass the bare number: "2" is shown, and read back by
// MultiplierText, as "x2".
void TutorialEventMoneyBoxWindowView::SetMultiplierText(const std::string& text) { SetText(_multiplier, "x" + text); }
std::string TutorialEventMoneyBoxWindowView::MultiplierText() const { return TextOf(_multiplier); }
std::string TutorialEventMoneyBoxWindowView::DescriptionText() const { return TextOf(_description); }

// The texts are rebuilt at each opening, so a changed multiplier or first milestone is picked up.
void EventTutorialMoneyBoxWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  const std::string multiplier = std::to_string(_multiplier.GetCoinsMultiplier());
  const std::string milestone = std::to_string(_dataProvider.GetMilestone(EMilestoneType::Milestone1));
  view.SetPassLevelsText(_localization.Get("UI/MONEY_BOX_TUTORIAL_PASS_LEVELS"));
  view.SetGetCoinsText(_localization.Get("UI/MONEY_BOX_TUTORIAL_GET_COINS"));
  view.SetBuyMoneyBoxText(_localization.Get("UI/MONEY_BOX_TUTORIAL_BUY_MONEY_BOX"));
  view.SetHeaderText(contracts::FormatIndexed(_localization.Get("UI/MONEY_BOX_TUTORIAL_HEADER"), {multiplier}));
  // The order of the arguments is part of the translated text: the multiplier comes first, the
  // milestone second. The header takes the multiplier alone.
  view.SetDescriptionText(
      contracts::FormatIndexed(_localization.Get("UI/MONEY_BOX_TUTORIAL_DESCRIPTION"), {multiplier, milestone}));
  view.SetTapToExitText(_localization.Get("UI/MONEY_BOX_TUTORIAL_EXIT"));
  view.SetMultiplierText(multiplier);
}

void EventTutorialMoneyBoxWindow::Listen(TutorialEventMoneyBoxWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
}

// ---- the panel ----

void EventMoneyBoxPanelView::BindView(std::string_view templateName) {
  auto& root = Owner();
  _bubbleText = &engine::BindChildComponent<engine::UiText>(root, "BubbleText", templateName);
  _bubble = &engine::BindChild(root, "Bubble", templateName);
  _full = &engine::BindChild(root, "Full", templateName);
  _count = &engine::BindChild(root, "Count", templateName);
  _icon = &engine::BindChildComponent<engine::UiImage>(root, "Icon", templateName);
  // The button is optional: a root without one still binds and simply raises no clicks.
  if (auto* button = root.GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
  // Starts hidden, so nothing shows before the panel logic has filled it.
  root.SetActive(false);
}

void EventMoneyBoxPanelView::SetBubleText(const std::string& text) { SetText(_bubbleText, text); }
void EventMoneyBoxPanelView::SetBubleEnabled(bool shown) { engine::SetActiveIfPresent(_bubble, shown); }
// The full mark and the count replace each other; setting both here keeps them from showing
// together.
void EventMoneyBoxPanelView::SetFull(bool isFull) {
  engine::SetActiveIfPresent(_full, isFull);
  engine::SetActiveIfPresent(_count, !isFull);
}
void EventMoneyBoxPanelView::SetMoneyBoxIcon(const std::string& sprite) {
  if (_icon && !sprite.empty()) _icon->SetSprite(sprite);
}
std::string EventMoneyBoxPanelView::BubbleText() const { return TextOf(_bubbleText); }
bool EventMoneyBoxPanelView::BubbleShown() const { return Shown(_bubble); }
bool EventMoneyBoxPanelView::FullShown() const { return Shown(_full); }

// The view goes to the base class as a pointer and is kept here under its own type as well, for
// the box's setters.
EventMoneyBoxPanel::EventMoneyBoxPanel(EventMoneyBoxPanelView& view, IEventMoneyBoxStorage& storage,
                                       IAccumulatedEventMoneyBoxStorage& accumulated, IEventMoneyBoxIconProvider& icons,
                                       IEventMoneyBoxDataProvider& dataProvider, ui::IUiController& ui,
                                       ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _storage(storage),
      _accumulated(accumulated),
      _icons(icons),
      _dataProvider(dataProvider),
      _ui(ui) {}

// The panel listens only while shown. Drawing first catches up on changes made while it was
// hidden.
void EventMoneyBoxPanel::OnBeforeShow() {
  OnMoneyBoxChange();
  _changed = _storage.OnChange.Subscribe([this] { OnMoneyBoxChange(); });
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
}

void EventMoneyBoxPanel::OnBeforeHide() {
  _changed.Reset();
  _viewClick.Reset();
}

// Repeats the resets of hiding, because a panel may be disposed of while it is still shown.
void EventMoneyBoxPanel::OnBeforeDisposable() {
  _changed.Reset();
  _viewClick.Reset();
}

void EventMoneyBoxPanel::Dispose() {
  OnBeforeDisposable();
  _onClick.Clear();
}

// A bought box is not redrawn and keeps its last picture; the state controller is what takes the
// panel away.
void EventMoneyBoxPanel::OnMoneyBoxChange() {
  if (_storage.IsPurchased()) return;
  const std::string text = _accumulated.GetFormattedAccumulatedMoney();
  _view.SetBubleText(text);
  // Without text the bubble is hidden rather than left empty.
  _view.SetBubleEnabled(!text.empty());
  _view.SetFull(_accumulated.MoneyBoxIsFull());
  // The callback holds the view, not the panel, so the view must outlive a pending load.
  _icons.GetPanelIcon(_dataProvider.GetMoneyBoxType(),
                      [view = &_view](const std::string& sprite) { view->SetMoneyBoxIcon(sprite); });
}

void EventMoneyBoxPanel::OnViewClick() {
  // Listeners hear the click even when the panel is not marked as shown; only opening the window
  // depends on that mark.
  _onClick.Raise(*this);
  if (_isShow) _ui.OpenSingle(ui::EWindowType::MoneyBox);
}

// Ties the panel's visibility to the box: the controller's events show and hide it, and the
// storage reveals a purchase. The controller is needed just for subscribing and is not kept.
EventMoneyBoxPanelStateController::EventMoneyBoxPanelStateController(Meta::IEventMoneyBoxController& controller,
                                                                     IEventMoneyBoxStorage& storage,
                                                                     ui::IUiController& ui, IEventMoneyBoxPanel& panel)
    : _storage(storage), _ui(ui), _panel(panel) {
  _started = controller.OnEventStarted.Subscribe([this] { OnEventStarted(); });
  _finished = controller.OnEventFinished.Subscribe([this] { OnEventFinished(); });
  _changed = _storage.OnChange.Subscribe([this] { OnMoneyBoxChange(); });
}

// Marks the panel as allowed, but puts it on screen at once only if the main window is the current
// one.
void EventMoneyBoxPanelStateController::OnEventStarted() {
  _panel.SetIsShow(true);
  _ui.SetState(ui::EPanelType::MoneyBox, _ui.Current() == ui::EWindowType::MainWindow);
  // A launch also raises the start for a resumed box, which may be bought already; this check then
  // hides the panel again.
  OnMoneyBoxChange();
}

// A purchase counts as the end for the panel, even though the controller raises no finish for it
// here.
void EventMoneyBoxPanelStateController::OnMoneyBoxChange() {
  if (_storage.IsPurchased()) OnEventFinished();
}

void EventMoneyBoxPanelStateController::OnEventFinished() {
  _panel.SetIsShow(false);
  _changed.Reset();
}

// The callbacks capture this, so all three subscriptions must end before the object does.
void EventMoneyBoxPanelStateController::Dispose() {
  _started.Reset();
  _finished.Reset();
  _changed.Reset();
}

}  // namespace events
