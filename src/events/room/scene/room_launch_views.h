#pragma once
// The room scene's start after the curtains: the event's own step (the room's start
// cutscene and the tutor window on the first visit, the progress bar catching up on
// later ones, or back to the main window when no event runs), the money box's step, and
// the pieces they show: the tutor window, the event's countdown and the alert that the
// home button raises when the time is over while the tokens still pay a task.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/initialization.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"
#include "events/common/ports/room_event.h"
#include "events/room/scene/room_launchers.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class IFiberManager;
class ITimeFormatter;
}  // namespace app
namespace engine {
class GameObject;
class TemplateLibrary;
class UiText;
namespace di {
class Scope;
}
}  // namespace engine
namespace meta {
class IRewardProgressBarController;
}
namespace ui {
class IPanelsStorage;
}

namespace events {

class IEventRoomCutSceneController;
class IEventRoomRewardBoxController;
class IEventRoomStorage;

// The event's step (key 2). The progress bar, the reward boxes and the special-offer
// panel belong to other parts of the scene; without them their part of the step passes.
class EventRoomMetaLauncher : public IEventRoomMetaLauncher,
                              public ui::IAfterWindowSwitchListener,
                              public engine::IDisposable {
 public:
  EventRoomMetaLauncher(IEventRoomStorage& storage, IEventRoomCutSceneController& cutscenes,
                        ui::IUiController& uiController, app::IFiberManager& fibers,
                        meta::IRewardProgressBarController* progressBar, IEventRoomRewardBoxController* rewardBoxes,
                        ui::IPanelsStorage* panels);
  EEventRoomLauncher EventRoomLauncherType() const override { return EEventRoomLauncher::EventRoomMeta; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void OnEventRoomCutSceneFinished();
  void AnimateProgress();
  void UpdateSpecialOfferPanel();
  engine::Routine OpenMaiWindow();
  engine::Routine OpenTutor();

  IEventRoomStorage& _storage;
  IEventRoomCutSceneController& _cutscenes;
  ui::IUiController& _uiController;
  app::IFiberManager& _fibers;
  meta::IRewardProgressBarController* _progressBar;
  IEventRoomRewardBoxController* _rewardBoxes;
  ui::IPanelsStorage* _panels;
  engine::Subscription _cutsceneEnd;
  bool _awaitingTutor = false;
  engine::LifetimeToken _lifetime;
};

// The whole content is the template; a tap anywhere closes it (the scene's window
// settings close it on the background, and its pictures let taps through).
class EventRoomTutorWindowView : public ui::ButtonsWindowView {
 public:
  void BindView(std::string_view templateName);
};

class EventRoomTutorWindow : public ui::LazyViewWindow<EventRoomTutorWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  ui::EWindowType Type() const override { return ui::EWindowType::EventRoomTutor; }
};

// Child "TimerText".
class EventRoomTimerPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetTimerText(const std::string& text);
  const std::string& TimerText() const;

 private:
  engine::UiText* _timerText = nullptr;
};

// The running event's countdown while the room shown is the event's room. It follows
// the scene's clock for its whole life, so the text is right the moment it shows.
class EventRoomTimerPanel : public ui::AbstractPanel, public app::ICommonInitializable, public engine::IDisposable {
 public:
  EventRoomTimerPanel(EventRoomTimerPanelView& view, IEventRoomTimerController& timer,
                      app::ITimeFormatter& timeFormatter, IEventRoomStorage& storage,
                      ui::IPanelAttachSettingsProvider& attachSettings);
  ui::EPanelType Type() const override { return ui::EPanelType::EventRoomTimerPanel; }
  bool CanShow() const override;
  void Initialize() override;
  void OnBeforeDisposable() override { _timeLeft.Reset(); }
  void Dispose() override { _timeLeft.Reset(); }

 protected:
  void OnBeforeShow() override;

 private:
  void ShowTimeLeft(engine::TimeSpan timeLeft);

  EventRoomTimerPanelView& _view;
  IEventRoomTimerController& _timer;
  app::ITimeFormatter& _timeFormatter;
  IEventRoomStorage& _storage;
  engine::Subscription _timeLeft;
};

// Children "ButtonClose", "ButtonSpend" and "ButtonHome": the close and spend buttons
// both stay in the room (OnClickContinue), the home button leaves (OnClickExit).
class EventRoomAlertWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClickContinue;
  engine::Event<> OnClickExit;
  void BindView(std::string_view templateName);
};

class IEventRoomAlertWindow {
 public:
  virtual ~IEventRoomAlertWindow() = default;
  // The player chose to leave the room.
  engine::Event<> OnClickCloseButton;
};

// The event's time is over and the tokens still pay a task: go on spending them in the
// room, or go home.
class EventRoomAlertWindow : public ui::LazyViewWindow<EventRoomAlertWindowView>,
                             public IEventRoomAlertWindow,
                             public engine::IDisposable {
 public:
  explicit EventRoomAlertWindow(ui::LazyView<EventRoomAlertWindowView>& view) : LazyViewWindow(view) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventRoomAlert; }
  void OnClickContinueView() { Back(); }
  // Left open: the scene switch the home panel answers with tears it down.
  void OnClickExit() { OnClickCloseButton.Raise(); }
  void Dispose() override { OnClickCloseButton.Clear(); }

 protected:
  void Listen(EventRoomAlertWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }
};

// "EventRoomTutorWindowView", "EventRoomTimerPanelView" and "EventRoomAlertWindowView".
void RegisterEventRoomLaunchComponents(engine::TemplateLibrary& templates);

// The rooms' story cutscenes (content/events/room/start_cutscenes.json) as
// IEventRoomStartCutScenes, their graphs read by the scene's graph loader where bound.
void BindEventRoomStartCutScenes(engine::di::Scope& scope);

}  // namespace events
