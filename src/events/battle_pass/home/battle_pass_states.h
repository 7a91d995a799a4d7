#pragma once
// A season's presentation in the home scene as a saved, linear state machine: opening,
// begin window, first showing of the main window, in progress, ending, end window, the
// claim of what is left, completed. Each state with work has a listener that reports
// when the work is done; the home launcher saves the finished state and moves on, so a
// restart resumes with the state after the saved one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass/model/battle_pass_rewards.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "ui/windows/ui_controller.h"

namespace events {

class IEventStateListener {
 public:
  virtual ~IEventStateListener() = default;
  engine::Event<IEventStateListener&> OnExecuted;
  virtual EBattlePassEventState ListenerType() const = 0;
  virtual void Execute() = 0;
};

class IBattlePassEventStateController {
 public:
  virtual ~IBattlePassEventStateController() = default;
  engine::Event<EBattlePassEventState> OnStateEndExecute;
  virtual EBattlePassEventState Current() const = 0;
  // Sets the state; runs nothing.
  virtual void Run(EBattlePassEventState beginState) = 0;
  // Follows the transition from the current state, if any.
  virtual void Advance() = 0;
  // Enters the state only when (current, state) is a transition.
  virtual void Advance(EBattlePassEventState eventState) = 0;
};

class BattlePassEventStateController : public IBattlePassEventStateController, public engine::IDisposable {
 public:
  // Two listeners of one state are a wiring error: throws std::logic_error.
  explicit BattlePassEventStateController(std::vector<IEventStateListener*> listeners);
  EBattlePassEventState Current() const override { return _currentState; }
  // The state left by the last move; Undefined before any.
  EBattlePassEventState Previous() const { return _previousState; }
  void Run(EBattlePassEventState beginState) override { _currentState = beginState; }
  void Advance() override;
  void Advance(EBattlePassEventState eventState) override;
  void Dispose() override;

  struct EventStateTransition {
    EBattlePassEventState Prev;
    EBattlePassEventState Next;
    bool operator==(const EventStateTransition&) const = default;
    std::size_t Hash() const {
      return std::hash<std::int32_t>{}(static_cast<std::int32_t>(Prev)) ^
             std::hash<std::int32_t>{}(static_cast<std::int32_t>(Next));
    }
  };

 private:
  void Enter(EBattlePassEventState state);

  EBattlePassEventState _currentState = EBattlePassEventState::Undefined;
  EBattlePassEventState _previousState = EBattlePassEventState::Undefined;
  std::map<EBattlePassEventState, IEventStateListener*> _listeners;
  std::vector<EventStateTransition> _transitions;
  std::vector<engine::Subscription> _executed;
};

// The two cutscene states' listeners live with the season's cutscenes.

class EventStateInitialListener : public IEventStateListener {
 public:
  EBattlePassEventState ListenerType() const override { return EBattlePassEventState::Initial; }
  void Execute() override {}
};

class BattlePassBeginWindowView;
class BattlePassEndWindowView;

// Makes a season's begin and end window views from the templates its content names. The
// callback gets the view, or none when the season names no template or it cannot be
// made.
class IBattlePassContentWindowFactory {
 public:
  virtual ~IBattlePassContentWindowFactory() = default;
  virtual void CreateBeginViewAsync(const std::string& seasonId,
                                    std::function<void(BattlePassBeginWindowView*)> callback) = 0;
  virtual void CreateEndViewAsync(const std::string& seasonId,
                                  std::function<void(BattlePassEndWindowView*)> callback) = 0;
};

// The windows hold the season's view from here to their closing.
class IBattlePassBeginWindow {
 public:
  virtual ~IBattlePassBeginWindow() = default;
  virtual void SetWindow(BattlePassBeginWindowView& window) = 0;
};
class IBattlePassEndWindow {
 public:
  virtual ~IBattlePassEndWindow() = default;
  virtual void SetWindow(BattlePassEndWindowView& window) = 0;
};

// Opens a window once only the home screen is showing and reports when it closes.
// The begin and end windows close every window above the home screen first, then have
// the season's view made; a season without one skips its window.
class EventStateWindowListener : public IEventStateListener,
                                 public ui::IAfterWindowSwitchListener,
                                 public engine::IDisposable {
 public:
  EventStateWindowListener(EBattlePassEventState state, ui::EWindowType window, ui::IUiController& uiController,
                           app::IFiberManager& fiberManager)
      : _state(state), _window(window), _uiController(uiController), _fiberManager(fiberManager) {}
  EBattlePassEventState ListenerType() const override { return _state; }
  void Execute() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 protected:
  // Has the view made and handed to the window; `onCreated` tells whether it was.
  virtual void CreateView(std::function<void(bool)> onCreated) = 0;

 private:
  engine::Routine ShowWindowProcess();
  void OnWindowCreated(bool created);

  EBattlePassEventState _state;
  ui::EWindowType _window;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  app::RoutineHandle _routine;
  bool _windowOpened = false;
  engine::LifetimeToken _alive;
};

class EventStateStartWindowOpenListener : public EventStateWindowListener {
 public:
  EventStateStartWindowOpenListener(ui::IUiController& uiController, IBattlePassContentWindowFactory& windowFactory,
                                    IBattlePassStorage& storage, IBattlePassBeginWindow& window,
                                    app::IFiberManager& fiberManager)
      : EventStateWindowListener(EBattlePassEventState::StartWindowOpen, ui::EWindowType::BattlePassBegin, uiController,
                                 fiberManager),
        _windowFactory(windowFactory),
        _storage(storage),
        _beginWindow(window) {}

 protected:
  void CreateView(std::function<void(bool)> onCreated) override;

 private:
  IBattlePassContentWindowFactory& _windowFactory;
  IBattlePassStorage& _storage;
  IBattlePassBeginWindow& _beginWindow;
};

class EventStateEndWindowOpenListener : public EventStateWindowListener {
 public:
  EventStateEndWindowOpenListener(ui::IUiController& uiController, IBattlePassContentWindowFactory& windowFactory,
                                  IBattlePassStorage& storage, IBattlePassEndWindow& window,
                                  app::IFiberManager& fiberManager)
      : EventStateWindowListener(EBattlePassEventState::EndWindowOpen, ui::EWindowType::BattlePassEnd, uiController,
                                 fiberManager),
        _windowFactory(windowFactory),
        _storage(storage),
        _endWindow(window) {}

 protected:
  void CreateView(std::function<void(bool)> onCreated) override;

 private:
  IBattlePassContentWindowFactory& _windowFactory;
  IBattlePassStorage& _storage;
  IBattlePassEndWindow& _endWindow;
};

class EventStateMainWindowOpenListener : public IEventStateListener, public ui::IAfterWindowSwitchListener {
 public:
  explicit EventStateMainWindowOpenListener(ui::IUiController& uiController) : _uiController(uiController) {}
  EBattlePassEventState ListenerType() const override { return EBattlePassEventState::MainWindowOpen; }
  void Execute() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  ui::IUiController& _uiController;
  bool _windowOpened = false;
};

class EventStateReceiveRewardListener : public IEventStateListener, public engine::IDisposable {
 public:
  explicit EventStateReceiveRewardListener(IBattlePassCompleteRewardController& completeRewardController);
  EBattlePassEventState ListenerType() const override { return EBattlePassEventState::RewardReceive; }
  void Execute() override { _completeRewardController.CheckAllNonTakenRewards(false); }
  void Dispose() override;

 private:
  IBattlePassCompleteRewardController& _completeRewardController;
  engine::Subscription _complete;
};

// ---- the home launcher ----

// The season's panel on the home screen.
class IBattlePassPanel {
 public:
  virtual ~IBattlePassPanel() = default;
  virtual void ShowPanel() = 0;
  virtual void HidePanel() = 0;
  // The marker tells that a reward waits to be claimed.
  virtual void UpdateMarker(bool rewardReady) = 0;
};

// Opens the main window by itself when new progress waits to be shown.
class IBattlePassAutoOpenController {
 public:
  virtual ~IBattlePassAutoOpenController() = default;
  // Whether a window was opened.
  virtual bool TryOpenWindow() = 0;
};

class IBattlePassEventLauncher {
 public:
  virtual ~IBattlePassEventLauncher() = default;
  engine::Event<> OnEventStart;
  // The running season's time is over.
  engine::Event<> OnEventFinish;
};

class BattlePassEventLauncher : public app::IEventLauncher,
                                public IBattlePassEventLauncher,
                                public ui::IAfterWindowSwitchListener,
                                public engine::IDisposable {
 public:
  BattlePassEventLauncher(IBattlePassController& controller, IBattlePassTimeController& timeController,
                          IBattlePassProgressController& progressController, IBattlePassStepController& stepController,
                          IBattlePassStorage& storage, IBattlePassEventStateController& stateController,
                          IBattlePassPanel& panel, IBattlePassAutoOpenController& autoOpen,
                          IBattlePassBuyingController& buying, IBattlePassPremiumController& premium,
                          std::vector<IBattlePassRewardController*> rewardControllers, app::IFiberManager& fiberManager,
                          IBattlePassConfigProvider& config, IEventBattlePassAnalyticsHelper& analytics);

  app::ELauncherType LauncherType() const override { return app::ELauncherType::BattlePass; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  // The premium pass was bought: its steps open.
  void HandleUpdateData();

  static bool IsWindowBreakQueue(ui::EWindowType window);
  static bool IsWindowIgnoreQueue(ui::EWindowType window);

 private:
  bool IsHardFinished() const;
  void CheckEventState();
  void MoveToNextLauncher();
  void HandleStartEvent(bool isNewEvent);
  void HandleFinishEvent();
  void HandleExpiredEvent();
  void HandleUpdateStepData(std::int32_t step, EBattlePassRewardConfigType track);
  void EventStateChanged(EBattlePassEventState state);
  void LeaveWindow(ui::EWindowType newWindow);

  IBattlePassController& _controller;
  IBattlePassTimeController& _timeController;
  IBattlePassProgressController& _progressController;
  IBattlePassStepController& _stepController;
  IBattlePassStorage& _storage;
  IBattlePassEventStateController& _stateController;
  IBattlePassPanel& _panel;
  IBattlePassAutoOpenController& _autoOpen;
  IBattlePassPremiumController& _premium;
  std::vector<IBattlePassRewardController*> _rewardControllers;
  app::IFiberManager& _fiberManager;
  IBattlePassConfigProvider& _config;
  IEventBattlePassAnalyticsHelper& _analytics;
  std::vector<engine::Subscription> _subscriptions;
  // The main window was left for a window the queue waits beyond (a reward's cutscene):
  // the queue goes on when that one is left in turn.
  bool _leftForIgnored = false;
  engine::LifetimeToken _alive;
};

}  // namespace events
