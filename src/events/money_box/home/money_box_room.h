#pragma once
// The money box in the room scene: the room's money-box step starts or renews the cycle by
// the home scene's rules but never opens the window itself; the panel shows only in the
// running event's own room. Window, tutorial, bar, icons, purchase and panel rules are the
// home scene's, bound anew in the room.

#include "events/common/ports/room_event.h"
#include "events/money_box/home/money_box_home.h"

namespace events {

class EventRoomMoneyBox : public Meta::EventMoneyBoxControllerBase, public IEventRoomMoneyBox {
 public:
  EventRoomMoneyBox(IEventMoneyBoxStorage& storage, EventMoneyBoxCycle& cycle, ui::IUiController& ui,
                    app::IDateTimeProvider& dateTimeProvider)
      : EventMoneyBoxControllerBase(storage, cycle, ui, dateTimeProvider) {}
  bool MayRun() const override { return _cycle.CheckAvailability(); }
  void StartRun() override;
  // The debug console's start: the rules are bypassed, no window opens.
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType) override {}
};

class EventRoomMoneyBoxPanel : public EventMoneyBoxPanel {
 public:
  EventRoomMoneyBoxPanel(EventMoneyBoxPanelView& view, IEventMoneyBoxStorage& storage,
                         IAccumulatedEventMoneyBoxStorage& accumulated, IEventMoneyBoxIconProvider& icons,
                         IEventMoneyBoxDataProvider& dataProvider, ui::IUiController& ui,
                         ui::IPanelAttachSettingsProvider& attachSettings, IEventRoomTimerController& room)
      : EventMoneyBoxPanel(view, storage, accumulated, icons, dataProvider, ui, attachSettings), _room(room) {}
  bool CanShow() const override;

 private:
  IEventRoomTimerController& _room;
};

}  // namespace events
