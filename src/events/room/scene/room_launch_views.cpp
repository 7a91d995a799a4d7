/*
 * Runs the event's launch step and the logic of its countdown panel and alert window. Launch takes
 * one of several paths: back to the main window when no event is started, the start cutscene
 * followed by the tutor on a first visit, or the progress bar's catch-up later on. The step
 * reports its end through OnDone, which may come at once or much later from a fiber, the bar's
 * callback or a window switch. A lifetime token keeps the fibers and the bar's callback from
 * touching a launcher that has been disposed.
 */
#include "events/room/scene/room_launch_views.h"

#include <memory>
#include <utility>

#include "app/fibers.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "events/room/home/event_room_cutscenes.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_rewards.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "ui/panels/panels.h"
#include "ui/windows/template_view.h"

namespace events {

using engine::di::Scope;

namespace {

constexpr const char* kStartCutScenes = "events/room/start_cutscenes";

// The room shown is the running event's room.
bool ShowsEventRoom(const IEventRoomStorage& storage) {
  return storage.IsStarted() && storage.EventRoomId() == storage.CurrentEventRoomId();
}

EventRoomStartCutScenesAsset LoadStartCutScenes(app::IAmbitResourceProvider& resources) {
  const auto asset = resources.LoadAsset<app::TextAsset>(kStartCutScenes);
  // A missing asset gives empty data without a message, while an unreadable one is logged first.
  // Either way the room still gets an object to work with.
  if (!asset) return {};
  auto read = ReadEventRoomStartCutScenes(asset->text);
  if (!read) {
    engine::Log::Error("MetaEventRoomInstaller: " + read.Error().InFile(std::string(kStartCutScenes) + ".json").Text() +
                       "; the room plays no start cutscene");
    return {};
  }
  return std::move(*read);
}

template <typename View>
void RegisterView(engine::TemplateLibrary& templates, const char* name) {
  // Lets the registration run more than once on the same library: a name already known keeps its
  // first factory.
  if (templates.HasComponentType(name)) return;
  templates.RegisterComponent(name, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

}  // namespace

// ---- the event's step ----

EventRoomMetaLauncher::EventRoomMetaLauncher(IEventRoomStorage& storage, IEventRoomCutSceneController& cutscenes,
                                             ui::IUiController& uiController, app::IFiberManager& fibers,
                                             meta::IRewardProgressBarController* progressBar,
                                             IEventRoomRewardBoxController* rewardBoxes, ui::IPanelsStorage* panels)
    : _storage(storage),
      _cutscenes(cutscenes),
      _uiController(uiController),
      _fibers(fibers),
      _progressBar(progressBar),
      _rewardBoxes(rewardBoxes),
      _panels(panels) {}

void EventRoomMetaLauncher::Launch() {
  if (!_storage.IsStarted()) {
    (void)_fibers.StartFiber(OpenMaiWindow());
    return;
  }
  // Placed after the check for a started event; the path above refreshes the panel when the main
  // window arrives.
  UpdateSpecialOfferPanel();
  if (!_storage.IsShowedStartEventRoomCutScene()) {
    // Subscribed before the cutscene is asked for, so an end raised during that call is not
    // missed. OnDone is not raised here: it waits until the tutor that follows the cutscene is
    // closed.
    _cutsceneEnd = _cutscenes.OnCutsceneEnd.Subscribe([this] { OnEventRoomCutSceneFinished(); });
    (void)_cutscenes.TryPlayBeginEventRoomCutscene(_storage.EventRoomId());
    return;
  }
  // With both values at 5 there is nothing to show and the step ends at once; with 5 animated and
  // a progress of 7 the bar runs to 7 first.
  if (_storage.LastAnimatedProgress() == _storage.Progress()) {
    OnDone.Raise();
    return;
  }
  AnimateProgress();
}

void EventRoomMetaLauncher::AnimateProgress() {
  if (!_progressBar) {
    // No bar to catch up: the boxes wait for the bar's next visit.
    OnDone.Raise();
    return;
  }
  const std::int32_t progress = _storage.Progress();
  // The bar may finish after this launcher is disposed, so the handle is tested before any member
  // is used. The captured progress is the value the bar was sent to: if the bar goes to 7 and the
  // store reaches 8 meanwhile, the path without boxes records 7, and the next launch still
  // animates the rest.
  _progressBar->AnimateProgress(static_cast<float>(progress), [this, progress, alive = _lifetime.Watch()] {
    if (!alive) return;
    // The box controller records the caught-up value in the same change as the box it
    // pays; recording it first would leave it nothing to pay.
    if (_rewardBoxes)
      _rewardBoxes->TryGetReward();
    else
      _storage.SetLastAnimatedProgress(progress);
    OnDone.Raise();
  });
}

void EventRoomMetaLauncher::OnEventRoomCutSceneFinished() {
  // Makes the subscription serve once, so the end of a later cutscene does not open the tutor
  // again.
  _cutsceneEnd.Reset();
  // Stored before the tutor opens, so a launch after an interrupted tutor does not play the
  // cutscene a second time.
  _storage.SetIsShowedStartEventRoomCutScene(true);
  // Set before the fiber starts, so the flag is in place by the time the tutor window can close.
  _awaitingTutor = true;
  (void)_fibers.StartFiber(OpenTutor());
}

engine::Routine EventRoomMetaLauncher::OpenTutor() {
  const engine::LifetimeToken::Handle alive = _lifetime.Watch();
  // The cutscene's window is still closing: a window asked for meanwhile is refused.
  co_await engine::WaitWhile([this, &alive] { return alive.Alive() && _uiController.IsWindowSwitching(); });
  // The wait ends either because the switch is over or because the launcher is gone; only the
  // first may go on to the UI. The condition tests the handle first for the same reason.
  if (!alive) co_return;
  _uiController.OpenSingle(ui::EWindowType::EventRoomTutor);
}

engine::Routine EventRoomMetaLauncher::OpenMaiWindow() {
  const engine::LifetimeToken::Handle alive = _lifetime.Watch();
  const auto switching = [this, &alive] { return alive.Alive() && _uiController.IsWindowSwitching(); };
  // The stack refuses a switch asked during another: going back waits for its turn too.
  co_await engine::WaitWhile(switching);
  if (!alive) co_return;
  _uiController.BackFull();
  // Going back may itself start a switch, so the main window has to wait for a second turn.
  co_await engine::WaitWhile(switching);
  if (!alive) co_return;
  _uiController.OpenSingle(ui::EWindowType::MainWindow);
  // Raised once the main window has been asked for, without waiting for its switch to finish.
  OnDone.Raise();
}

void EventRoomMetaLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (oldWindow == ui::EWindowType::EventRoomTutor && _awaitingTutor) {
    // Only the first visit's tutor ends the step; a later one (the balance, too few
    // tokens) is no step of the queue.
    _awaitingTutor = false;
    OnDone.Raise();
  }
  // The offer panel's state depends on the event, which may have ended since the last visit, so it
  // is worked out again each time the main window arrives.
  if (newWindow == ui::EWindowType::MainWindow) UpdateSpecialOfferPanel();
}

void EventRoomMetaLauncher::UpdateSpecialOfferPanel() {
  if (!_panels || !_panels->Get(ui::EPanelType::SpecialOffer)) return;
  // An ended event keeps its room's id: only a running one shows its offer.
  const bool eventRoom = !_storage.EventRoomId().empty() && ShowsEventRoom(_storage);
  _uiController.SetState(ui::EPanelType::SpecialOffer, eventRoom);
}

void EventRoomMetaLauncher::Dispose() {
  // Ends the token first, so waiting fibers stop at their next check and a late bar callback
  // returns before it reaches the launcher.
  _lifetime.End();
  _cutsceneEnd.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

// ---- tutor window ----

void EventRoomTutorWindowView::BindView(std::string_view) { HideWhenCreated(); }

// ---- countdown ----

void EventRoomTimerPanelView::BindView(std::string_view templateName) {
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
}

void EventRoomTimerPanelView::SetTimerText(const std::string& text) {
  // Before BindView has found the text child there is nothing to write to, and the call does
  // nothing.
  if (_timerText) _timerText->SetText(text);
}

const std::string& EventRoomTimerPanelView::TimerText() const {
  // The method returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  return _timerText ? _timerText->Text() : kNone;
}

EventRoomTimerPanel::EventRoomTimerPanel(EventRoomTimerPanelView& view, IEventRoomTimerController& timer,
                                         app::ITimeFormatter& timeFormatter, IEventRoomStorage& storage,
                                         ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _timer(timer),
      _timeFormatter(timeFormatter),
      _storage(storage) {
  // Held from construction on, not from show, so the text also follows ticks that arrive while the
  // panel is hidden.
  _timeLeft = _timer.OnTimeLeft.Subscribe([this](engine::TimeSpan timeLeft) { ShowTimeLeft(timeLeft); });
}

bool EventRoomTimerPanel::CanShow() const { return ui::AbstractPanel::CanShow() && ShowsEventRoom(_storage); }

void EventRoomTimerPanel::Initialize() {
  // CanShow only governs later requests to show, so a panel of a room without a running event is
  // hidden here explicitly.
  if (!ShowsEventRoom(_storage)) Hide();
}

void EventRoomTimerPanel::OnBeforeShow() {
  if (!_storage.IsStarted()) {
    // Without a started event the timer is left alone and the text is set to zero, so no old
    // countdown stays on screen.
    ShowTimeLeft(engine::TimeSpan::Zero);
    return;
  }
  // The text is not written here; it changes when the timer raises OnTimeLeft.
  _timer.Start(_storage.EventFinishTime());
}

void EventRoomTimerPanel::ShowTimeLeft(engine::TimeSpan timeLeft) {
  _view.SetTimerText(_timeFormatter.GetColonFormattedTime(timeLeft, app::ETimeFormat::HMS, false));
}

// ---- alert ----

void EventRoomAlertWindowView::BindView(std::string_view templateName) {
  // Closing and spending both mean staying in the room, so they share one event; only the home
  // button raises the exit.
  Connect("ButtonClose", templateName, OnClickContinue);
  Connect("ButtonSpend", templateName, OnClickContinue);
  Connect("ButtonHome", templateName, OnClickExit);
  HideWhenCreated();
}

// The caller owns the bag, and the handlers hold this window by pointer, so the bag has to be
// cleared before the window goes.
void EventRoomAlertWindow::Listen(EventRoomAlertWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnClickContinue.Subscribe([this] { OnClickContinueView(); });
  bag += view.OnClickExit.Subscribe([this] { OnClickExit(); });
}

// ---- composition ----

void RegisterEventRoomLaunchComponents(engine::TemplateLibrary& templates) {
  // The strings are the names templates look components up by, so renaming a class here means
  // keeping its string or changing the templates with it.
  RegisterView<EventRoomTutorWindowView>(templates, "EventRoomTutorWindowView");
  RegisterView<EventRoomTimerPanelView>(templates, "EventRoomTimerPanelView");
  RegisterView<EventRoomAlertWindowView>(templates, "EventRoomAlertWindowView");
}

void BindEventRoomStartCutScenes(Scope& scope) {
  scope.Bind<EventRoomStartCutScenes>().As<IEventRoomStartCutScenes>().FromFactory([](Scope& s) {
    // The asset is loaded when the factory runs, not when the binding is made. The graph loader is
    // optional and is resolved with TryResolve, so a scope without one can still build the object.
    return std::make_unique<EventRoomStartCutScenes>(LoadStartCutScenes(s.Resolve<app::IAmbitResourceProvider>()),
                                                     s.TryResolve<EventRoomStartCutScenes::GraphLoader>());
  });
}

}  // namespace events
