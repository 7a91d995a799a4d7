#pragma once
// What the player currently sees of the buildings: the proxy forwards every call and
// every event to one current store, the saved one normally and the cutscene overlay
// while a quest or event cutscene runs. Features whose cutscenes work on the overlay
// raise OnStorageSwitch(true) at the start and (false) at the end; the switcher then
// points the proxy at the overlay, or merges the overlay into the saved record in one
// change and points the proxy back. An overlay never merged (a cutscene broken off,
// the scene left) is dropped with the scene.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "meta/buildings/temporary_building_state_storage.h"

namespace storage {
class IStorageTransactions;
}

namespace meta {

class IProxyBuildingStateStorage : public IBuildingsStateStorage {
 public:
  // No event at the switch and nothing copied: views learn of the other state from
  // later events.
  virtual void SetCurrentBuildingStorage(IBuildingsStateStorage& storage) = 0;
};

class ProxyBuildingStateStorage : public IProxyBuildingStateStorage, public engine::IDisposable {
 public:
  explicit ProxyBuildingStateStorage(IBuildingsStateStorage& storage);

  void SetCurrentBuildingStorage(IBuildingsStateStorage& storage) override;
  IBuildingsStateStorage& CurrentBuildingStorage() const { return *_currentBuildingStorage; }

  std::int32_t GetBuildingVariant(EBuildingId buildingType) override;
  void SetBuildingDefault(EBuildingId buildingType) override;
  void SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce, bool isManual) override;
  void ConfirmBuildingVariant(EBuildingId buildingType, std::int32_t variant) override;
  void CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) override;
  bool GetBuildingVisible(EBuildingId buildingId) override;
  void SetBuildingVisible(EBuildingId buildingId, bool isEnabled) override;
  bool GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) override;
  void SetGarbageVisible(const std::string& garbageID, bool isVisible) override;
  void SetGarbagesVisible(const GarbageVisibilityList& garbages) override;
  void SetBuildingsVisible(const BuildingVisibilityList& buildings) override;
  void UpdateBuildings(const std::vector<BuildingStateData>& buildings) override;
  void UpdateGarbage(const std::vector<GarbageStateData>& garbage) override;
  const BuildingStateData* GetBuildingData(EBuildingId buildingId) const override;
  const GarbageStateData* GetGarbageData(const std::string& garbageId) const override;
  void RemoveBuilding(EBuildingId buildingId) override;
  const std::vector<GarbageStateData>& GetAllGarbage() const override;
  const std::vector<BuildingStateData>& GetAllBuildings() const override;
  void FullResetBuildings() override;
  std::map<EBuildingId, bool> GetBuildingsVisible(const std::vector<EBuildingId>& buildingsId) override;
  std::int32_t GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const override;
  std::int32_t GetBuildingVariantCount(EBuildingId buildingId) const override;
  void AddBuildingVariant(EBuildingId buildingId, std::int32_t variantIndex, std::int32_t progress) override;
  const std::vector<BuildingStateVariantProgressData>* GetBuildingVariants(EBuildingId buildingId) const override;
  void UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant, std::int32_t progress) override;
  void UpdateVariants(const std::vector<BuildingStateVariantData>& variants) override;
  bool IsBuildingVisibleInMeta(EBuildingId buildingId) const override;
  void SaveBuildingVisible(EBuildingId buildingId, bool isVisible) override;
  void ClearBuildingVariants() override;
  void SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) override;
  void ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) override;

  // Removes the relays from the current store; the proxy's own subscribers stay.
  void Dispose() override;

 private:
  void AddRelays();

  IBuildingsStateStorage* _currentBuildingStorage;
  std::array<engine::Subscription, 7> _relays;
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
