#include "events/room/scene/room_cutscene_storage.h"

#include <optional>

#include "storage/change_scope.h"

namespace events {

EventRoomCutsceneStorageSwitch::EventRoomCutsceneStorageSwitch(contracts::ICutscenesController& cutscenesController,
                                                               storage::IStorageTransactions* transactions)
    : _transactions(transactions) {
  _subscriptions += cutscenesController.OnStart.Subscribe([this](const contracts::CutsceneDataPtr& cutscene) {
    if (!cutscene || _running) return;
    _running = cutscene;
    OnStorageSwitch.Raise(true);
  });
  // Settled in the frame of its last step, before the window closes: a kill while the
  // window fades has already kept the cutscene's changes.
  // Every finish commits, whichever cutscene it ends.
  _subscriptions += cutscenesController.OnBeforeFinish.Subscribe(
      [this](const contracts::CutsceneDataPtr& cutscene) { Finish(cutscene); });
}

void EventRoomCutsceneStorageSwitch::Finish(const contracts::CutsceneDataPtr& cutscene) {
  _running = nullptr;
  std::optional<storage::ChangeScope> change;
  if (_transactions) change.emplace(_transactions->Begin());
  OnSettle.Raise(cutscene);
  OnStorageSwitch.Raise(false);
}

void EventRoomCutsceneStorageSwitch::SettleWithoutCutscene() {
  std::optional<storage::ChangeScope> change;
  if (_transactions) change.emplace(_transactions->Begin());
  OnSettle.Raise(nullptr);
}

void EventRoomCutsceneStorageSwitch::Dispose() {
  _subscriptions.Clear();
  OnSettle.Clear();
  OnStorageSwitch.Clear();
}

}  // namespace events
