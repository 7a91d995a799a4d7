#pragma once
// The unsaved overlay over the saved building state, for the length of a cutscene or a
// preview: it answers from its own lists, filling an entry on first touch from the
// saved store, and raises the contract's events for its own changes. A few operations
// go through to the saved record (the whole lists, the variant count, the saved
// visibility, resets and the stage writer); everything else stays here until the
// switch back merges it (building_storage_switch.h) or the scene ends and drops it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "meta/buildings/buildings_state_storage.h"

namespace meta {

class ITemporaryBuildingStateStorage : public virtual IBuildingsStateStorage {
 public:
  virtual const std::vector<BuildingStateData>& Buildings() const = 0;
  virtual const std::vector<GarbageStateData>& Garbage() const = 0;
  virtual const std::vector<BuildingStateVariantData>& BuildingVariants() const = 0;
  // Empties the overlay; no events.
  virtual void ClearData() = 0;
  // Drops the slot's entry and variant record (not its clutter); no events.
  virtual void ResetBuilding(EBuildingId buildingId) = 0;
};

// Nothing here saves; the operations the overlay answers differently from the saved
// store are the ones written below.
class TemporaryBuildingStateStorage : public BuildingStateLists,
                                      public virtual ITemporaryBuildingStateStorage,
                                      public engine::IDisposable {
 public:
  explicit TemporaryBuildingStateStorage(IBuildingsStateStorage& buildingsStateStorage)
      : _buildingsStateStorage(buildingsStateStorage) {}

  const std::vector<BuildingStateData>& Buildings() const override { return _lists.Buildings; }
  const std::vector<GarbageStateData>& Garbage() const override { return _lists.Garbage; }
  const std::vector<BuildingStateVariantData>& BuildingVariants() const override { return _lists.BuildingVariants; }
  void ClearData() override;
  void ResetBuilding(EBuildingId buildingId) override;

  // Clears the "other design chosen" flag and keeps the stage and the variant records.
  void SetBuildingDefault(EBuildingId buildingType) override;
  void SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce, bool isManual) override;
  // Only the event: the slot keeps the design it shows.
  void CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) override;
  // Every pair raises its event, changed or not.
  void SetGarbagesVisible(const GarbageVisibilityList& garbages) override;
  void SetBuildingsVisible(const BuildingVisibilityList& buildings) override;
  void UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant, std::int32_t progress) override;

  // Answered by the saved store.
  const std::vector<GarbageStateData>& GetAllGarbage() const override;
  const std::vector<BuildingStateData>& GetAllBuildings() const override;
  void FullResetBuildings() override;
  std::int32_t GetBuildingVariantCount(EBuildingId buildingId) const override;
  bool IsBuildingVisibleInMeta(EBuildingId buildingId) const override;
  void ClearBuildingVariants() override;
  void SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) override;
  void ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) override;

  void Dispose() override { ClearEvents(); }

 protected:
  // Whether a slot's stage comes from the saved record (a first touch copies it, a
  // design kept from the saved slot keeps it, a stage written goes to the saved record)
  // or only from what the overlay itself unlocked.
  virtual bool KeepsSavedStages() const { return true; }
  BuildingsStateStorageData* Lists() override { return &_lists; }
  void ListsChanged() override {}
  // A new entry copies the saved entry's visibility, design and stage (field values
  // only: the overlay never shares an entry with the saved record), or starts hidden at
  // 0; clutter copies the saved visibility.
  BuildingStateData NewBuilding(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) const override;
  GarbageStateData NewGarbage(const std::string& garbageId, bool defaultVisibility) const override;

 private:
  IBuildingsStateStorage& _buildingsStateStorage;
  // EventGarbage stays empty.
  BuildingsStateStorageData _lists;
};

}  // namespace meta
