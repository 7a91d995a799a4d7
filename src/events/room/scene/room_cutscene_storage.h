#pragma once
// Every cutscene of the room scene works on the unsaved building overlay: the switch
// points the room's proxy store at the overlay when a cutscene starts and, when its last
// step has ended, merges the overlay into the saved room. What the cutscene paid for (a
// quest task's tokens and its progress) is settled in the same change as the merge, so
// a kill at any moment leaves the payment and the redecoration together or neither.

#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/temporary_building_state_storage.h"

namespace storage {
class IStorageTransactions;
}

namespace events {

// The room's names for the shared overlay and proxy contracts, so a room component asks
// for the room's own store.
class ITemporaryEventRoomBuildingStateStorage : public virtual meta::ITemporaryBuildingStateStorage {};
class IEventRoomProxyBuildingStateStorage : public virtual meta::IProxyBuildingStateStorage {};

// The room's overlay for the length of a cutscene. Unlike the diner's it keeps no stage
// of the saved room: a first touch copies the item's design and visibility only, a design
// chosen takes the stage this cutscene unlocked for it (0 otherwise), and a stage written
// stays in the overlay until the merge, which keeps the stages the room already saved.
class TemporaryEventRoomBuildingStateStorage final : public meta::TemporaryBuildingStateStorage,
                                                     public ITemporaryEventRoomBuildingStateStorage {
 public:
  // `roomBuildings`: the saved room shown.
  explicit TemporaryEventRoomBuildingStateStorage(meta::IBuildingsStateStorage& roomBuildings)
      : TemporaryBuildingStateStorage(roomBuildings) {}

 protected:
  bool KeepsSavedStages() const override { return false; }
};

// What the room's views, window and steps read: the saved room, or the overlay while a
// cutscene runs.
class EventRoomProxyBuildingStateStorage final : public meta::ProxyBuildingStateStorage,
                                                 public IEventRoomProxyBuildingStateStorage {
 public:
  // `savedRoom`: the saved room shown.
  explicit EventRoomProxyBuildingStateStorage(meta::IBuildingsStateStorage& savedRoom)
      : ProxyBuildingStateStorage(savedRoom) {}
};

// Points the room's proxy at the overlay for a cutscene and merges the overlay into the
// saved room at its end.
class EventRoomBuildingProxyStorageSwitcher final : public meta::BuildingProxyStorageSwitcher {
 public:
  EventRoomBuildingProxyStorageSwitcher(IEventRoomProxyBuildingStateStorage& proxy,
                                        meta::IBuildingsStateStorage& savedRoom,
                                        ITemporaryEventRoomBuildingStateStorage& temporary,
                                        meta::IBuildingStorageSwitchMediator& storageSwitchMediator,
                                        storage::IStorageTransactions* transactions)
      : BuildingProxyStorageSwitcher(proxy, savedRoom, temporary, storageSwitchMediator, transactions) {}
};

class IEventRoomCutsceneSettlement {
 public:
  virtual ~IEventRoomCutsceneSettlement() = default;
  // Inside the change that merges the cutscene's overlay, before the merge.
  engine::Event<contracts::CutsceneDataPtr> OnSettle;
};

class EventRoomCutsceneStorageSwitch : public meta::IBuildingStorageSwitchTrigger,
                                       public IEventRoomCutsceneSettlement,
                                       public engine::IDisposable {
 public:
  // Without `transactions` (a test) each record saves as its store announces it.
  EventRoomCutsceneStorageSwitch(contracts::ICutscenesController& cutscenesController,
                                 storage::IStorageTransactions* transactions);
  // For a payment whose task has no cutscene: settles at once, with nothing to merge.
  void SettleWithoutCutscene();
  void Dispose() override;

 private:
  void Finish(const contracts::CutsceneDataPtr& cutscene);

  storage::IStorageTransactions* _transactions;
  contracts::CutsceneDataPtr _running;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
