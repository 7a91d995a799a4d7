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

class ITemporaryBuildingStateStorage : public IBuildingsStateStorage {
 public:
  virtual const std::vector<BuildingStateData>& Buildings() const = 0;
  virtual const std::vector<GarbageStateData>& Garbage() const = 0;
  virtual const std::vector<BuildingStateVariantData>& BuildingVariants() const = 0;
  // Empties the overlay; no events.
  virtual void ClearData() = 0;
  // Drops the slot's entry and variant record (not its clutter); no events.
  virtual void ResetBuilding(EBuildingId buildingId) = 0;
};

class TemporaryBuildingStateStorage : public ITemporaryBuildingStateStorage, public engine::IDisposable {
 public:
  static constexpr std::int32_t DefaultBuildingVariantProgress = 0;
  static constexpr std::int32_t DefaultBuildingVariant = 0;
  static constexpr bool DefaultBuildingVisibility = false;
  static constexpr bool DefaultGarbageVisibility = true;

  explicit TemporaryBuildingStateStorage(IBuildingsStateStorage& buildingsStateStorage)
      : _buildingsStateStorage(buildingsStateStorage) {}

  const std::vector<BuildingStateData>& Buildings() const override { return _buildings; }
  const std::vector<GarbageStateData>& Garbage() const override { return _garbage; }
  const std::vector<BuildingStateVariantData>& BuildingVariants() const override { return _buildingVariants; }
  void ClearData() override;
  void ResetBuilding(EBuildingId buildingId) override;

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

  void Dispose() override;

 private:
  // The overlay entry; a new one copies the saved entry's visibility, variant and
  // stage (`isOriginal` true) or starts hidden at 0.
  BuildingStateData& GetOrCreateBuilding(EBuildingId buildingId, bool* isOriginal = nullptr);
  GarbageStateData& GetOrCreateGarbage(const std::string& garbageId, bool defaultVisibility);

  IBuildingsStateStorage& _buildingsStateStorage;
  std::vector<BuildingStateData> _buildings;
  std::vector<GarbageStateData> _garbage;
  std::vector<BuildingStateVariantData> _buildingVariants;
};

}  // namespace meta
