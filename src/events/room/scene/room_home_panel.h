#pragma once
// The room scene's way back: the home button in the corner of the room, which leaves for
// the home scene with the curtains.

#include <string_view>

#include "engine/core/event.h"
#include "ui/windows/panel_base.h"

namespace app {
class IContextSwitcherController;
}

namespace events {

// The panel's Button on the root.
class EventRoomHomePanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

 private:
  engine::Subscription _buttonClick;
};

class EventRoomHomePanel : public ui::AbstractPanel, public engine::IDisposable {
 public:
  EventRoomHomePanel(EventRoomHomePanelView& view, app::IContextSwitcherController& contextSwitcher,
                     ui::IPanelAttachSettingsProvider& attachSettings);

  ui::EPanelType Type() const override { return ui::EPanelType::EventRoomHome; }
  void OnBeforeDisposable() override { _tap.Reset(); }
  void Dispose() override { _tap.Reset(); }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _tap.Reset(); }

 private:
  EventRoomHomePanelView& _view;
  app::IContextSwitcherController& _contextSwitcher;
  engine::Subscription _tap;
};

}  // namespace events
