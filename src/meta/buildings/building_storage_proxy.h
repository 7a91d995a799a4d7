#pragma once
// What the player currently sees of the buildings: the proxy names one current store,
// the saved one normally and the cutscene overlay while a quest or event cutscene runs,
// and relays that store's events, so a view subscribes once for both. It forwards no
// operation: callers read and change `Current()`, and an operation added to the state
// touches the stores and their callers only. Features whose cutscenes work on the
// overlay raise OnStorageSwitch(true) at the start and (false) at the end; the switcher
// then points the proxy at the overlay, or merges the overlay into the saved record in
// one change and points the proxy back. An overlay never merged (a cutscene broken off,
// the scene left) is dropped with the scene.

#include <vector>

#include "engine/core/event.h"
#include "meta/buildings/temporary_building_state_storage.h"

namespace storage {
class IStorageTransactions;
}

namespace meta {

class IProxyBuildingStateStorage : public IBuildingStateEvents {
 public:
  // The store reads and changes go to. Ask again for each call: a cutscene step may
  // switch it at any moment.
  virtual IBuildingsStateStorage& Current() const = 0;
  // No event at the switch and nothing copied: views learn of the other state from
  // later events.
  virtual void SetCurrentBuildingStorage(IBuildingsStateStorage& storage) = 0;
};

class ProxyBuildingStateStorage : public virtual IProxyBuildingStateStorage, public engine::IDisposable {
 public:
  explicit ProxyBuildingStateStorage(IBuildingsStateStorage& storage);

  IBuildingsStateStorage& Current() const override { return *_currentBuildingStorage; }
  void SetCurrentBuildingStorage(IBuildingsStateStorage& storage) override;

  // Removes the relays from the current store; the proxy's own subscribers stay.
  void Dispose() override;

 private:
  IBuildingsStateStorage* _currentBuildingStorage;
  engine::SubscriptionBag _relays;
};

// A feature whose cutscenes change the buildings only for the length of the cutscene.
class IBuildingStorageSwitchTrigger {
 public:
  virtual ~IBuildingStorageSwitchTrigger() = default;
  // true: changes go to the overlay from now on; false: the cutscene ended.
  engine::Event<bool> OnStorageSwitch;
};

class IBuildingStorageSwitchMediator {
 public:
  virtual ~IBuildingStorageSwitchMediator() = default;
  engine::Event<bool> OnNeedSwitch;
};

// Passes every trigger's requests on as they come, unpaired.
class BuildingStorageSwitchMediator : public IBuildingStorageSwitchMediator, public engine::IDisposable {
 public:
  explicit BuildingStorageSwitchMediator(std::vector<IBuildingStorageSwitchTrigger*> triggersList);
  void Dispose() override;

 private:
  std::vector<IBuildingStorageSwitchTrigger*> _triggersList;
  engine::SubscriptionBag _subscriptions;
};

class BuildingProxyStorageSwitcher : public engine::IDisposable {
 public:
  // Without `transactions` (a test) the merge saves as the saved store announces it.
  BuildingProxyStorageSwitcher(IProxyBuildingStateStorage& proxyBuildingStateStorage,
                               IBuildingsStateStorage& defaultStorage,
                               ITemporaryBuildingStateStorage& temporaryBuildingStateStorage,
                               IBuildingStorageSwitchMediator& storageSwitchMediator,
                               storage::IStorageTransactions* transactions);
  void Dispose() override;

 private:
  void OnNeedSwitch(bool toTemporary);
  // The overlay into the saved record, as one change of the store.
  void Commit();

  IProxyBuildingStateStorage& _proxyBuildingStateStorage;
  IBuildingsStateStorage& _defaultStorage;
  ITemporaryBuildingStateStorage& _temporaryBuildingStateStorage;
  storage::IStorageTransactions* _transactions;
  engine::Subscription _onNeedSwitch;
};

}  // namespace meta
