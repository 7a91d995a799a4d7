/*
 * Decides what a tap on the room's home button does. The view passes on the button's click, and
 * the panel listens to it only while shown. A tap either switches to the home scene or opens the
 * alert, whose answer to leave comes back through a separate subscription and makes the same
 * switch.
 */
#include "events/room/scene/room_home_panel.h"

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "economy/currencies/currency.h"
#include "engine/ui/selectable.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_launch_views.h"
#include "events/room/scene/room_quests.h"

namespace events {

void EventRoomHomePanelView::BindView(std::string_view) {
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

EventRoomHomePanel::EventRoomHomePanel(EventRoomHomePanelView& view, app::IContextSwitcherController& contextSwitcher,
                                       ui::IPanelAttachSettingsProvider& attachSettings,
                                       ui::IUiController& uiController, IEventRoomStorage& storage,
                                       IEventRoomQuestStorage& questStorage, economy::ICurrencyStorage& currencies,
                                       app::IDateTimeProvider& dateTime, IEventRoomQuestTaskShowController* taskShow,
                                       IEventRoomAlertWindow& eventRoomAlertWindow)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _contextSwitcher(contextSwitcher),
      _uiController(uiController),
      _storage(storage),
      _questStorage(questStorage),
      _currencies(currencies),
      _dateTime(dateTime),
      _taskShow(taskShow) {
  // Taken here and not on show: hiding the panel drops only the tap, so the alert's answer still
  // arrives while the panel is hidden.
  _alertLeave = eventRoomAlertWindow.OnClickCloseButton.Subscribe([this] { OnClickCloseEventRoomAlertWindow(); });
}

bool EventRoomHomePanel::ShouldAlert() const {
  // A finish time equal to the current time already counts as over.
  if (_storage.EventFinishTime() > _dateTime.GetCurrentTime()) return false;
  if (_questStorage.GetOpenQuests().empty()) return false;
  // No task bubble shown: the lowest price is 0.
  const std::int32_t price = _taskShow ? _taskShow->GetMinTaskPrice() : 0;
  // With a cheapest price of 3, a balance of 2 leaves at once and a balance of 3 asks first. With
  // a price of 0, an empty balance asks too.
  return _currencies.GetCurrency(economy::ECurrencyType::EventRoomToken) >= price;
}

void EventRoomHomePanel::OnBeforeShow() {
  // A second tap while the curtains close switches nothing more: the switcher ignores it
  // once a switch is under way.
  _tap = _view.OnClick.Subscribe([this] { OnClickPanel(); });
}

void EventRoomHomePanel::OnClickPanel() {
  if (ShouldAlert())
    _uiController.OpenSingle(ui::EWindowType::EventRoomAlert);
  else
    _contextSwitcher.Activate(app::ESceneType::MetaStory);
}

// Switches without testing ShouldAlert again; its conditions may still hold, and the alert would
// only reopen.
void EventRoomHomePanel::OnClickCloseEventRoomAlertWindow() { _contextSwitcher.Activate(app::ESceneType::MetaStory); }

}  // namespace events
