#include "meta/buildings/building_storage_proxy.h"

#include <optional>
#include <utility>

#include "storage/change_scope.h"

namespace meta {

// ---- the proxy ----

ProxyBuildingStateStorage::ProxyBuildingStateStorage(IBuildingsStateStorage& storage)
    : _currentBuildingStorage(&storage) {
  AddRelays();
}

void ProxyBuildingStateStorage::AddRelays() {
  auto& current = *_currentBuildingStorage;
  _relays[0] = current.OnBuildingVariantChange.Subscribe(
      [this](const ChangedBuildingModel& model) { OnBuildingVariantChange.Raise(model); });
  _relays[1] = current.OnBuildingDefaultVariant.Subscribe(
      [this](const ChangedBuildingModel& model) { OnBuildingDefaultVariant.Raise(model); });
  _relays[2] = current.OnBuildingVariantConfirm.Subscribe(
      [this](const ChangedBuildingModel& model) { OnBuildingVariantConfirm.Raise(model); });
  _relays[3] = current.OnBuildingVariantCancel.Subscribe(
      [this](const ChangedBuildingModel& model) { OnBuildingVariantCancel.Raise(model); });
  _relays[4] = current.OnGarbageChange.Subscribe([this](const std::string& id) { OnGarbageChange.Raise(id); });
  _relays[5] = current.OnBuildingVisibilityChange.Subscribe(
      [this](EBuildingId id, bool visible) { OnBuildingVisibilityChange.Raise(id, visible); });
  _relays[6] = current.OnBuildingRemoved.Subscribe([this](EBuildingId id) { OnBuildingRemoved.Raise(id); });
}

void ProxyBuildingStateStorage::SetCurrentBuildingStorage(IBuildingsStateStorage& storage) {
  if (&storage == _currentBuildingStorage) return;
  for (auto& relay : _relays) relay.Reset();
  _currentBuildingStorage = &storage;
  AddRelays();
}

void ProxyBuildingStateStorage::Dispose() {
  for (auto& relay : _relays) relay.Reset();
}

std::int32_t ProxyBuildingStateStorage::GetBuildingVariant(EBuildingId buildingType) {
  return _currentBuildingStorage->GetBuildingVariant(buildingType);
}
void ProxyBuildingStateStorage::SetBuildingDefault(EBuildingId buildingType) {
  _currentBuildingStorage->SetBuildingDefault(buildingType);
}
void ProxyBuildingStateStorage::SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce,
                                                   bool isManual) {
  _currentBuildingStorage->SetBuildingVariant(buildingType, variant, isForce, isManual);
}
void ProxyBuildingStateStorage::ConfirmBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  _currentBuildingStorage->ConfirmBuildingVariant(buildingType, variant);
}
void ProxyBuildingStateStorage::CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  _currentBuildingStorage->CancelBuildingVariant(buildingType, variant);
}
bool ProxyBuildingStateStorage::GetBuildingVisible(EBuildingId buildingId) {
  return _currentBuildingStorage->GetBuildingVisible(buildingId);
}
void ProxyBuildingStateStorage::SetBuildingVisible(EBuildingId buildingId, bool isEnabled) {
  _currentBuildingStorage->SetBuildingVisible(buildingId, isEnabled);
}
bool ProxyBuildingStateStorage::GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) {
  return _currentBuildingStorage->GetGarbageVisible(garbageID, defaultVisibility);
}
void ProxyBuildingStateStorage::SetGarbageVisible(const std::string& garbageID, bool isVisible) {
  _currentBuildingStorage->SetGarbageVisible(garbageID, isVisible);
}
void ProxyBuildingStateStorage::SetGarbagesVisible(const GarbageVisibilityList& garbages) {
  _currentBuildingStorage->SetGarbagesVisible(garbages);
}
void ProxyBuildingStateStorage::SetBuildingsVisible(const BuildingVisibilityList& buildings) {
  _currentBuildingStorage->SetBuildingsVisible(buildings);
}
void ProxyBuildingStateStorage::UpdateBuildings(const std::vector<BuildingStateData>& buildings) {
  _currentBuildingStorage->UpdateBuildings(buildings);
}
void ProxyBuildingStateStorage::UpdateGarbage(const std::vector<GarbageStateData>& garbage) {
  _currentBuildingStorage->UpdateGarbage(garbage);
}
const BuildingStateData* ProxyBuildingStateStorage::GetBuildingData(EBuildingId buildingId) const {
  return _currentBuildingStorage->GetBuildingData(buildingId);
}
const GarbageStateData* ProxyBuildingStateStorage::GetGarbageData(const std::string& garbageId) const {
  return _currentBuildingStorage->GetGarbageData(garbageId);
}
void ProxyBuildingStateStorage::RemoveBuilding(EBuildingId buildingId) {
  _currentBuildingStorage->RemoveBuilding(buildingId);
}
const std::vector<GarbageStateData>& ProxyBuildingStateStorage::GetAllGarbage() const {
  return _currentBuildingStorage->GetAllGarbage();
}
const std::vector<BuildingStateData>& ProxyBuildingStateStorage::GetAllBuildings() const {
  return _currentBuildingStorage->GetAllBuildings();
}
void ProxyBuildingStateStorage::FullResetBuildings() { _currentBuildingStorage->FullResetBuildings(); }
std::map<EBuildingId, bool> ProxyBuildingStateStorage::GetBuildingsVisible(
    const std::vector<EBuildingId>& buildingsId) {
  return _currentBuildingStorage->GetBuildingsVisible(buildingsId);
}
std::int32_t ProxyBuildingStateStorage::GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const {
  return _currentBuildingStorage->GetBuildingVariantProgress(buildingId, variant);
}
std::int32_t ProxyBuildingStateStorage::GetBuildingVariantCount(EBuildingId buildingId) const {
  return _currentBuildingStorage->GetBuildingVariantCount(buildingId);
}
void ProxyBuildingStateStorage::AddBuildingVariant(EBuildingId buildingId, std::int32_t variantIndex,
                                                   std::int32_t progress) {
  _currentBuildingStorage->AddBuildingVariant(buildingId, variantIndex, progress);
}
const std::vector<BuildingStateVariantProgressData>* ProxyBuildingStateStorage::GetBuildingVariants(
    EBuildingId buildingId) const {
  return _currentBuildingStorage->GetBuildingVariants(buildingId);
}
void ProxyBuildingStateStorage::UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant,
                                                      std::int32_t progress) {
  _currentBuildingStorage->UnlockBuildingVariant(buildingType, variant, progress);
}
void ProxyBuildingStateStorage::UpdateVariants(const std::vector<BuildingStateVariantData>& variants) {
  _currentBuildingStorage->UpdateVariants(variants);
}
bool ProxyBuildingStateStorage::IsBuildingVisibleInMeta(EBuildingId buildingId) const {
  return _currentBuildingStorage->IsBuildingVisibleInMeta(buildingId);
}
void ProxyBuildingStateStorage::SaveBuildingVisible(EBuildingId buildingId, bool isVisible) {
  _currentBuildingStorage->SaveBuildingVisible(buildingId, isVisible);
}
void ProxyBuildingStateStorage::ClearBuildingVariants() { _currentBuildingStorage->ClearBuildingVariants(); }
void ProxyBuildingStateStorage::SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant,
                                                           std::int32_t progress) {
  _currentBuildingStorage->SetBuildingVariantProgress(buildingId, variant, progress);
}
void ProxyBuildingStateStorage::ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) {
  _currentBuildingStorage->ClearBuildingVariant(buildingId, index);
}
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
