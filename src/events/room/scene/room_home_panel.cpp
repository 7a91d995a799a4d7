#include "events/room/scene/room_home_panel.h"

#include "app/scene_switching.h"
#include "engine/ui/selectable.h"

namespace events {

void EventRoomHomePanelView::BindView(std::string_view) {
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

EventRoomHomePanel::EventRoomHomePanel(EventRoomHomePanelView& view, app::IContextSwitcherController& contextSwitcher,
                                       ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(&view, attachSettings), _view(view), _contextSwitcher(contextSwitcher) {}

void EventRoomHomePanel::OnBeforeShow() {
  // A second tap while the curtains close switches nothing more: the switcher ignores it
  // once a switch is under way.
  _tap = _view.OnClick.Subscribe([this] { _contextSwitcher.Activate(app::ESceneType::MetaStory); });
}

}  // namespace events
