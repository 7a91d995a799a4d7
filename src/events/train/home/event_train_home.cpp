/*
 * Starts, shows and ends a train run in the home scene, with the saved run as the state its
 * classes share. The launch step either offers the start window of a run already going or asks the
 * start controller for a new one, which may play a cutscene before it stores the run, starts the
 * clock and opens the window. The answer comes back through a stored callback, and a step left
 * waiting ends when that window closes or Play leaves the scene. Window, panel and end check all
 * listen to the same timer event.
 */
#include "events/train/home/event_train_home.h"

#include <memory>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "board/loading/level_data_sources.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/train/model/event_train_cutscenes.h"
#include "events/train/model/event_train_storage.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"

namespace events {

namespace {

std::string Countdown(app::ITimeFormatter& formatter, engine::TimeSpan timeLeft) {
  return formatter.GetColonFormattedTime(timeLeft, app::ETimeFormat::HMS, false);
}

}  // namespace

void RegisterEventTrainHomeComponents(engine::TemplateLibrary& library) {
  // One name stands for the pair: both types are registered together, so a second call returns
  // here and registers nothing twice.
  if (library.HasComponentType("EventTrainStartWindowView")) return;
  library.RegisterComponent("EventTrainStartWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventTrainStartWindowView>();
                            });
  library.RegisterComponent("EventTrainPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventTrainPanelView>();
                            });
}

void EventTrainSceneSwitchEntry::Enter() { _switcher.Activate(app::ESceneType::MetaTrain); }

// ---- starting a run ----

NewEventStartController::NewEventStartController(IEventTrainInfoProvider& info, IEventTrainDataProvider& data,
                                                 IEventTrainStorage& storage, IEventTrainCutsceneProvider& cutscenes,
                                                 contracts::ICutscenesController& cutscenesController,
                                                 IEventTrainTimerController& timer, ui::IUiController& ui,
                                                 storage::IPlayerProgressStorage& playerProgress,
                                                 app::IDateTimeProvider& dateTimeProvider,
                                                 storage::IStorageTransactions& transactions)
    : _info(info),
      _data(data),
      _storage(storage),
      _cutscenes(cutscenes),
      _cutscenesController(cutscenesController),
      _timer(timer),
      _ui(ui),
      _playerProgress(playerProgress),
      _dateTimeProvider(dateTimeProvider),
      _transactions(transactions) {
  // The finish of any cutscene arrives here, so it is compared with the one started by this
  // controller. The pointer is cleared before StoreRun, so a repeated finish cannot store the run
  // again.
  _cutsceneFinish = _cutscenesController.OnFinish.Subscribe([this](const contracts::CutsceneDataPtr& cutscene) {
    if (!_startedCutscene || cutscene != _startedCutscene) return;
    _startedCutscene = nullptr;
    StoreRun();
  });
}

void NewEventStartController::TryLaunchNewEvent(std::function<void(bool)> onDone) {
  // Kept as a member because a start cutscene may finish long after this call has returned.
  _onStartDone = std::move(onDone);
  const LaunchParamsData* launch = _info.GetConditionsAvailableEvent();
  const StartFinishEventModel* window = launch ? _data.GetStartFinishModel(*launch) : nullptr;
  if (!window) {
    Report(false);
    return;
  }
  StartNewEvent(*launch, *window);
}

void NewEventStartController::ForceStart() {
  const LaunchParamsData* launch = _info.GetAnyEvent();
  if (!launch) return;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // The launch's own window is not used: with a duration of 48 hours, a start at 10:00 on Monday
  // ends at 10:00 on Wednesday. The check for an already played end still applies.
  StartNewEvent(*launch, {now, now.AddHours(_data.GetData().EventDurationTimeH())});
}

void NewEventStartController::StartNewEvent(const LaunchParamsData& launch, const StartFinishEventModel& window) {
  // A launch is one run: the one whose window ends at the saved end has been played.
  if (window.FinishTime == _storage.FinishTime()) {
    Report(false);
    return;
  }
  _startedLaunch = launch;
  _startedWindow = window;
  const auto graph = _cutscenes.GetStartCutscene();
  // Without a cutscene the run is stored within this same call, so the callback may fire before
  // TryLaunchNewEvent returns.
  if (!graph || !graph->Data) {
    StoreRun();
    return;
  }
  // Set before StartCutscene, so the finish handler has something to match from the moment the
  // cutscene begins.
  _startedCutscene = graph->Data;
  _cutscenesController.StartCutscene(_startedCutscene, true);
}

void NewEventStartController::StoreRun() {
  const EventTrainData& data = _data.GetData();
  std::vector<RewardStoredData> rewards;
  for (const auto& box : _startedLaunch.RewardDatas()) {
    std::vector<economy::CurrencyItemData> items;
    // The items are cloned, so the saved boxes do not hold the configuration's own items.
    for (const auto& item : box.Items()) items.push_back(item.Clone());
    rewards.push_back({box.Progress(), std::move(items)});
  }
  {
    // The run, its lives and the emptied attempt record land together.
    const storage::ChangeScope change = _transactions.Begin();
    _storage.SetStartTime(_startedWindow.StartTime);
    _storage.SetProgress(0);
    _storage.SetFinishTime(_startedWindow.FinishTime);
    _storage.SetLevels(_startedLaunch.Levels());
    _storage.SetIsStarted(true);
    _storage.SetLives(data.MaxHealth());
    _storage.SetHealthRestorationPrice(data.HealthRestorationPrice());
    _storage.SetChainPassAttempt(1);
    _playerProgress.SetAttemptData(storage::ECoreType::Train, std::make_shared<storage::LevelAttemptData>());
    _storage.SetRewardDatas(std::move(rewards));
    // Both marks return to 0 with the progress; left at 7 from an earlier run, they would stand
    // ahead of the new one.
    _storage.SetLastAnimatedProgress(0);
    _storage.SetLastRewardedProgress(0);
  }
  // The block above has already ended the change, so the clock, the window and the listeners meet
  // a fully written run.
  _timer.Start(_startedWindow.FinishTime);
  _ui.OpenSingle(ui::EWindowType::EventTrainStart);
  OnEventStateChanged.Raise(ETrainEventState::Start);
  // Comes after the window was asked to open; the launch step then only notes that it is waiting
  // for the closing.
  Report(true);
}

void NewEventStartController::Report(bool started) {
  // A forced start brings no callback of its own, so there may be nobody to answer.
  if (_onStartDone) _onStartDone(started);
}

void NewEventStartController::Dispose() {
  // Released so that a late cutscene finish can no longer store a run; the callback goes too, as
  // it captures the launcher.
  _cutsceneFinish.Reset();
  _onStartDone = nullptr;
  OnEventStateChanged.Clear();
}

// ---- start window ----

void EventTrainStartWindowView::BindView(std::string_view templateName) {
  Connect("ButtonPlay", templateName, OnPlay);
  Connect("ButtonClose", templateName, OnClose);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  HideWhenCreated();
}

// Needs BindView first: the text pointer is null until then.
void EventTrainStartWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }
std::string EventTrainStartWindowView::TimerText() const { return _timerText->Text(); }

void EventTrainStartWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // Subscribed anew at each opening and released before closing, so a closed window's view gets no
  // more reports.
  _timeLeft = _timer.OnTimeLeft.Subscribe(
      [this](engine::TimeSpan timeLeft) { _lazyView.Get().SetTimer(Countdown(_timeFormatter, timeLeft)); });
}

void EventTrainStartWindow::Listen(EventTrainStartWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnPlay.Subscribe([this] {
    // Raised before entering, so the launcher can save the show time and end its step before the
    // scene switch is asked for.
    OnPlaySelected.Raise();
    _entry.Enter();
  });
}

void EventTrainStartWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _timeLeft.Reset();
}

void EventTrainStartWindow::Dispose() {
  _timeLeft.Reset();
  OnPlaySelected.Clear();
}

// ---- panel ----

void EventTrainPanelView::BindView(std::string_view templateName) {
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  // The button is optional: without one on the root, the panel still shows the time but forwards
  // no tap.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void EventTrainPanelView::SetTimer(const std::string& text) { _timerText->SetText(text); }
std::string EventTrainPanelView::TimerText() const { return _timerText->Text(); }

void EventTrainPanel::OnBeforeShow() {
  _viewClick = _view.OnClick.Subscribe([this] {
    // When the tap leads out of the scene, both subscriptions go first, so a second tap during the
    // switch starts nothing. An entry that stays in the scene keeps the panel listening.
    if (_entry.LeavesScene()) {
      _viewClick.Reset();
      _timeLeft.Reset();
    }
    _entry.Enter();
  });
  _timeLeft = _timer.OnTimeLeft.Subscribe([this](engine::TimeSpan timeLeft) {
    // A report that comes after the run was ended leaves the text as it stands.
    if (_storage.IsStarted()) _view.SetTimer(Countdown(_timeFormatter, timeLeft));
  });
  // The clock reports twice a second: the plate reads the time left from its first frame,
  // not the text it last showed (or its template's) until the next report.
  if (_storage.IsStarted())
    _view.SetTimer(Countdown(_timeFormatter, _storage.FinishTime() - _dateTimeProvider.GetCurrentTime()));
}

void EventTrainPanel::OnBeforeHide() {
  _viewClick.Reset();
  _timeLeft.Reset();
}

void EventTrainPanel::Dispose() {
  _onClick.Clear();
  _viewClick.Reset();
  _timeLeft.Reset();
}

// ---- run end ----

EventTrainController::EventTrainController(IEventTrainStorage& storage, IEventTrainTimerController& timer,
                                           ui::IUiController& ui, app::IDateTimeProvider& dateTimeProvider)
    : _storage(storage), _timer(timer), _ui(ui), _dateTimeProvider(dateTimeProvider) {
  // The reported span is ignored: the end is judged from the saved finish time, by the same test
  // as at the scene's start.
  _timeLeft = _timer.OnTimeLeft.Subscribe([this](engine::TimeSpan) {
    if (!EndPassed()) return;
    _storage.SetIsStarted(false);
    _ui.SetState(ui::EPanelType::EventTrain, false);
    // Listening stops at the first end found, so Timeout is raised once and not at each later
    // report.
    _timeLeft.Reset();
    OnEventStateChanged.Raise(ETrainEventState::Timeout);
  });
}

bool EventTrainController::EndPassed() const {
  // Strictly past: exactly at the finish time the difference is zero and the run still goes on;
  // one second later it is negative and the run is over.
  return _storage.FinishTime() - _dateTimeProvider.GetCurrentTime() < engine::TimeSpan::Zero;
}

void EventTrainController::Initialize() {
  if (!_storage.IsStarted()) return;
  // Run ahead of the launch step, this makes an expired run read as not started there, so the
  // launcher goes on to look for a new one.
  if (EndPassed())
    _storage.SetIsStarted(false);
  else
    _timer.Start(_storage.FinishTime());
}

void EventTrainForceEndController::ForceEnd() {
  // The saved finish time stays, so a launch whose window ends at that same time still counts as
  // played.
  _storage.SetIsStarted(false);
  _ui.SetState(ui::EPanelType::EventTrain, false);
}

// ---- launch step ----

EventTrainLauncher::EventTrainLauncher(IEventTrainStorage& storage, IEventTrainDataProvider& data,
                                       INewEventStartController& starter, IEventTrainStartWindow& startWindow,
                                       ui::IUiController& ui, app::IDateTimeProvider& dateTimeProvider,
                                       IEventTrainSceneEntry& entry)
    : _storage(storage), _data(data), _starter(starter), _ui(ui), _dateTimeProvider(dateTimeProvider), _entry(entry) {
  _playSelected = startWindow.OnPlaySelected.Subscribe([this] {
    // Until Play leaves the scene, the window's closing ends the step.
    if (!_isLaunchOpen || !_entry.LeavesScene()) return;
    _storage.SetMetaStartAutoShowTime(_dateTimeProvider.GetCurrentTime());
    // Set before OnDoneAll, so the window switch that may follow does not raise OnDone as well.
    _isDone = true;
    OnDoneAll.Raise();
  });
}

void EventTrainLauncher::Launch() {
  if (_storage.IsStarted()) {
    const EventTrainData& data = _data.GetData();
    const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
    // Both limits are strict. With a cooldown of 60 minutes and a last show at 12:00, 13:00 is
    // still too early and 13:01 is not. With an expiry limit of 2 hours, a run with exactly 2
    // hours left no longer opens the window.
    const bool cooledDown = now > _storage.MetaStartAutoShowTime().AddMinutes(data.MetaStartWindowShowCooldownM());
    const bool timeEnough = (_storage.FinishTime() - now).TotalHours() > data.MetaWindowShowExpireH();
    if (cooledDown && timeEnough) {
      // Set before opening, so a switch reported during the call is already recognised as this
      // step's window.
      _isLaunchOpen = true;
      _ui.OpenSingle(ui::EWindowType::EventTrainStart);
    }
    _ui.SetState(ui::EPanelType::EventTrain, true);
    // A running run does not hold up the queue: the step ends with the window still open, and its
    // closing then only saves the show time.
    Done();
    return;
  }
  _starter.TryLaunchNewEvent([this](bool started) {
    if (started) {
      // The step stays unfinished here; closing the start window, or a Play that leaves the scene,
      // ends it.
      _isLaunchOpen = true;
      return;
    }
    _ui.SetState(ui::EPanelType::EventTrain, _storage.IsStarted());
    Done();
  });
}

void EventTrainLauncher::Done() {
  // Set before the event, so a window switch caused by a listener already updates the panel.
  _isDone = true;
  OnDone.Raise();
}

void EventTrainLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  // The flag is never lowered, so each later closing of the start window saves the time again and
  // restarts the cooldown.
  if (oldWindow == ui::EWindowType::EventTrainStart && _isLaunchOpen) {
    _storage.SetMetaStartAutoShowTime(_dateTimeProvider.GetCurrentTime());
    if (!_isDone) Done();
  }
  // The panel's own CanShow is false, so its return to the main window after a switch depends on
  // this call. Before the step is done the panel is left alone.
  if (_isDone)
    _ui.SetState(ui::EPanelType::EventTrain, newWindow == ui::EWindowType::MainWindow && _storage.IsStarted());
}

void EventTrainLauncher::Dispose() {
  _playSelected.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
