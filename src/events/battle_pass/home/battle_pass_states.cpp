/*
 * Drives a season through a fixed chain of states, from Initial to Completed, and fits it into a
 * queue of launchers. The state controller enters a state and runs its listener; the listener
 * raises OnExecuted when its part is done, and the controller passes this on as OnStateEndExecute.
 * The launcher answers by saving the ended state and advancing to the next, with InProgress as the
 * resting point until the season's time is over. It also follows window switches to decide when to
 * raise OnDone for the next launcher or OnDoneAll to end the queue.
 */
#include "events/battle_pass/home/battle_pass_states.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace events {

using S = EBattlePassEventState;

// ---- state machine ----

BattlePassEventStateController::BattlePassEventStateController(std::vector<IEventStateListener*> listeners)
    : _transitions{{S::Initial, S::StartCutsceneShow},      {S::StartCutsceneShow, S::StartWindowOpen},
                   {S::StartWindowOpen, S::MainWindowOpen}, {S::MainWindowOpen, S::InProgress},
                   {S::InProgress, S::EndCutsceneShow},     {S::EndCutsceneShow, S::EndWindowOpen},
                   {S::EndWindowOpen, S::RewardReceive},    {S::RewardReceive, S::Completed}} {
  for (auto* listener : listeners) {
    // One listener per state: a second one stops construction. The listeners come as raw pointers
    // and are used whenever their state is entered, so they must outlive this controller.
    if (!_listeners.emplace(listener->ListenerType(), listener).second)
      throw std::logic_error("BattlePassEventStateController: two listeners of state " +
                             std::to_string(static_cast<std::int32_t>(listener->ListenerType())));
    _executed.push_back(listener->OnExecuted.Subscribe(
        [this](IEventStateListener& done) { OnStateEndExecute.Raise(done.ListenerType()); }));
  }
}

// Returns right after Enter, because entering can finish states in nested calls and move
// _currentState on; going on with the loop could then match a later transition and step once more.
// From Completed, which starts no transition, nothing happens.
void BattlePassEventStateController::Advance() {
  for (const auto& transition : _transitions)
    if (transition.Prev == _currentState) {
      Enter(transition.Next);
      return;
    }
}

// Takes only a direct step of the table: from StartWindowOpen a request for MainWindowOpen is
// entered, one for InProgress is ignored.
void BattlePassEventStateController::Advance(EBattlePassEventState eventState) {
  if (eventState == _currentState) return;
  for (const auto& transition : _transitions)
    if (transition == EventStateTransition{_currentState, eventState}) {
      Enter(eventState);
      return;
    }
}

// _currentState changes before the listener runs, since Execute may report its end at once and the
// handler then advances from the new state. A state without a listener counts as ended the moment
// it is entered.
void BattlePassEventStateController::Enter(EBattlePassEventState state) {
  if (state == _currentState) return;
  _previousState = _currentState;
  _currentState = state;
  if (const auto it = _listeners.find(state); it != _listeners.end())
    it->second->Execute();
  else
    OnStateEndExecute.Raise(state);
}

void BattlePassEventStateController::Dispose() {
  _executed.clear();
  OnStateEndExecute.Clear();
}

// ---- listeners ----

void EventStateWindowListener::Execute() {
  _fiberManager.StopFiber(_routine);
  _routine = _fiberManager.StartFiber(ShowWindowProcess());
}

engine::Routine EventStateWindowListener::ShowWindowProcess() {
  // The window has to open over the main window: others are closed first, and the wait also covers
  // a switch still in progress.
  if (_uiController.Current() != ui::EWindowType::MainWindow) _uiController.BackFull();
  co_await engine::WaitWhile{
      [this] { return _uiController.Current() != ui::EWindowType::MainWindow || _uiController.IsWindowSwitching(); }};
  const auto alive = _alive.Watch();
  CreateView([this, alive](bool created) {
    if (alive) OnWindowCreated(created);
  });
}

// A view that could not be created ends the state at once, so the season does not wait for a
// window that never opens.
void EventStateWindowListener::OnWindowCreated(bool created) {
  if (!created) {
    OnExecuted.Raise(*this);
    return;
  }
  _windowOpened = true;
  _uiController.OpenSingle(_window);
}

void EventStateStartWindowOpenListener::CreateView(std::function<void(bool)> onCreated) {
  _windowFactory.CreateBeginViewAsync(_storage.SeasonId(),
                                      [this, onCreated = std::move(onCreated)](BattlePassBeginWindowView* view) {
                                        if (view) _beginWindow.SetWindow(*view);
                                        onCreated(view != nullptr);
                                      });
}

void EventStateEndWindowOpenListener::CreateView(std::function<void(bool)> onCreated) {
  _windowFactory.CreateEndViewAsync(_storage.SeasonId(),
                                    [this, onCreated = std::move(onCreated)](BattlePassEndWindowView* view) {
                                      if (view) _endWindow.SetWindow(*view);
                                      onCreated(view != nullptr);
                                    });
}

// The state ends when this listener's own window is left. _windowOpened filters out the same
// window opened by other code, and is cleared before the raise so that one opening reports once.
void EventStateWindowListener::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != _window || !_windowOpened) return;
  _windowOpened = false;
  OnExecuted.Raise(*this);
}

void EventStateWindowListener::Dispose() {
  _alive.End();
  _fiberManager.StopFiber(_routine);
  OnExecuted.Clear();
}

void EventStateMainWindowOpenListener::Execute() {
  _windowOpened = true;
  _uiController.OpenSingle(ui::EWindowType::BattlePassMainScreen);
}

// Giving way to a cutscene is not a closing. Main screen to Cutscene and back keeps _windowOpened
// set; the later switch from the main screen to MainWindow reports the end.
void EventStateMainWindowOpenListener::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::BattlePassMainScreen || newWindow == ui::EWindowType::Cutscene || !_windowOpened)
    return;
  _windowOpened = false;
  OnExecuted.Raise(*this);
}

EventStateReceiveRewardListener::EventStateReceiveRewardListener(
    IBattlePassCompleteRewardController& completeRewardController)
    : _completeRewardController(completeRewardController) {
  // Subscribed from construction on and dropped at the first completion, so this listener reports
  // a completion at most once in its life.
  _complete = _completeRewardController.OnComplete.Subscribe([this] {
    _complete.Reset();
    OnExecuted.Raise(*this);
  });
}

void EventStateReceiveRewardListener::Dispose() {
  _complete.Reset();
  OnExecuted.Clear();
}

// ---- launcher ----

BattlePassEventLauncher::BattlePassEventLauncher(
    IBattlePassController& controller, IBattlePassTimeController& timeController,
    IBattlePassProgressController& progressController, IBattlePassStepController& stepController,
    IBattlePassStorage& storage, IBattlePassEventStateController& stateController, IBattlePassPanel& panel,
    IBattlePassAutoOpenController& autoOpen, IBattlePassBuyingController& buying, IBattlePassPremiumController& premium,
    std::vector<IBattlePassRewardController*> rewardControllers, app::IFiberManager& fiberManager,
    IBattlePassConfigProvider& config, IEventBattlePassAnalyticsHelper& analytics)
    : _controller(controller),
      _timeController(timeController),
      _progressController(progressController),
      _stepController(stepController),
      _storage(storage),
      _stateController(stateController),
      _panel(panel),
      _autoOpen(autoOpen),
      _premium(premium),
      _rewardControllers(std::move(rewardControllers)),
      _fiberManager(fiberManager),
      _config(config),
      _analytics(analytics) {
  _subscriptions.push_back(
      _stateController.OnStateEndExecute.Subscribe([this](EBattlePassEventState s) { EventStateChanged(s); }));
  _subscriptions.push_back(_controller.OnStarted.Subscribe([this](bool isNew) { HandleStartEvent(isNew); }));
  _subscriptions.push_back(_controller.OnFinished.Subscribe([this] { HandleFinishEvent(); }));
  _subscriptions.push_back(_controller.OnTimeIsOver.Subscribe([this] { HandleExpiredEvent(); }));
  _subscriptions.push_back(buying.OnPremiumBought.Subscribe([this] { HandleUpdateData(); }));
  _subscriptions.push_back(_progressController.OnProgressChanged.Subscribe([this] { HandleUpdateData(); }));
  for (auto* rewards : _rewardControllers)
    _subscriptions.push_back(rewards->OnRewardTaken.Subscribe(
        [this](std::int32_t step, EBattlePassRewardConfigType track) { HandleUpdateStepData(step, track); }));
}

void BattlePassEventLauncher::HandleUpdateStepData(std::int32_t step, EBattlePassRewardConfigType track) {
  _stepController.TryUpdateStep(step, track);
}

bool BattlePassEventLauncher::IsWindowBreakQueue(ui::EWindowType window) {
  return window == ui::EWindowType::BattlePassInfoGeneralScreen ||
         window == ui::EWindowType::BattlePassInfoProgressScreen || window == ui::EWindowType::BattlePassBuyPremium ||
         window == ui::EWindowType::BattlePassShowRewards;
}

// These only cover the pass for a while: the queue is held until they give way to something other
// than the pass's main screen.
bool BattlePassEventLauncher::IsWindowIgnoreQueue(ui::EWindowType window) {
  return window == ui::EWindowType::RewardUniversal || window == ui::EWindowType::Cutscene ||
         window == ui::EWindowType::Preview;
}

// A single HardEventFinish condition with a Value0 of 1, in whichever group, is enough. A stored
// season id that the config does not list gives false.
bool BattlePassEventLauncher::IsHardFinished() const {
  const BattlePassSeasonConfigData* season = nullptr;
  for (const auto& candidate : _config.GetSeasonsConfigData())
    if (candidate.SeasonId() == _storage.SeasonId()) season = &candidate;
  if (!season) return false;
  for (const auto& group : season->Conditions())
    for (const auto& condition : group)
      if (condition.Condition == config::EConditionType::HardEventFinish && condition.Value0 == 1) return true;
  return false;
}

void BattlePassEventLauncher::Launch() {
  // A hard-finished season has its time forced to the end and passes the queue on without being
  // started; a debug season is exempt.
  if (_storage.IsRunning() && !_storage.IsDebugActive() && IsHardFinished()) {
    _timeController.ForceFinishTime();
    OnDone.Raise();
    return;
  }
  // Presented to its end but not closed (the game stopped in between): closed now, so the
  // next season can start.
  if (_storage.IsRunning() && _storage.State() == EBattlePassEventState::Completed) _controller.TryFinishEvent();
  if (!_controller.TryStartEvent()) {
    OnDone.Raise();
    return;
  }
  _stateController.Run(_storage.State());
  _controller.EventBriefingStart();
  CheckEventState();
}

void BattlePassEventLauncher::CheckEventState() {
  if (_timeController.IsBattlePassExpired()) return;
  // The launcher saves a state when it has ended, so the season resumes with the one after it:
  // saved as StartWindowOpen, it enters MainWindowOpen, and the return below leaves the queue
  // waiting for that window.
  if (_stateController.Current() != EBattlePassEventState::InProgress) {
    _stateController.Advance();
    // Saved just after the main window's state (the game ended before the next was
    // saved), the season is in progress at once: no window is left whose closing would
    // pass the queue on.
    if (_stateController.Current() != EBattlePassEventState::InProgress) return;
  }
  _panel.ShowPanel();
  _panel.UpdateMarker(_storage.IsRewardReady());
  if (!_autoOpen.TryOpenWindow()) MoveToNextLauncher();
}

void BattlePassEventLauncher::MoveToNextLauncher() {
  _controller.EventBriefingEnd();
  auto alive = _alive.Watch();
  // Raised a frame later, so the launcher may have been disposed by then; the token is checked
  // first.
  _fiberManager.StartOnNextFrame([this, alive] {
    if (alive.Alive()) OnDone.Raise();
  });
}

void BattlePassEventLauncher::LeaveWindow(ui::EWindowType newWindow) {
  _leftForIgnored = IsWindowIgnoreQueue(newWindow);
  if (_leftForIgnored) return;
  if (IsWindowBreakQueue(newWindow)) {
    auto alive = _alive.Watch();
    _fiberManager.StartOnNextFrame([this, alive] {
      if (alive.Alive()) OnDoneAll.Raise();
    });
    return;
  }
  MoveToNextLauncher();
}

// Main screen to RewardUniversal sets _leftForIgnored and raises nothing. From there a return to
// the main screen is ignored, while a switch to MainWindow counts as leaving the pass, clears the
// flag and moves the queue on.
void BattlePassEventLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (oldWindow == ui::EWindowType::BattlePassMainScreen ||
      (_leftForIgnored && IsWindowIgnoreQueue(oldWindow) && newWindow != ui::EWindowType::BattlePassMainScreen))
    LeaveWindow(newWindow);
  else if (oldWindow == ui::EWindowType::BattlePassEnd && newWindow != ui::EWindowType::RewardUniversal)
    LeaveWindow(newWindow);
}

void BattlePassEventLauncher::HandleStartEvent(bool isNewEvent) {
  engine::Log::Info("HandelStartEvent");
  if (isNewEvent) OnEventStart.Raise();
  _progressController.Check();
  _stepController.TryInitData(isNewEvent);
  // The golden pass's lives limits live in memory: set again with every start.
  _premium.CheckState();
  _stepController.TryUpdateStepsData();
}

void BattlePassEventLauncher::HandleFinishEvent() {
  _premium.CheckState();
  _panel.HidePanel();
}

// From InProgress this enters EndCutsceneShow, so the ending is under way before OnEventFinish and
// OnDoneAll are heard.
void BattlePassEventLauncher::HandleExpiredEvent() {
  _stateController.Advance();
  OnEventFinish.Raise();
  OnDoneAll.Raise();
}

void BattlePassEventLauncher::HandleUpdateData() { _stepController.TryUpdateStepsData(); }

// Saved before advancing, because Advance can end further states in nested calls and their saves
// must come last. It also makes a restart repeat an unfinished state: with the StartWindowOpen
// window on screen the saved state is still StartCutsceneShow, so the next launch opens that
// window again.
void BattlePassEventLauncher::EventStateChanged(EBattlePassEventState state) {
  _storage.SetState(state);
  switch (state) {
    case S::Initial: _stateController.Advance(S::StartCutsceneShow); break;
    case S::StartCutsceneShow: _stateController.Advance(S::StartWindowOpen); break;
    case S::StartWindowOpen:
      _analytics.SetCurrentWindow("MainEventWindow");
      _analytics.SetPreviousWindow("tutor");
      _stateController.Advance(S::MainWindowOpen);
      break;
    case S::MainWindowOpen: _stateController.Advance(S::InProgress); break;
    case S::InProgress: _panel.ShowPanel(); break;
    case S::EndCutsceneShow: _stateController.Advance(S::EndWindowOpen); break;
    case S::EndWindowOpen: _stateController.Advance(S::RewardReceive); break;
    case S::RewardReceive: _stateController.Advance(S::Completed); break;
    case S::Completed: _controller.TryFinishEvent(); break;
    case S::Undefined: break;
  }
}

// Ending the token silences raises already scheduled for the next frame, which clearing the
// subscriptions alone would not stop.
void BattlePassEventLauncher::Dispose() {
  _subscriptions.clear();
  _alive.End();
  OnDone.Clear();
  OnDoneAll.Clear();
  OnEventStart.Clear();
  OnEventFinish.Clear();
}

}  // namespace events
