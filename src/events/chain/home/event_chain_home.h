#pragma once
// The chain event in the story home scene: the launch step that starts the first run and
// opens the event window when it is due, the HUD panel with the run's countdown, and the
// event window with its countdown and Play. A tap on the panel or Play takes the player
// into the chain's home scene while time is left.

#include <string>
#include <string_view>

#include "app/event_launcher.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class ICurtainsController;
class IDateTimeProvider;
class IFiberManager;
class ITimeFormatter;
}  // namespace app
namespace config {
class IConditionsChecker;
}
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace events {

class IEventChainConfigProvider;
class IEventChainController;
class IEventChainStorage;

void RegisterEventChainHomeComponents(engine::TemplateLibrary& library);

// Into the chain's home scene behind the curtains, while the run has time left.
void EnterChainScene(IEventChainController& controller, app::ICurtainsController& curtains,
                     app::IContextSwitcherController& switcher);

// Children "ButtonPlay", "ButtonClose" and "TimerText".
class EventChainWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnPlay;
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  std::string TimerText() const;

 private:
  engine::UiText* _timerText = nullptr;
};

class EventChainWindow : public ui::LazyViewWindow<EventChainWindowView>, public app::IUpdatable {
 public:
  EventChainWindow(ui::LazyView<EventChainWindowView>& view, IEventChainController& controller,
                   app::ITimeFormatter& timeFormatter, app::ICurtainsController& curtains,
                   app::IContextSwitcherController& switcher)
      : LazyViewWindow(view),
        _controller(controller),
        _timeFormatter(timeFormatter),
        _curtains(curtains),
        _switcher(switcher) {}
  ui::EWindowType Type() const override { return ui::EWindowType::ChainEvent; }
  void CustomUpdate(float deltaTime) override;

 protected:
  void OnBeforeOpen() override;
  void OnAfterClose() override { _updateTime = false; }
  void Listen(EventChainWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  IEventChainController& _controller;
  app::ITimeFormatter& _timeFormatter;
  app::ICurtainsController& _curtains;
  app::IContextSwitcherController& _switcher;
  bool _updateTime = false;
};

// A clickable panel view whose Button sits on the root.
class EventChainButtonPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

 private:
  engine::Subscription _buttonClick;
};

// Child "TimerText"; the panel's Button on the root.
class EventChainPanelView : public EventChainButtonPanelView {
 public:
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  std::string TimerText() const;

 private:
  engine::UiText* _timerText = nullptr;
};

// Shown once the run was started or announced in this visit; counts down while the event
// runs and hides when no time is left.
class EventChainPanel : public ui::AbstractPanel,
                        public ui::IClickablePanel,
                        public app::IUpdatable,
                        public engine::IDisposable {
 public:
  static constexpr float CheckEventTimerFrequency = 1.0f;

  EventChainPanel(EventChainPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                  IEventChainController& controller, app::ITimeFormatter& timeFormatter, ui::IUiController& ui,
                  app::ICurtainsController& curtains, app::IContextSwitcherController& switcher);

  ui::EPanelType Type() const override { return ui::EPanelType::EventChain; }
  bool CanShow() const override { return _canShow; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewClick.Reset(); }

 private:
  void OnEventStarted();

  EventChainPanelView& _view;
  IEventChainController& _controller;
  app::ITimeFormatter& _timeFormatter;
  ui::IUiController& _ui;
  app::ICurtainsController& _curtains;
  app::IContextSwitcherController& _switcher;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _started;
  engine::Subscription _viewClick;
  bool _checkEventTimer = true;
  float _currEventTimerCheck = 0.0f;
  bool _canShow = false;
};

// The step EventChain (15) of the story home launch queue.
class EventChainLauncher : public app::IEventLauncher,
                           public ui::IAfterWindowSwitchListener,
                           public engine::IDisposable {
 public:
  EventChainLauncher(IEventChainStorage& chainStorage, config::IConditionsChecker& conditionsChecker,
                     app::IDateTimeProvider& dateTimeProvider, IEventChainConfigProvider& chainConfigProvider,
                     IEventChainController& chainController, app::IFiberManager& fibers, ui::IUiController& ui)
      : _chainStorage(chainStorage),
        _conditionsChecker(conditionsChecker),
        _dateTimeProvider(dateTimeProvider),
        _chainConfigProvider(chainConfigProvider),
        _chainController(chainController),
        _fibers(fibers),
        _uiController(ui) {}

  app::ELauncherType LauncherType() const override { return app::ELauncherType::EventChain; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  bool EventChainAvailable();

  IEventChainStorage& _chainStorage;
  config::IConditionsChecker& _conditionsChecker;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventChainConfigProvider& _chainConfigProvider;
  IEventChainController& _chainController;
  app::IFiberManager& _fibers;
  ui::IUiController& _uiController;
  bool _launched = false;
};

}  // namespace events
