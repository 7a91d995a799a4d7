/*
 * Puts a timed event on the story home scene and leads from there into the event's own scene. The
 * launch step decides whether a run is available, tries to start one where needed and opens the
 * window; its queue goes on once that window is left, or at once if nothing opens. The panel waits
 * for the controller's start event before it may show, then counts down until the time is gone.
 * Window and panel both take their time from the controller and enter the scene through the same
 * function, so the time check is the same for both.
 */
#include "events/chain/home/event_chain_home.h"

#include "app/curtains.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "config/conditions/conditions_checker.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"

namespace events {

namespace {

std::string Countdown(app::ITimeFormatter& formatter, double seconds) {
  return formatter.GetColonFormattedTime(seconds, app::ETimeFormat::HMS, false);
}

}  // namespace

void RegisterEventChainHomeComponents(engine::TemplateLibrary& library) {
  // One name stands for both registrations, so a repeated call adds nothing.
  if (library.HasComponentType("EventChainWindowView")) return;
  library.RegisterComponent("EventChainWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventChainWindowView>();
                            });
  library.RegisterComponent("EventChainPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventChainPanelView>();
                            });
}

void EnterChainScene(IEventChainController& controller, app::ICurtainsController& curtains,
                     app::IContextSwitcherController& switcher) {
  // A window or panel can still be on screen when the time reaches zero; a tap then does nothing.
  if (controller.GetRemainingTime() <= 0.0) return;
  curtains.SetVariant(app::EDifficultType::Normal);
  switcher.Activate(app::ESceneType::MetaChain);
}

// ---- window ----

void EventChainWindowView::BindView(std::string_view templateName) {
  Connect("ButtonPlay", templateName, OnPlay);
  Connect("ButtonClose", templateName, OnClose);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  HideWhenCreated();
}

void EventChainWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }
std::string EventChainWindowView::TimerText() const { return _timerText->Text(); }

// Writes the countdown once before opening, so the window doesn't appear with an old text until
// the next update.
void EventChainWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  _updateTime = true;
  _lazyView.Get().SetTimer(Countdown(_timeFormatter, _controller.GetRemainingTime()));
}

void EventChainWindow::Listen(EventChainWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  // The scene switch tears the story home scene down, this window with it.
  bag += view.OnPlay.Subscribe([this] { EnterChainScene(_controller, _curtains, _switcher); });
}

void EventChainWindow::CustomUpdate(float) {
  // The flag is set before opening and cleared after closing, so updates leave the view alone
  // while the window is closed.
  if (!_updateTime) return;
  _lazyView.Get().SetTimer(Countdown(_timeFormatter, _controller.GetRemainingTime()));
}

// ---- panel ----

void EventChainButtonPanelView::BindView(std::string_view) {
  // Without a Button on the root the view stays silent and never reports a click.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void EventChainPanelView::BindView(std::string_view templateName) {
  EventChainButtonPanelView::BindView(templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
}

void EventChainPanelView::SetTimer(const std::string& text) { _timerText->SetText(text); }
std::string EventChainPanelView::TimerText() const { return _timerText->Text(); }

EventChainPanel::EventChainPanel(EventChainPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                                 IEventChainController& controller, app::ITimeFormatter& timeFormatter,
                                 ui::IUiController& ui, app::ICurtainsController& curtains,
                                 app::IContextSwitcherController& switcher)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _controller(controller),
      _timeFormatter(timeFormatter),
      _ui(ui),
      _curtains(curtains),
      _switcher(switcher) {
  // `_canShow` starts false and only this event sets it, so the panel has to be constructed before
  // the run is started.
  _started = _controller.OnEventStarted.Subscribe([this] { OnEventStarted(); });
}

void EventChainPanel::OnEventStarted() {
  _canShow = true;
  _checkEventTimer = true;
  // Under another window only the flags change, and CanShow answers true from then on.
  if (_ui.Current() == ui::EWindowType::MainWindow) _ui.SetState(ui::EPanelType::EventChain, true);
}

// The click subscription lasts for one showing: it is made here and dropped in OnBeforeHide.
void EventChainPanel::OnBeforeShow() {
  _viewClick = _view.OnClick.Subscribe([this] {
    // Raised before the time check, so listeners hear of the tap even when no scene switch
    // follows.
    _onClick.Raise(*this);
    EnterChainScene(_controller, _curtains, _switcher);
  });
}

void EventChainPanel::CustomUpdate(float deltaTime) {
  if (!_checkEventTimer || !_controller.IsEventRunning()) return;
  _view.SetTimer(Countdown(_timeFormatter, _controller.GetRemainingTime()));
  // The text changes every frame, but the expiry check waits for the counter to fall below zero.
  // With frames of 0.25 s, a counter reset to 1.0 reaches 0.0 after four frames and -0.25 after
  // the fifth, so the sixth checks again.
  if (_currEventTimerCheck < 0.0f) {
    if (_controller.GetRemainingTime() <= 0.0) {
      // Stops further updates and keeps the panel from being shown again until OnEventStarted sets
      // both flags.
      _checkEventTimer = false;
      _canShow = false;
      Hide();
    } else {
      _currEventTimerCheck = CheckEventTimerFrequency;
    }
  } else {
    _currEventTimerCheck -= deltaTime;
  }
}

void EventChainPanel::Dispose() {
  _onClick.Clear();
  _started.Reset();
  _viewClick.Reset();
}

// ---- launch step ----

bool EventChainLauncher::EventChainAvailable() {
  const bool gate = _conditionsChecker.CheckConditions(_chainConfigProvider.GetConditions());
  // True here means only that a first start was tried; Launch reads the remaining time afterwards
  // to see whether there is anything to play.
  if (_chainStorage.FirstStartCount() == 0 && gate) {
    _chainController.TryStartChain();
    return true;
  }
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const bool withinRun = now >= _chainStorage.EventStartTime() && now <= _chainStorage.EventFinishTime();
  // A run already begun stays available until its finish time, even if the conditions no longer
  // hold.
  if (!gate && !withinRun) return false;
  if (_chainController.IsEventRunning()) {
    _chainController.TryStartChain();
    return true;
  }
  // The run over: the next launch of another date window starts, if one qualifies.
  if (gate && now > _chainStorage.EventFinishTime()) {
    _chainController.TryStartChain();
    return _chainController.IsEventRunning();
  }
  // Closing or won: the window only when a run could still be played.
  return false;
}

void EventChainLauncher::Launch() {
  // The order matters: EventChainAvailable may start a run, so it is asked only when the window is
  // due, and the remaining time is read after it.
  if (!_chainController.IsWindowNeedShow() || !EventChainAvailable() || _chainController.GetRemainingTime() <= 0.0) {
    OnDone.Raise();
    return;
  }
  // Marks the window as opened by this step, before the opening can report any window switch.
  _launched = true;
  _chainStorage.SetLastTimeMetaWindowShowed(_dateTimeProvider.GetCurrentTime());
  _chainStorage.SetMetaWindowShowedDuringCurrentSession(true);
  _uiController.OpenSingle(ui::EWindowType::ChainEvent);
}

void EventChainLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Ignores an event window that was opened from elsewhere, so OnDone is raised once per launch.
  if (oldWindow != ui::EWindowType::ChainEvent || !_launched) return;
  _launched = false;
  _fibers.StartOnNextFrame([this] { OnDone.Raise(); });
}

void EventChainLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
