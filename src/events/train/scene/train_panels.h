#pragma once
// The train scene's own HUD: the way home, the info button and the run's countdown (both
// open the tutorial window), the tutorial window itself, and the train's kind of the
// coins panel of every scene.

#include <string_view>

#include "economy/hud/coins_panel.h"
#include "engine/core/event.h"
#include "events/train/home/event_train_home.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"

namespace app {
class IContextSwitcherController;
class ITimeFormatter;
}  // namespace app
namespace engine {
class TemplateLibrary;
}

namespace events {

class IEventTrainStorage;
class IEventTrainTimerController;

// A panel view that is one button: the Button on its root.
class EventTrainButtonPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

 private:
  engine::Subscription _buttonClick;
};

class EventTrainHomePanelView : public EventTrainButtonPanelView {};
class EventTrainInfoPanelView : public EventTrainButtonPanelView {};
// Child "TimerText"; the Button on the root.
class EventTrainTimerPanelView : public EventTrainPanelView {};

// The panels that are one button: a tap does `onClick`.
class EventTrainButtonPanel : public ui::AbstractPanel, public engine::IDisposable {
 public:
  EventTrainButtonPanel(EventTrainButtonPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                        ui::EPanelType type, std::function<void()> onClick);
  ui::EPanelType Type() const override { return _type; }
  void Dispose() override { _click.Reset(); }

 private:
  ui::EPanelType _type;
  engine::Subscription _click;
};

// Back to the story home scene.
class EventTrainHomePanel : public EventTrainButtonPanel {
 public:
  EventTrainHomePanel(EventTrainHomePanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                      app::IContextSwitcherController& switcher);
};

// The tutorial window.
class EventTrainInfoPanel : public EventTrainButtonPanel {
 public:
  EventTrainInfoPanel(EventTrainInfoPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                      ui::IUiController& ui);
};

// The run's time left; a tap opens the tutorial window. The countdown starts each time the
// panel shows while the run goes on.
class EventTrainTimerPanel : public ui::AbstractPanel {
 public:
  EventTrainTimerPanel(EventTrainTimerPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                       IEventTrainTimerController& timer, app::ITimeFormatter& timeFormatter,
                       IEventTrainStorage& storage, ui::IUiController& ui);
  ui::EPanelType Type() const override { return ui::EPanelType::EventTrainTimerPanel; }
  void OnBeforeDisposable() override;

 protected:
  void OnBeforeShow() override;

 private:
  void ShowTimeLeft(engine::TimeSpan timeLeft);

  EventTrainTimerPanelView& _view;
  IEventTrainTimerController& _timer;
  app::ITimeFormatter& _timeFormatter;
  IEventTrainStorage& _storage;
  engine::Subscription _timeLeft;
  engine::Subscription _click;
};

// Children "ButtonClose" (and any text the template holds).
class EventTrainTutorWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
};

class EventTrainTutorWindow : public ui::LazyViewWindow<EventTrainTutorWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  ui::EWindowType Type() const override { return ui::EWindowType::EventTrainTutor; }

 protected:
  void Listen(EventTrainTutorWindowView& view, engine::SubscriptionBag& bag) override { BackOn(bag, view.OnClose); }
};

// The train's coins panel: the shared one, with its constructor, changed in nothing.
class EventTrainCoinsPanel : public economy::CoinsPanel {
 public:
  using CoinsPanel::CoinsPanel;
};

// "EventTrainHomePanelView", "EventTrainInfoPanelView", "EventTrainTimerPanelView",
// "EventTrainTutorWindowView".
void RegisterEventTrainPanelComponents(engine::TemplateLibrary& templates);

}  // namespace events
