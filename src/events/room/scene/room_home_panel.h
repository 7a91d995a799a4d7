#pragma once
// The room scene's way back: the home button in the corner of the room, which leaves for
// the home scene with the curtains; once the event's time is over while the tokens still
// pay an open task, it asks first.

#include <string_view>

#include "engine/core/event.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class IDateTimeProvider;
}  // namespace app
namespace economy {
class ICurrencyStorage;
}

namespace events {

// The panel's Button on the root.
class EventRoomHomePanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

 private:
  engine::Subscription _buttonClick;
};

class IEventRoomStorage;
class IEventRoomQuestStorage;
class IEventRoomQuestTaskShowController;
class IEventRoomAlertWindow;

class EventRoomHomePanel : public ui::AbstractPanel, public engine::IDisposable {
 public:
  // Without the quest bubbles (`taskShow` nullptr) the cheapest task costs nothing.
  EventRoomHomePanel(EventRoomHomePanelView& view, app::IContextSwitcherController& contextSwitcher,
                     ui::IPanelAttachSettingsProvider& attachSettings, ui::IUiController& uiController,
                     IEventRoomStorage& storage, IEventRoomQuestStorage& questStorage,
                     economy::ICurrencyStorage& currencies, app::IDateTimeProvider& dateTime,
                     IEventRoomQuestTaskShowController* taskShow, IEventRoomAlertWindow& eventRoomAlertWindow);

  ui::EPanelType Type() const override { return ui::EPanelType::EventRoomHome; }
  void OnBeforeDisposable() override { Unsubscribe(); }
  void Dispose() override { Unsubscribe(); }
  // The panel's tap: home at once, or the alert first.
  void OnClickPanel();
  // The alert's choice to leave.
  void OnClickCloseEventRoomAlertWindow();

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _tap.Reset(); }

 private:
  // Time over, an open task, and the tokens pay its cheapest bubble (0 when none shows).
  bool ShouldAlert() const;
  void Unsubscribe() {
    _tap.Reset();
    _alertLeave.Reset();
  }

  EventRoomHomePanelView& _view;
  app::IContextSwitcherController& _contextSwitcher;
  ui::IUiController& _uiController;
  IEventRoomStorage& _storage;
  IEventRoomQuestStorage& _questStorage;
  economy::ICurrencyStorage& _currencies;
  app::IDateTimeProvider& _dateTime;
  IEventRoomQuestTaskShowController* _taskShow;
  engine::Subscription _tap;
  engine::Subscription _alertLeave;
};

}  // namespace events
