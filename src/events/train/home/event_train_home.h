#pragma once
// The train event in the story home scene: the launch step that recognises a running
// run or starts a new one (its start cutscene, the stored run, the start window), the
// panel with the run's countdown on the main window, the end of a run whose time is
// over, and the debug start and end.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_state.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class IDateTimeProvider;
class ITimeFormatter;
}  // namespace app
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace storage {
class IPlayerProgressStorage;
class IStorageTransactions;
}  // namespace storage

namespace events {

class IEventTrainCutsceneProvider;
class IEventTrainStorage;

void RegisterEventTrainHomeComponents(engine::TemplateLibrary& library);

// Where the start window's Play and the panel's tap take the player.
class IEventTrainSceneEntry {
 public:
  virtual ~IEventTrainSceneEntry() = default;
  virtual void Enter() = 0;
  // Entering leaves the story home scene (its launch queue then stops).
  virtual bool LeavesScene() const = 0;
};

// Into the train's own home scene, behind the curtains.
class EventTrainSceneSwitchEntry : public IEventTrainSceneEntry {
 public:
  explicit EventTrainSceneSwitchEntry(app::IContextSwitcherController& switcher) : _switcher(switcher) {}
  void Enter() override;
  bool LeavesScene() const override { return true; }

 private:
  app::IContextSwitcherController& _switcher;
};

// Debug: end the running run at once.
class IEventForceEndController {
 public:
  virtual ~IEventForceEndController() = default;
  virtual void ForceEnd() = 0;
};

// Debug: start a run at once with the first launch, for the configured duration.
class IEventTrainForceStartController {
 public:
  virtual ~IEventTrainForceStartController() = default;
  virtual void ForceStart() = 0;
};

class INewEventStartController {
 public:
  virtual ~INewEventStartController() = default;
  // Starts a run with the launch available now: `onDone(true)` once the run is stored and
  // its start window opened, `onDone(false)` when no run was started.
  virtual void TryLaunchNewEvent(std::function<void(bool)> onDone) = 0;
};

class NewEventStartController : public INewEventStartController,
                                public IEventTrainForceStartController,
                                public IEventTrainStateNotifier,
                                public engine::IDisposable {
 public:
  NewEventStartController(IEventTrainInfoProvider& info, IEventTrainDataProvider& data, IEventTrainStorage& storage,
                          IEventTrainCutsceneProvider& cutscenes, contracts::ICutscenesController& cutscenesController,
                          IEventTrainTimerController& timer, ui::IUiController& ui,
                          storage::IPlayerProgressStorage& playerProgress, app::IDateTimeProvider& dateTimeProvider,
                          storage::IStorageTransactions& transactions);

  void TryLaunchNewEvent(std::function<void(bool)> onDone) override;
  void ForceStart() override;
  void Dispose() override;

 private:
  void StartNewEvent(const LaunchParamsData& launch, const StartFinishEventModel& window);
  void StoreRun();
  void Report(bool started);

  IEventTrainInfoProvider& _info;
  IEventTrainDataProvider& _data;
  IEventTrainStorage& _storage;
  IEventTrainCutsceneProvider& _cutscenes;
  contracts::ICutscenesController& _cutscenesController;
  IEventTrainTimerController& _timer;
  ui::IUiController& _ui;
  storage::IPlayerProgressStorage& _playerProgress;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
  std::function<void(bool)> _onStartDone;
  // The launch and window being started; copies, so a configuration read again
  // meanwhile changes nothing of it.
  LaunchParamsData _startedLaunch;
  StartFinishEventModel _startedWindow;
  contracts::CutsceneDataPtr _startedCutscene;
  engine::Subscription _cutsceneFinish;
};

// Children "ButtonPlay", "ButtonClose" and "TimerText".
class EventTrainStartWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnPlay;
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  std::string TimerText() const;

 private:
  engine::UiText* _timerText = nullptr;
};

class IEventTrainStartWindow {
 public:
  virtual ~IEventTrainStartWindow() = default;
  engine::Event<> OnPlaySelected;
};

class EventTrainStartWindow : public ui::LazyViewWindow<EventTrainStartWindowView>,
                              public IEventTrainStartWindow,
                              public engine::IDisposable {
 public:
  EventTrainStartWindow(ui::LazyView<EventTrainStartWindowView>& view, IEventTrainTimerController& timer,
                        app::ITimeFormatter& timeFormatter, IEventTrainSceneEntry& entry)
      : LazyViewWindow(view), _timer(timer), _timeFormatter(timeFormatter), _entry(entry) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventTrainStart; }
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  void Listen(EventTrainStartWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  IEventTrainTimerController& _timer;
  app::ITimeFormatter& _timeFormatter;
  IEventTrainSceneEntry& _entry;
  engine::Subscription _timeLeft;
};

// Child "TimerText"; the panel's Button on the root.
class EventTrainPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  std::string TimerText() const;

 private:
  engine::UiText* _timerText = nullptr;
  engine::Subscription _buttonClick;
};

// Shown by the launcher on the main window while a run goes on; the window system's own
// pass hides it at every switch.
class EventTrainPanel : public ui::AbstractPanel, public ui::IClickablePanel, public engine::IDisposable {
 public:
  EventTrainPanel(EventTrainPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                  IEventTrainTimerController& timer, app::ITimeFormatter& timeFormatter, IEventTrainStorage& storage,
                  IEventTrainSceneEntry& entry, app::IDateTimeProvider& dateTimeProvider)
      : ui::AbstractPanel(&view, attachSettings),
        _view(view),
        _timer(timer),
        _timeFormatter(timeFormatter),
        _storage(storage),
        _entry(entry),
        _dateTimeProvider(dateTimeProvider) {}

  ui::EPanelType Type() const override { return ui::EPanelType::EventTrain; }
  bool CanShow() const override { return false; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override;

 private:
  EventTrainPanelView& _view;
  IEventTrainTimerController& _timer;
  app::ITimeFormatter& _timeFormatter;
  IEventTrainStorage& _storage;
  IEventTrainSceneEntry& _entry;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _viewClick;
  engine::Subscription _timeLeft;
};

// Ends a run whose time is over: found so at the scene's start (quietly), or by the clock.
class EventTrainController : public app::ICommonInitializable,
                             public IEventTrainStateNotifier,
                             public engine::IDisposable {
 public:
  EventTrainController(IEventTrainStorage& storage, IEventTrainTimerController& timer, ui::IUiController& ui,
                       app::IDateTimeProvider& dateTimeProvider);
  void Initialize() override;
  void Dispose() override { _timeLeft.Reset(); }

 private:
  bool EndPassed() const;

  IEventTrainStorage& _storage;
  IEventTrainTimerController& _timer;
  ui::IUiController& _ui;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::Subscription _timeLeft;
};

class EventTrainForceEndController : public IEventForceEndController {
 public:
  EventTrainForceEndController(IEventTrainStorage& storage, ui::IUiController& ui) : _storage(storage), _ui(ui) {}
  void ForceEnd() override;

 private:
  IEventTrainStorage& _storage;
  ui::IUiController& _ui;
};

// The step EventTrain (29) of the home launch queue.
class EventTrainLauncher : public app::IEventLauncher,
                           public ui::IAfterWindowSwitchListener,
                           public engine::IDisposable {
 public:
  EventTrainLauncher(IEventTrainStorage& storage, IEventTrainDataProvider& data, INewEventStartController& starter,
                     IEventTrainStartWindow& startWindow, ui::IUiController& ui,
                     app::IDateTimeProvider& dateTimeProvider, IEventTrainSceneEntry& entry);

  app::ELauncherType LauncherType() const override { return app::ELauncherType::EventTrain; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void Done();

  IEventTrainStorage& _storage;
  IEventTrainDataProvider& _data;
  INewEventStartController& _starter;
  ui::IUiController& _ui;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventTrainSceneEntry& _entry;
  engine::Subscription _playSelected;
  bool _isLaunchOpen = false;
  bool _isDone = false;
};

}  // namespace events
