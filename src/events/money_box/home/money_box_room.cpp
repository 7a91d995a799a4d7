/*
 * Raises the cycle's start events at the room's launch, with launch and panel both gated on the
 * running event's room.
 */
#include "events/money_box/home/money_box_room.h"

#include "events/money_box/model/money_box_storage.h"

namespace events {

void EventRoomMoneyBoxLauncher::StartRun() {
  if (_cycle.IsNewCycleDue()) {
    _storage.SetIsStarted(true);
    _cycle.StartCycle();
    OnEventStartedFirstTime.Raise();
  }
  _storage.SetIsStarted(true);
  OnEventStarted.Raise();
}

void EventRoomMoneyBoxLauncher::Launch() {
  if (CheckAvailability() && _room.ShowsRunningRoom()) StartRun();
  // Raised on the skipped path too, so whoever waits for this step can go on.
  OnDone.Raise();
}

bool EventRoomMoneyBoxPanel::CanShow() const { return EventMoneyBoxPanel::CanShow() && _room.ShowsRunningRoom(); }

}  // namespace events
