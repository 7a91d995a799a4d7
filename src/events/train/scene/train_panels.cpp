/*
 * The train scene's panels turn button clicks into window or scene switches and show the run's
 * remaining time. A view raises OnClick, and its panel holds the subscription that acts on it; the
 * timer panel also listens to the run's timer and writes the formatted time back to its view. The
 * views are registered by name, so that templates can create them.
 */
#include "events/train/scene/train_panels.h"

#include <utility>

#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"
#include "ui/windows/ui_controller.h"

namespace events {

// A view whose object carries no Button simply gets no click subscription.
void EventTrainButtonPanelView::BindView(std::string_view) {
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

// The action is fixed at construction and lives in the subscription. The derived panels capture
// their service by reference, so the service must outlive the panel.
EventTrainButtonPanel::EventTrainButtonPanel(EventTrainButtonPanelView& view,
                                             ui::IPanelAttachSettingsProvider& attachSettings, ui::EPanelType type,
                                             std::function<void()> onClick)
    : ui::AbstractPanel(&view, attachSettings), _type(type) {
  _click = view.OnClick.Subscribe(std::move(onClick));
}

EventTrainHomePanel::EventTrainHomePanel(EventTrainHomePanelView& view,
                                         ui::IPanelAttachSettingsProvider& attachSettings,
                                         app::IContextSwitcherController& switcher)
    : EventTrainButtonPanel(view, attachSettings, ui::EPanelType::EventTrainHome,
                            [&switcher] { switcher.Activate(app::ESceneType::MetaStory); }) {}

// Opens the window the first-visit step uses, but sets none of that step's flags, so closing it
// does not lead on to the lives window.
EventTrainInfoPanel::EventTrainInfoPanel(EventTrainInfoPanelView& view,
                                         ui::IPanelAttachSettingsProvider& attachSettings, ui::IUiController& ui)
    : EventTrainButtonPanel(view, attachSettings, ui::EPanelType::EventTrainInfoPanel,
                            [&ui] { ui.OpenSingle(ui::EWindowType::EventTrainTutor); }) {}

EventTrainTimerPanel::EventTrainTimerPanel(EventTrainTimerPanelView& view,
                                           ui::IPanelAttachSettingsProvider& attachSettings,
                                           IEventTrainTimerController& timer, app::ITimeFormatter& timeFormatter,
                                           IEventTrainStorage& storage, ui::IUiController& ui)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _timer(timer),
      _timeFormatter(timeFormatter),
      _storage(storage) {
  // Subscribed at construction, before OnBeforeShow can start the timer, so no tick is missed.
  _timeLeft = _timer.OnTimeLeft.Subscribe([this](engine::TimeSpan timeLeft) { ShowTimeLeft(timeLeft); });
  _click = _view.OnClick.Subscribe([&ui] { ui.OpenSingle(ui::EWindowType::EventTrainTutor); });
}

void EventTrainTimerPanel::ShowTimeLeft(engine::TimeSpan timeLeft) {
  _view.SetTimer(_timeFormatter.GetColonFormattedTime(timeLeft, app::ETimeFormat::HMS, false));
}

// A run that is not started, such as one TrainOverLauncher has closed, has its timer left alone,
// so zero is written directly. For a started run the text comes from the ticks that follow Start.
void EventTrainTimerPanel::OnBeforeShow() {
  if (!_storage.IsStarted())
    ShowTimeLeft(engine::TimeSpan::Zero);
  else
    _timer.Start(_storage.FinishTime());
}

// The tick handler captures this panel, so it must be dropped before the panel goes; the timer
// itself is not stopped here.
void EventTrainTimerPanel::OnBeforeDisposable() {
  _timeLeft.Reset();
  _click.Reset();
}

// ButtonClose has to match the button's name in the template, as the link to OnClose is made by
// that text.
void EventTrainTutorWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  HideWhenCreated();
}

// One name stands for all four: they are registered together, so finding the first means a
// repeated call has nothing to do. A new view belongs below this check, under the name its
// template uses.
void RegisterEventTrainPanelComponents(engine::TemplateLibrary& templates) {
  if (templates.HasComponentType("EventTrainHomePanelView")) return;
  templates.RegisterComponent("EventTrainHomePanelView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                // The component is created on the template's object, which is
                                // where BindView later looks for the Button; the template's
                                // properties are not read.
                                return o.AddComponent<EventTrainHomePanelView>();
                              });
  templates.RegisterComponent("EventTrainInfoPanelView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventTrainInfoPanelView>();
                              });
  templates.RegisterComponent("EventTrainTimerPanelView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventTrainTimerPanelView>();
                              });
  templates.RegisterComponent("EventTrainTutorWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventTrainTutorWindowView>();
                              });
}

}  // namespace events
