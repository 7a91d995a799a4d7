/*
 * Keeps the chain event's lives in one token balance and shows them in a panel, a window and a
 * launch step. The health controller owns the refill: two stored times say whether a countdown
 * runs, and its update fills the lives when the time is up. The panel polls the controller on
 * update, while the window redraws its hearts on opening and on a change of the token balance.
 * Buying in the window ends in the same RestoreHealth as the countdown. Initialize applies the
 * rules of a visit, and the launch step holds back its OnDone while the lives window it opened is
 * up.
 */
#include "events/chain/scene/event_chain_lives.h"

#include <algorithm>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/time_texts.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_scene.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"

namespace events {

using economy::ECurrencyType;

void RegisterEventChainLivesComponents(engine::TemplateLibrary& library) {
  // The name registered last stands for all three, so a second call registers nothing.
  if (library.HasComponentType("EventChainHealthWindowView")) return;
  library.RegisterComponent("EventChainHealthPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventChainHealthPanelView>();
                            });
  engine::RegisterPlainComponent<EventChainLifeView>(library, "EventChainLifeView");
  library.RegisterComponent("EventChainHealthWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventChainHealthWindowView>();
                            });
}

// ---- the count ----

std::int32_t EventChainLivesRecord::Lives() const { return _currencies.GetCurrency(ECurrencyType::ChainEventToken); }
// Negative values become 0, so -2 stores 0. The maximum is not applied here.
void EventChainLivesRecord::SetLives(std::int32_t value) {
  _currencies.SetCurrency(ECurrencyType::ChainEventToken, std::max(0, value));
}
bool EventChainLivesRecord::TakeOne() { return _currencies.SpendCurrency(ECurrencyType::ChainEventToken, 1, nullptr); }
std::int32_t EventChainLivesRecord::MaxLives() const { return _config.MaxHealth(); }

// A moment already past gives 0, and so does the MinValue stored when no countdown runs. With the
// refill at 12:10:00 and the time 12:08:30 the result is 90. Zero alone therefore doesn't tell a
// finished countdown from none; IsCountdownRunning does.
double EventChainHealthController::HealthTimer() const {
  return std::max(0.0, (_storage.NextTimeHealthRestore() - _timeProvider.GetCurrentTime()).TotalSeconds());
}

// Reads the same balance that EventChainLivesRecord changes, so there is no second count to keep
// in step.
std::int32_t EventChainHealthController::HealthAmount() const {
  return _currencies.GetCurrency(ECurrencyType::ChainEventToken);
}

// Sets the lives to the maximum rather than adding to them. The restore time also marks the run as
// visited for Initialize, and MinValue as the next time makes IsCountdownRunning false. The times
// and the balance change under one scope.
void EventChainHealthController::RestoreHealth() {
  const storage::ChangeScope change = _transactions.Begin();
  _storage.SetLastTimeHealthRestore(_timeProvider.GetCurrentTime());
  _storage.SetNextTimeHealthRestore(engine::DateTime::MinValue);
  _currencies.SetCurrency(ECurrencyType::ChainEventToken, _config.MaxHealth());
}

// A countdown is stored as a next time later than the last restore. Equal times, as after both are
// reset to MinValue, mean none.
bool EventChainHealthController::IsCountdownRunning() const {
  return _storage.NextTimeHealthRestore() > _storage.LastTimeHealthRestore();
}

void EventChainHealthController::Initialize() {
  // The run is over: both times are cleared, and lives and progress stay as they are. No countdown
  // is then left for TryRefill to finish.
  if (_clock.TimeLeft() <= 0.0) {
    const storage::ChangeScope change = _transactions.Begin();
    _storage.SetNextTimeHealthRestore(engine::DateTime::MinValue);
    _storage.SetLastTimeHealthRestore(engine::DateTime::MinValue);
    return;
  }
  const engine::DateTime lastRestore = _storage.LastTimeHealthRestore();
  // A last restore outside this run's start and finish comes from another run or was cleared, so
  // this is the first visit and the lives are filled. Both ends count as inside. Returning here
  // skips the progress reset below.
  if (lastRestore < _storage.EventStartTime() || lastRestore > _storage.EventFinishTime()) {
    RestoreHealth();
    return;
  }
  if (HealthAmount() > 0) return;
  const storage::ChangeScope change = _transactions.Begin();
  // Progress goes back before the countdown is looked at, so a player who returns after the time
  // has run out gets full lives but still starts from the first level.
  _storage.SetProgress(0);
  // An earlier visit already started the countdown. It is kept, since setting a new time on each
  // visit would push the refill further away.
  if (IsCountdownRunning()) {
    TryRefill();
    return;
  }
  // The stored delay is scaled to seconds: a delay of 30 with a converter of 60 would give 1800
  // seconds from now.
  const double delay = static_cast<double>(_storage.HealthRestorationDelay()) * _config.TimeConverter();
  _storage.SetNextTimeHealthRestore(_timeProvider.GetCurrentTime().AddSeconds(delay));
}

void EventChainHealthController::TryRefill() {
  // The running check matters because HealthTimer is also 0 without a countdown. Without it,
  // losing the last life would refill the lives on the next update, before a visit has started the
  // wait.
  if (HealthAmount() <= 0 && HealthTimer() <= 0.0 && IsCountdownRunning()) RestoreHealth();
}

// ---- panel ----

void EventChainHealthPanelView::BindView(std::string_view templateName) {
  _plusIcon = &engine::BindChild(Owner(), "PlusIcon", templateName);
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "Text", templateName);
  _crossIcon = &engine::BindChild(Owner(), "CrossIcon", templateName);
  // The button is optional: without one on the root the panel still shows the lives but takes no
  // taps from here.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void EventChainHealthPanelView::SetPlusIconVisible(bool isVisible) {
  if (_plusIcon) _plusIcon->SetActive(isVisible);
}

void EventChainHealthPanelView::SetCrossIconVisible(bool isVisible) {
  if (_crossIcon) _crossIcon->SetActive(isVisible);
}

void EventChainHealthPanelView::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

bool EventChainHealthPanelView::IsPlusIconShown() const { return _plusIcon && _plusIcon->ActiveSelf(); }
bool EventChainHealthPanelView::IsCrossIconShown() const { return _crossIcon && _crossIcon->ActiveSelf(); }

const std::string& EventChainHealthPanelView::Text() const {
  // The method returns a reference, so the text for an unbound view must outlive the call.
  static const std::string kNone;
  return _text ? _text->Text() : kNone;
}

EventChainHealthPanel::EventChainHealthPanel(EventChainHealthPanelView& view,
                                             ui::IPanelAttachSettingsProvider& attachSettings, ui::IUiController& ui,
                                             IEventChainEventSceneController& clock,
                                             IEventChainHealthController& health, app::ITimeFormatter& timeFormatter,
                                             IEventChainConfigProvider& config, IEventChainStorage& storage)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _ui(ui),
      _clock(clock),
      _health(health),
      _timeFormatter(timeFormatter),
      _config(config),
      _storage(storage) {}

bool EventChainHealthPanel::CanShow() const { return CanPlayChain(_storage, _config, _clock); }

// These subscriptions last only while the panel is shown; OnBeforeHide clears them. The panel
// hides itself when the run ends or when progress reaches the level count: with 20 levels, at
// progress 20.
void EventChainHealthPanel::OnBeforeShow() {
  _shown += _clock.OnEventFinish.Subscribe([this] { Hide(); });
  _shown += _storage.OnChanged().Subscribe([this] {
    if (_storage.Progress() >= _config.GetLevelCount(_storage.EventDateId())) Hide();
  });
  _shown += _view.OnClick.Subscribe([this] {
    // Click listeners hear of the tap before the lives window is asked to open.
    _onClick.Raise(*this);
    _ui.OpenSingle(ui::EWindowType::Health);
  });
}

void EventChainHealthPanel::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // A switch to a window other than Health brings the plus sign back.
  _view.SetPlusIconVisible(newWindow != ui::EWindowType::Health);
}

void EventChainHealthPanel::CustomUpdate(float) {
  const std::int32_t amount = _health.HealthAmount();
  // No life: the countdown to the refill; else the lives left.
  _view.SetCrossIconVisible(amount < 1);
  _view.SetText(amount < 1 ? _timeFormatter.GetColonFormattedTime(_health.HealthTimer(), app::ETimeFormat::HMS, false)
                           : std::to_string(amount));
}

void EventChainHealthPanel::Dispose() {
  _shown.Clear();
  _onClick.Clear();
}

// ---- window ----

void EventChainHealthWindowView::BindView(std::string_view templateName) {
  Connect("ButtonBuy", templateName, OnBuy);
  Connect("ButtonPlay", templateName, OnPlay);
  Connect("ButtonClose", templateName, OnClose);
  engine::GameObject& hearts = engine::BindChild(Owner(), "Hearts", templateName);
  // Children without a heart component are skipped. Both lists hold the same hearts in child
  // order, which the builder relies on to fill them from the first: one list serves the view's own
  // counts, the other the builder's interface.
  for (const auto& heart : hearts.Children())
    if (auto* view = heart->GetComponent<EventChainLifeView>()) {
      view->BindView(templateName);
      _hearts.push_back(view);
      _heartViews.push_back(view);
    }
  _timerPanel = &engine::BindChild(Owner(), "TimerPanel", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  _buttonBuy = &engine::BindChild(Owner(), "ButtonBuy", templateName);
  _buttonPlay = &engine::BindChild(Owner(), "ButtonPlay", templateName);
  _priceText = &engine::BindChildComponent<engine::UiText>(Owner(), "PriceText", templateName);
  _emptyText = &engine::BindChild(Owner(), "EmptyText", templateName);
  _fullText = &engine::BindChild(Owner(), "FullText", templateName);
  HideWhenCreated();
}

void EventChainLifeView::BindView(std::string_view templateName) {
  _full = &engine::BindChild(Owner(), "Full", templateName);
  _empty = &engine::BindChild(Owner(), "Empty", templateName);
}

void EventChainLifeView::SetActive(bool isActive) {
  _full->SetActive(isActive);
  _empty->SetActive(!isActive);
}

void EventChainHealthWindowView::SetTextsState(bool isZeroHealth) {
  _emptyText->SetActive(isZeroHealth);
  _fullText->SetActive(!isZeroHealth);
}

void EventChainHealthWindowView::SetHealthPrice(const std::string& text) { _priceText->SetText(text); }

void HealthWindowViewBuilder::Build() {
  EventChainHealthWindowView& view = _view.Get();
  const std::int32_t amount = _health.HealthAmount();
  const std::int32_t max = _config.MaxHealth();
  std::int32_t i = 0;
  // With a maximum of 5, 3 lives and 6 hearts in the template, hearts 0 to 2 are full, 3 and 4
  // empty, and 5 hidden. A maximum above the number of hearts adds none.
  for (IHealthWindowHeartView* heart : view.Hearts()) {
    heart->SetVisible(i < max);
    heart->SetActive(i < amount);
    ++i;
  }
  const bool noLife = amount < 1;
  view.SetTimerVisible(noLife);
  view.SetButtonBuyVisible(noLife);
  view.SetButtonPlayVisible(!noLife);
  view.SetTextsState(noLife);
  view.SetHealthPrice(std::to_string(_storage.HealthRestorationPrice()));
}

void EventChainHealthWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }

// Hidden hearts are left out, since the builder sets their full or empty state as well.
std::int32_t EventChainHealthWindowView::FullHearts() const {
  return static_cast<std::int32_t>(std::count_if(_hearts.begin(), _hearts.end(), [](EventChainLifeView* heart) {
    return heart->Owner().ActiveSelf() && heart->IsFull();
  }));
}

std::int32_t EventChainHealthWindowView::VisibleHearts() const {
  return static_cast<std::int32_t>(std::count_if(
      _hearts.begin(), _hearts.end(), [](EventChainLifeView* heart) { return heart->Owner().ActiveSelf(); }));
}

bool EventChainHealthWindowView::IsBuyVisible() const { return _buttonBuy->ActiveSelf(); }
bool EventChainHealthWindowView::IsPlayVisible() const { return _buttonPlay->ActiveSelf(); }
std::string EventChainHealthWindowView::TimerText() const { return _timerText->Text(); }

EventChainHealthWindow::EventChainHealthWindow(
    ui::LazyView<EventChainHealthWindowView>& view, IHealthWindowViewBuilder& viewBuilder,
    economy::ICurrencyStorage& currencies, IEventChainHealthController& health, IEventChainConfigProvider& config,
    IEventChainStorage& storage, app::ITimeFormatter& timeFormatter, ui::IUiController& ui,
    meta::IPlayLevelWindowContextFactory& contexts, meta::IPlayLevelWindow& playLevelWindow,
    contracts::IShopAnalyticsHelper& shopAnalytics, storage::IStorageTransactions& transactions)
    : LazyViewWindow(view),
      _viewBuilder(viewBuilder),
      _currencies(currencies),
      _health(health),
      _config(config),
      _storage(storage),
      _timeFormatter(timeFormatter),
      _ui(ui),
      _contexts(contexts),
      _playLevelWindow(playLevelWindow),
      _shopAnalytics(shopAnalytics),
      _transactions(transactions) {
  // This listener stays from construction to Dispose, not just while the window is open, so the
  // flag keeps balance changes from building a closed window. It is also what redraws the hearts
  // and buttons after a purchase.
  _balance = _currencies.OnChange.Subscribe([this](ECurrencyType type, std::int32_t, std::int32_t) {
    if (type == ECurrencyType::ChainEventToken && _isOpened) Build();
  });
}

void EventChainHealthWindow::Build() { _viewBuilder.Build(); }

void EventChainHealthWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // The flag must be set before CustomUpdate, which returns at once without it. That direct call
  // writes the countdown on opening instead of leaving the old text until the next update.
  _isOpened = true;
  Build();
  CustomUpdate(0.0f);
}

void EventChainHealthWindow::OnBeforeClose() {
  // Cleared before the base closes the window, so balance changes and updates from here on leave
  // the view alone.
  _isOpened = false;
  LazyViewWindow::OnBeforeClose();
}

void EventChainHealthWindow::Listen(EventChainHealthWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnBuy.Subscribe([this] { Buy(); });
  bag += view.OnPlay.Subscribe([this] { Play(); });
}

void EventChainHealthWindow::CustomUpdate(float) {
  if (!_isOpened) return;
  _lazyView.Get().SetTimer(_timeFormatter.GetColonFormattedTime(_health.HealthTimer(), app::ETimeFormat::HMS, false));
}

void EventChainHealthWindow::Buy() {
  const std::int32_t price = _storage.HealthRestorationPrice();
  // The exact price is enough: at a price of 100, 100 coins buy and 99 lead to the shop.
  if (_currencies.GetCurrency(ECurrencyType::Coin) >= price) {
    const economy::AnalyticsSpendCoinsData report{
        economy::CoinAnalyticsTargetName(economy::ECoinAnalyticsTarget::LifeChain), price};
    // The coins and the lives in one change: a kill keeps both or neither.
    const storage::ChangeScope purchase = _transactions.Begin();
    // The lives are filled only if the spend succeeds. RestoreHealth opens its own scope inside
    // this one.
    if (_currencies.SpendCurrency(ECurrencyType::Coin, price, &report)) _health.RestoreHealth();
    return;
  }
  _shopAnalytics.SetPreviousWindow("Health");
  _ui.OpenEnqueue(ui::EWindowType::Shop);
}

void EventChainHealthWindow::Play() {
  // Until the event window's tutorial has been shown, Play only goes back and doesn't open the
  // level window.
  if (!_storage.EventWindowTutorialShown()) {
    Back();
    return;
  }
  meta::OpenPlayLevelWindow(_ui, _contexts, _playLevelWindow, app::ESceneType::CoreChain);
}

// ---- launch step ----

void EventChainHealthWindowLauncher::Launch() {
  // Both conditions are needed: a return from a level with lives left, or no lives without such a
  // return, finishes the step at once.
  if (_quit.QuittedCore() && _health.HealthAmount() < 1) {
    // The flag is used up here, so the same return doesn't open the window again at a later
    // launch.
    _quit.SetQuittedCore(false);
    _ui.OpenSingle(ui::EWindowType::Health);
    _isLaunchOpen = true;
    return;
  }
  OnDone.Raise();
}

void EventChainHealthWindowLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Only the closing of the window this step opened finishes it; one opened by a tap on the panel
  // leaves the mark unset and is ignored.
  if (oldWindow != ui::EWindowType::Health || !_isLaunchOpen) return;
  _isLaunchOpen = false;
  // OnDone waits for the next frame, so its listeners run after this window switch callback has
  // returned. The launcher may be disposed in between, so the fiber checks the lifetime before it
  // touches the object.
  _fibers.StartOnNextFrame([this, alive = _lifetime.Watch()] {
    if (alive) OnDone.Raise();
  });
}

void EventChainHealthWindowLauncher::Dispose() {
  // Ending the lifetime makes a fiber still waiting from OnAfterWindowSwitch do nothing when it
  // runs.
  _lifetime.End();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
