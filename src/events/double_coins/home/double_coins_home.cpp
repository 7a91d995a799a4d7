/*
 * Runs the double-coins event at home: the launcher starts a run if the rules allow, shows the
 * panel and may open the window, both through calls that end at the controller or the panel. The
 * window and the panel read the remaining time from the controller on every update while they are
 * open, and close themselves when it reaches zero. The views hold the texts and pass clicks on;
 * decisions are made in the window, panel and launcher. The launch step ends with OnDone, which
 * the launcher raises at once or on the controller's close event.
 */
#include "events/double_coins/home/double_coins_home.h"

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/audio/common_audio.h"
#include "contracts/shop/shop_analytics.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/double_coins/model/double_coins_config.h"
#include "events/double_coins/model/double_coins_controller.h"
#include "events/double_coins/model/double_coins_storage.h"

namespace events {

void RegisterEventDoubleCoinsHomeComponents(engine::TemplateLibrary& library) {
  // The window's name stands for both components, as they are registered together; this makes
  // repeated calls harmless.
  if (library.HasComponentType("EventDoubleCoinsWindowView")) return;
  library.RegisterComponent("EventDoubleCoinsWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventDoubleCoinsWindowView>();
                            });
  library.RegisterComponent("EventDoubleCoinsPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventDoubleCoinsPanelView>();
                            });
}

std::string EventDoubleCoinsCountdown(app::ITimeFormatter& formatter, float seconds) {
  return formatter.GetColonFormattedTime(static_cast<double>(seconds), app::ETimeFormat::HMS, false);
}

// ---- window ----

void EventDoubleCoinsWindowView::BindView(std::string_view templateName) {
  Connect("ButtonUse", templateName, OnClick);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  _multiplierText = &engine::BindChildComponent<engine::UiText>(Owner(), "MultiplierText", templateName);
  HideWhenCreated();
}

void EventDoubleCoinsWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }
void EventDoubleCoinsWindowView::SetCoinMultiplierText(std::int32_t value) {
  _multiplierText->SetText("x" + std::to_string(value));
}
std::string EventDoubleCoinsWindowView::TimerText() const { return _timerText->Text(); }
std::string EventDoubleCoinsWindowView::MultiplierText() const { return _multiplierText->Text(); }

// Both texts are filled before the window shows. The multiplier is set here alone, so a value
// changed while the window is open appears at the next opening; the timer is refreshed by
// CustomUpdate.
void EventDoubleCoinsWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  _isOpen = true;
  auto& view = _lazyView.Get();
  view.SetCoinMultiplierText(_config.CoinMultiplier());
  view.SetTimer(EventDoubleCoinsCountdown(_timeFormatter, _controller.GetRemainingTime()));
}

void EventDoubleCoinsWindow::Listen(EventDoubleCoinsWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnClick.Subscribe([this] { ClickUseButton(); });
}

void EventDoubleCoinsWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _isOpen = false;
}

void EventDoubleCoinsWindow::CustomUpdate(float) {
  EventDoubleCoinsWindowView* view = _lazyView.TryGet();
  // Updates also arrive while the window is closed or before its view has been created.
  if (!_isOpen || !view) return;
  const float left = _controller.GetRemainingTime();
  if (left <= 0.0f) Back();
  view->SetTimer(EventDoubleCoinsCountdown(_timeFormatter, left));
}

// This window goes back before the shop is requested. The shop analytics get the window's name
// ahead of that request, so it is already set when the shop opens.
void EventDoubleCoinsWindow::ClickUseButton() {
  Back();
  _audio.PlaySound(contracts::ECommonAudio::TAP);
  _shopAnalytics.SetPreviousWindow("EventDoubleCoinsWindow");
  _controller.TryShowBankWindow();
}

// ---- panel ----

void EventDoubleCoinsPanelView::BindView(std::string_view templateName) {
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  // The button is optional: without one on the root the panel still counts down but can't be
  // clicked.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void EventDoubleCoinsPanelView::SetTimerText(const std::string& text) { _timerText->SetText(text); }
std::string EventDoubleCoinsPanelView::TimerText() const { return _timerText->Text(); }

void EventDoubleCoinsPanel::TryShowPanel() {
  if (_showable || _controller.GetRemainingTime() <= 0.0f) return;
  // Set before Show, because CanShow answers with this flag.
  _showable = true;
  Show();
}

void EventDoubleCoinsPanel::OnBeforeShow() {
  // Listens while the panel is shown; hiding, OnBeforeDisposable and Dispose each drop the
  // subscription.
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
}

void EventDoubleCoinsPanel::CustomUpdate(float) {
  if (!State()) return;
  const float left = _controller.GetRemainingTime();
  if (left <= 0.0f) Hide();
  _view.SetTimerText(EventDoubleCoinsCountdown(_timeFormatter, left));
}

void EventDoubleCoinsPanel::OnViewClick() {
  _audio.PlaySound(contracts::ECommonAudio::TAP);
  _onClick.Raise(*this);
  // Listeners of _onClick run first and may hide the panel, so its state is checked again before
  // the window opens. "manually" tells this opening from the launcher's "auto".
  if (State()) _controller.ShowEventWindow("manually");
}

// ---- launcher ----

EventDoubleCoinsLauncher::EventDoubleCoinsLauncher(
    IEventDoubleCoinsStorage& storage, config::IConditionsChecker& conditions, IEventDoubleCoinsConfigProvider& config,
    app::IDateTimeProvider& dateTimeProvider, IEventDoubleCoinsController& controller, IEventDoubleCoinsPanel& panel)
    : _storage(storage),
      _conditions(conditions),
      _config(config),
      _dateTimeProvider(dateTimeProvider),
      _controller(controller),
      _panel(panel) {
  // Outside a launch the queue is not listening: an OnDone then changes nothing.
  _closeEvent = _controller.OnCloseEvent.Subscribe([this] { OnDone.Raise(); });
}

void EventDoubleCoinsLauncher::Launch() {
  // The time is checked again because CheckAvailability also returns true right after asking for a
  // new run, without looking at the outcome.
  if (CheckAvailability() && _controller.GetRemainingTime() > 0.0f) {
    _panel.TryShowPanel();
    if (CheckShowWindow()) {
      // Noted before the window opens, so the waiting period counts from the opening and not from
      // the closing.
      _storage.SetLastTimeEventWindowLaunched(_dateTimeProvider.GetCurrentTime());
      _controller.ShowEventWindow("auto");
      // Leaves without OnDone: the close event raises it later. Falling through would let the
      // queue go on while the window is open.
      return;
    }
  }
  OnDone.Raise();
}

bool EventDoubleCoinsLauncher::CheckAvailability() {
  // A run that still has time continues without looking at the configuration or rules, so rules
  // that stopped holding don't end it.
  if (_controller.IsEventHaveTime()) return true;
  // No start rules at all start nothing: a run needs one group of rules that holds.
  if (!_config.IsUsable() || _config.GetConditions().empty()) return false;
  const config::ConditionDataList* holding = nullptr;
  if (!_conditions.CheckConditions(_config.GetConditions(), holding)) return false;
  _controller.TryStartNewEvent(false, false);
  return true;
}

bool EventDoubleCoinsLauncher::CheckShowWindow() const {
  return !CheckLaunchedToday() && (_storage.StartCount() == 0 || _controller.GetRemainingTime() > 0.0f);
}

// Measures hours since the last automatic opening, not calendar days. With a threshold of 24, a
// window opened at 20:00 is held back at 19:00 the next day (23 hours) and allowed from 20:00,
// since exactly 24 is not less than 24.
bool EventDoubleCoinsLauncher::CheckLaunchedToday() const {
  const double hours = (_dateTimeProvider.GetCurrentTime() - _storage.LastTimeEventWindowLaunched()).TotalHours();
  return hours < _config.ShowWindowTresHoldH();
}

void EventDoubleCoinsLauncher::Dispose() {
  // Dropped first, so a late close event can't raise OnDone on a disposed launcher.
  _closeEvent.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
