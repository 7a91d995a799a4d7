#pragma once
// The money box in the room scene: its step of the room's start starts or renews the cycle
// by the home scene's rules but never opens the window itself; the panel shows only in the
// running event's own room. Window, tutorial, bar, icons, purchase and panel rules are the
// home scene's, bound anew in the room.

#include "events/common/ports/room_event.h"
#include "events/money_box/home/money_box_home.h"

namespace events {

// The money box's step of the room scene's start (key 3): in the running event's own room
// it starts or renews the cycle by the home scene's rules, never opening the window; it is
// always done at once.
class EventRoomMoneyBoxLauncher : public Meta::EventMoneyBoxControllerBase, public IEventRoomMetaLauncher {
 public:
  EventRoomMoneyBoxLauncher(IEventMoneyBoxStorage& storage, EventMoneyBoxCycle& cycle, ui::IUiController& ui,
                            app::IDateTimeProvider& dateTimeProvider, IEventRoomTimerController& room)
      : EventMoneyBoxControllerBase(storage, cycle, ui, dateTimeProvider), _room(room) {}
  EEventRoomLauncher EventRoomLauncherType() const override { return EEventRoomLauncher::EventRoomMoneyBox; }
  // Its conditions hold (or a debug start is set) and no purchase lies within its
  // cool-down.
  bool CheckAvailability() const { return _cycle.CheckAvailability(); }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType) override {}

 private:
  // A new cycle when the first was not shown yet or the last purchase lies beyond the
  // cool-down, then the money box marked started.
  void StartRun();

  IEventRoomTimerController& _room;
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
