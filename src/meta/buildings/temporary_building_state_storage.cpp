#include "meta/buildings/temporary_building_state_storage.h"

#include <algorithm>

namespace meta {

BuildingStateData& TemporaryBuildingStateStorage::GetOrCreateBuilding(EBuildingId buildingId, bool* isOriginal) {
  if (isOriginal) *isOriginal = false;
  if (auto* entry = FindBuildingEntry(_buildings, buildingId)) return *entry;
  BuildingStateData entry;
  entry.Type = buildingId;
  entry.IsVisible = DefaultBuildingVisibility;
  // Field values only: the overlay never shares an entry with the saved record.
  if (const auto* saved = _buildingsStateStorage.GetBuildingData(buildingId)) {
    entry.IsVisible = saved->IsVisible;
    entry.Variant = saved->Variant;
    entry.VariantProgress = saved->VariantProgress;
    if (isOriginal) *isOriginal = true;
  }
  _buildings.push_back(entry);
  return _buildings.back();
}

GarbageStateData& TemporaryBuildingStateStorage::GetOrCreateGarbage(const std::string& garbageId,
                                                                    bool defaultVisibility) {
  if (auto* entry = FindGarbageEntry(_garbage, garbageId)) return *entry;
  GarbageStateData entry;
  entry.ID = garbageId;
  const auto* saved = _buildingsStateStorage.GetGarbageData(garbageId);
  entry.IsVisible = saved ? saved->IsVisible : defaultVisibility;
  _garbage.push_back(entry);
  return _garbage.back();
}

void TemporaryBuildingStateStorage::ClearData() {
  _buildings.clear();
  _garbage.clear();
  _buildingVariants.clear();
}

void TemporaryBuildingStateStorage::ResetBuilding(EBuildingId buildingId) {
  std::erase_if(_buildings, [buildingId](const BuildingStateData& e) { return e.Type == buildingId; });
  std::erase_if(_buildingVariants, [buildingId](const BuildingStateVariantData& e) { return e.Type == buildingId; });
}

std::int32_t TemporaryBuildingStateStorage::GetBuildingVariant(EBuildingId buildingType) {
  return GetOrCreateBuilding(buildingType).Variant;
}

void TemporaryBuildingStateStorage::SetBuildingDefault(EBuildingId buildingType) {
  auto& entry = GetOrCreateBuilding(buildingType);
  entry.Variant = DefaultBuildingVariant;
  entry.ChoiceMade = false;
  entry.NonDefaultChoiceMade = false;
  if (OnBuildingDefaultVariant.HasSubscribers())
    OnBuildingDefaultVariant.Raise(ChangedBuildingModel{buildingType, 0, 0, false});
}

void TemporaryBuildingStateStorage::SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool,
                                                       bool isManual) {
  bool isOriginal = false;
  auto& entry = GetOrCreateBuilding(buildingType, &isOriginal);
  // The flag says whether any design other than the default was chosen since the slot
  // entered the overlay.
  if (variant != 0 || entry.Variant != 0 || entry.NonDefaultChoiceMade) {
    entry.NonDefaultChoiceMade = true;
    entry.ChoiceMade = true;
  } else {
    entry.ChoiceMade = false;
  }
  entry.Variant = variant;
  std::int32_t progress = entry.VariantProgress;
  if (!isOriginal) {
    progress = GetBuildingVariantProgress(buildingType, variant);
    entry.VariantProgress = progress;
  }
  if (OnBuildingVariantChange.HasSubscribers())
    OnBuildingVariantChange.Raise(ChangedBuildingModel{buildingType, variant, progress, isManual});
}

void TemporaryBuildingStateStorage::ConfirmBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  if (OnBuildingVariantConfirm.HasSubscribers())
    OnBuildingVariantConfirm.Raise(
        ChangedBuildingModel{buildingType, variant, GetBuildingVariantProgress(buildingType, variant), false});
}

void TemporaryBuildingStateStorage::CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  if (OnBuildingVariantCancel.HasSubscribers())
    OnBuildingVariantCancel.Raise(
        ChangedBuildingModel{buildingType, variant, GetBuildingVariantProgress(buildingType, variant), false});
}

bool TemporaryBuildingStateStorage::GetBuildingVisible(EBuildingId buildingId) {
  return GetOrCreateBuilding(buildingId).IsVisible;
}

void TemporaryBuildingStateStorage::SaveBuildingVisible(EBuildingId buildingId, bool isVisible) {
  GetOrCreateBuilding(buildingId).IsVisible = isVisible;
}

void TemporaryBuildingStateStorage::SetBuildingVisible(EBuildingId buildingId, bool isEnabled) {
  SaveBuildingVisible(buildingId, isEnabled);
  OnBuildingVisibilityChange.Raise(buildingId, isEnabled);
}

void TemporaryBuildingStateStorage::SetBuildingsVisible(const BuildingVisibilityList& buildings) {
  for (const auto& [id, visible] : buildings) SetBuildingVisible(id, visible);
}

bool TemporaryBuildingStateStorage::GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) {
  return GetOrCreateGarbage(garbageID, defaultVisibility).IsVisible;
}

void TemporaryBuildingStateStorage::SetGarbageVisible(const std::string& garbageID, bool isVisible) {
  GetOrCreateGarbage(garbageID, DefaultGarbageVisibility).IsVisible = isVisible;
  OnGarbageChange.Raise(garbageID);
}

void TemporaryBuildingStateStorage::SetGarbagesVisible(const GarbageVisibilityList& garbages) {
  for (const auto& [id, visible] : garbages) SetGarbageVisible(id, visible);
}

void TemporaryBuildingStateStorage::UpdateBuildings(const std::vector<BuildingStateData>& buildings) {
  MergeBuildings(_buildings, buildings);
}

void TemporaryBuildingStateStorage::UpdateGarbage(const std::vector<GarbageStateData>& garbage) {
  MergeGarbage(_garbage, garbage);
}

void TemporaryBuildingStateStorage::UpdateVariants(const std::vector<BuildingStateVariantData>& variants) {
  MergeVariants(_buildingVariants, variants);
}

const BuildingStateData* TemporaryBuildingStateStorage::GetBuildingData(EBuildingId buildingId) const {
  return FindBuildingEntry(_buildings, buildingId);
}

const GarbageStateData* TemporaryBuildingStateStorage::GetGarbageData(const std::string& garbageId) const {
  return FindGarbageEntry(_garbage, garbageId);
}

void TemporaryBuildingStateStorage::RemoveBuilding(EBuildingId buildingId) {
  if (std::erase_if(_buildings, [buildingId](const BuildingStateData& e) { return e.Type == buildingId; }) == 0) return;
  OnBuildingRemoved.Raise(buildingId);
}

const std::vector<GarbageStateData>& TemporaryBuildingStateStorage::GetAllGarbage() const {
  return _buildingsStateStorage.GetAllGarbage();
}

const std::vector<BuildingStateData>& TemporaryBuildingStateStorage::GetAllBuildings() const {
  return _buildingsStateStorage.GetAllBuildings();
}

void TemporaryBuildingStateStorage::FullResetBuildings() { _buildingsStateStorage.FullResetBuildings(); }

std::map<EBuildingId, bool> TemporaryBuildingStateStorage::GetBuildingsVisible(
    const std::vector<EBuildingId>& buildingsId) {
  std::map<EBuildingId, bool> result;
  for (const EBuildingId id : buildingsId) {
    const auto* entry = FindBuildingEntry(_buildings, id);
    if (!entry) {
      // The stage is not copied here, unlike the other first touches.
      BuildingStateData created;
      created.Type = id;
      if (const auto* saved = _buildingsStateStorage.GetBuildingData(id)) {
        created.IsVisible = saved->IsVisible;
        created.Variant = saved->Variant;
      }
      _buildings.push_back(created);
      entry = &_buildings.back();
    }
    result[id] = entry->IsVisible;
  }
  return result;
}

std::int32_t TemporaryBuildingStateStorage::GetBuildingVariantProgress(EBuildingId buildingId,
                                                                       std::int32_t variant) const {
  if (const auto* record = FindVariantsEntry(_buildingVariants, buildingId))
    for (const auto& entry : record->VariantProgress)
      if (entry.VariantIndex == variant) return entry.Progress;
  return 0;
}

std::int32_t TemporaryBuildingStateStorage::GetBuildingVariantCount(EBuildingId buildingId) const {
  return _buildingsStateStorage.GetBuildingVariantCount(buildingId);
}

void TemporaryBuildingStateStorage::AddBuildingVariant(EBuildingId buildingId, std::int32_t variantIndex,
                                                       std::int32_t progress) {
  AddVariantEntry(_buildingVariants, buildingId, variantIndex, progress);
}

const std::vector<BuildingStateVariantProgressData>* TemporaryBuildingStateStorage::GetBuildingVariants(
    EBuildingId buildingId) const {
  const auto* record = FindVariantsEntry(_buildingVariants, buildingId);
  return record ? &record->VariantProgress : nullptr;
}

void TemporaryBuildingStateStorage::UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant,
                                                          std::int32_t progress) {
  auto& entry = GetOrCreateBuilding(buildingType);
  entry.ChoiceMade = false;
  entry.Variant = variant;
  entry.VariantProgress = progress;
  // The overlay's own record holds only what the overlay unlocked (no (0, 0) first).
  AddVariantEntry(_buildingVariants, buildingType, variant, progress);
}

bool TemporaryBuildingStateStorage::IsBuildingVisibleInMeta(EBuildingId buildingId) const {
  return _buildingsStateStorage.IsBuildingVisibleInMeta(buildingId);
}

void TemporaryBuildingStateStorage::ClearBuildingVariants() { _buildingsStateStorage.ClearBuildingVariants(); }

void TemporaryBuildingStateStorage::SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant,
                                                               std::int32_t progress) {
  _buildingsStateStorage.SetBuildingVariantProgress(buildingId, variant, progress);
}

void TemporaryBuildingStateStorage::ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) {
  _buildingsStateStorage.ClearBuildingVariant(buildingId, index);
}

void TemporaryBuildingStateStorage::Dispose() {
  OnBuildingVariantChange.Clear();
  OnBuildingDefaultVariant.Clear();
  OnBuildingVariantConfirm.Clear();
  OnBuildingVariantCancel.Clear();
  OnGarbageChange.Clear();
  OnBuildingVisibilityChange.Clear();
  OnBuildingRemoved.Clear();
}

}  // namespace meta
