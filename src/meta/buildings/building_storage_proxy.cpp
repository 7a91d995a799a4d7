#include "meta/buildings/building_storage_proxy.h"

#include <optional>
#include <utility>

#include "storage/change_scope.h"

namespace meta {

// ---- the proxy ----

ProxyBuildingStateStorage::ProxyBuildingStateStorage(IBuildingsStateStorage& storage)
    : _currentBuildingStorage(&storage), _relays(RelayEventsOf(storage)) {}

void ProxyBuildingStateStorage::SetCurrentBuildingStorage(IBuildingsStateStorage& storage) {
  if (&storage == _currentBuildingStorage) return;
  _relays.Clear();
  _currentBuildingStorage = &storage;
  _relays = RelayEventsOf(storage);
}

void ProxyBuildingStateStorage::Dispose() { _relays.Clear(); }

// ---- the switch requests ----

BuildingStorageSwitchMediator::BuildingStorageSwitchMediator(std::vector<IBuildingStorageSwitchTrigger*> triggersList)
    : _triggersList(std::move(triggersList)) {
  for (auto* trigger : _triggersList)
    if (trigger)
      _subscriptions +=
          trigger->OnStorageSwitch.Subscribe([this](bool toTemporary) { OnNeedSwitch.Raise(toTemporary); });
}

void BuildingStorageSwitchMediator::Dispose() {
  _subscriptions.Clear();
  OnNeedSwitch.Clear();
}

BuildingProxyStorageSwitcher::BuildingProxyStorageSwitcher(
    IProxyBuildingStateStorage& proxyBuildingStateStorage, IBuildingsStateStorage& defaultStorage,
    ITemporaryBuildingStateStorage& temporaryBuildingStateStorage,
    IBuildingStorageSwitchMediator& storageSwitchMediator, storage::IStorageTransactions* transactions)
    : _proxyBuildingStateStorage(proxyBuildingStateStorage),
      _defaultStorage(defaultStorage),
      _temporaryBuildingStateStorage(temporaryBuildingStateStorage),
      _transactions(transactions) {
  _onNeedSwitch = storageSwitchMediator.OnNeedSwitch.Subscribe([this](bool toTemporary) { OnNeedSwitch(toTemporary); });
}

void BuildingProxyStorageSwitcher::OnNeedSwitch(bool toTemporary) {
  if (toTemporary) {
    _proxyBuildingStateStorage.SetCurrentBuildingStorage(_temporaryBuildingStateStorage);
    return;
  }
  Commit();
  _proxyBuildingStateStorage.SetCurrentBuildingStorage(_defaultStorage);
}

void BuildingProxyStorageSwitcher::Commit() {
  // The three merges are one change of the saved record: a kill leaves all of the
  // cutscene's buildings or none of them. Inside a change the caller opened (a quest
  // paying for its cutscene) they are written with the caller's records.
  std::optional<storage::ChangeScope> change;
  if (_transactions) change.emplace(_transactions->Begin());
  // Copies: the overlay is emptied right after.
  const std::vector<BuildingStateData> buildings = _temporaryBuildingStateStorage.Buildings();
  const std::vector<GarbageStateData> garbage = _temporaryBuildingStateStorage.Garbage();
  const std::vector<BuildingStateVariantData> variants = _temporaryBuildingStateStorage.BuildingVariants();
  _defaultStorage.UpdateBuildings(buildings);
  _defaultStorage.UpdateGarbage(garbage);
  _defaultStorage.UpdateVariants(variants);
  _temporaryBuildingStateStorage.ClearData();
}

void BuildingProxyStorageSwitcher::Dispose() { _onNeedSwitch.Reset(); }

}  // namespace meta
