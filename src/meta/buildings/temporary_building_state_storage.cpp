/*
 * Keeps building and clutter changes in `_lists`, laid over the saved store. A slot's entry starts
 * from its saved state and is then changed in the overlay, with events telling listeners about
 * variant changes. Whole-list reads, counts and full clears go straight to the saved store
 * instead. KeepsSavedStages decides whether stages come from and go to the saved store or stay in
 * the overlay.
 */
#include "meta/buildings/temporary_building_state_storage.h"

#include <algorithm>

namespace meta {

// A saved record overrides the requested variant, and its stage too when KeepsSavedStages holds.
// With variant 2 at stage 3 saved, a request for variant 1 at stage 0 gives variant 2 at stage 3,
// or at stage 0 otherwise.
BuildingStateData TemporaryBuildingStateStorage::NewBuilding(EBuildingId buildingId, std::int32_t variant,
                                                             std::int32_t progress) const {
  auto entry = BuildingStateLists::NewBuilding(buildingId, variant, progress);
  if (const auto* saved = _buildingsStateStorage.GetBuildingData(buildingId)) {
    entry.IsVisible = saved->IsVisible;
    entry.Variant = saved->Variant;
    if (KeepsSavedStages()) entry.VariantProgress = saved->VariantProgress;
  }
  return entry;
}

// `defaultVisibility` counts only for clutter the saved store has no record of.
GarbageStateData TemporaryBuildingStateStorage::NewGarbage(const std::string& garbageId, bool defaultVisibility) const {
  const auto* saved = _buildingsStateStorage.GetGarbageData(garbageId);
  return BuildingStateLists::NewGarbage(garbageId, saved ? saved->IsVisible : defaultVisibility);
}

// Drops every pending change without raising an event; the saved store is not touched.
void TemporaryBuildingStateStorage::ClearData() { _lists = BuildingsStateStorageData{}; }

// Both lists are cleared, so no overlay stage outlives its slot's entry. The next
// SetBuildingVariant then treats a saved slot as untouched again.
void TemporaryBuildingStateStorage::ResetBuilding(EBuildingId buildingId) {
  std::erase_if(_lists.Buildings, [buildingId](const BuildingStateData& e) { return e.Type == buildingId; });
  std::erase_if(_lists.BuildingVariants,
                [buildingId](const BuildingStateVariantData& e) { return e.Type == buildingId; });
}

void TemporaryBuildingStateStorage::SetBuildingDefault(EBuildingId buildingType) {
  auto& entry = GetOrCreateBuilding(_lists, buildingType);
  entry.Variant = DefaultBuildingVariant;
  entry.ChoiceMade = false;
  entry.NonDefaultChoiceMade = false;
  if (OnBuildingDefaultVariant.HasSubscribers())
    OnBuildingDefaultVariant.Raise(ChangedBuildingModel{buildingType, 0, 0, false});
}

void TemporaryBuildingStateStorage::SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool,
                                                       bool isManual) {
  // Has to be worked out before GetOrCreateBuilding, after which the slot has an overlay entry.
  // True for a saved slot the overlay has not touched yet.
  const bool isOriginal =
      !FindBuildingEntry(_lists.Buildings, buildingType) && _buildingsStateStorage.GetBuildingData(buildingType);
  auto& entry = GetOrCreateBuilding(_lists, buildingType);
  // The flag says whether any design other than the default was chosen since the slot
  // entered the overlay.
  if (variant != 0 || entry.Variant != 0 || entry.NonDefaultChoiceMade) {
    // Starting at variant 0, choosing 0 leaves both flags false; choosing 2 sets them, and going
    // back to 0 keeps them set.
    entry.NonDefaultChoiceMade = true;
    entry.ChoiceMade = true;
  } else {
    entry.ChoiceMade = false;
  }
  // Assigned only after the test above, which needs the previous variant: going from 2 to 0 still
  // counts as a non-default choice.
  entry.Variant = variant;
  std::int32_t progress = entry.VariantProgress;
  // On the first touch of a saved slot with KeepsSavedStages, the entry keeps the stage it was
  // created with; in all other cases the stage is looked up for the new variant.
  if (!isOriginal || !KeepsSavedStages()) {
    progress = GetBuildingVariantProgress(buildingType, variant);
    entry.VariantProgress = progress;
  }
  RaiseVariantChange(buildingType, variant, progress, isManual);
}

// Changes no entry, only announces the cancelled variant with its stage.
void TemporaryBuildingStateStorage::CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  if (OnBuildingVariantCancel.HasSubscribers())
    OnBuildingVariantCancel.Raise(
        ChangedBuildingModel{buildingType, variant, GetBuildingVariantProgress(buildingType, variant), false});
}

void TemporaryBuildingStateStorage::SetBuildingsVisible(const BuildingVisibilityList& buildings) {
  for (const auto& [id, visible] : buildings) SetBuildingVisible(id, visible);
}

void TemporaryBuildingStateStorage::SetGarbagesVisible(const GarbageVisibilityList& garbages) {
  for (const auto& [id, visible] : garbages) SetGarbageVisible(id, visible);
}

// Makes the unlocked variant current but clears ChoiceMade, as unlocking is not a player's choice.
// No event is raised here.
void TemporaryBuildingStateStorage::UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant,
                                                          std::int32_t progress) {
  auto& entry = GetOrCreateBuilding(_lists, buildingType);
  entry.ChoiceMade = false;
  entry.Variant = variant;
  entry.VariantProgress = progress;
  // The overlay's own record holds only what the overlay unlocked (no (0, 0) first).
  AddVariantEntry(_lists.BuildingVariants, buildingType, variant, progress);
}

// Returns the saved list, so changes still held in `_lists` do not appear in it.
const std::vector<GarbageStateData>& TemporaryBuildingStateStorage::GetAllGarbage() const {
  return _buildingsStateStorage.GetAllGarbage();
}

const std::vector<BuildingStateData>& TemporaryBuildingStateStorage::GetAllBuildings() const {
  return _buildingsStateStorage.GetAllBuildings();
}

// Acts on the saved store at once and leaves the overlay's entries in place.
void TemporaryBuildingStateStorage::FullResetBuildings() { _buildingsStateStorage.FullResetBuildings(); }

std::int32_t TemporaryBuildingStateStorage::GetBuildingVariantCount(EBuildingId buildingId) const {
  return _buildingsStateStorage.GetBuildingVariantCount(buildingId);
}

bool TemporaryBuildingStateStorage::IsBuildingVisibleInMeta(EBuildingId buildingId) const {
  return _buildingsStateStorage.IsBuildingVisibleInMeta(buildingId);
}

void TemporaryBuildingStateStorage::ClearBuildingVariants() { _buildingsStateStorage.ClearBuildingVariants(); }

void TemporaryBuildingStateStorage::SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant,
                                                               std::int32_t progress) {
  // Without KeepsSavedStages the stage is recorded in the overlay alone, so ClearData discards it;
  // otherwise it is written through to the saved store.
  if (!KeepsSavedStages()) {
    AddVariantEntry(_lists.BuildingVariants, buildingId, variant, progress);
    return;
  }
  _buildingsStateStorage.SetBuildingVariantProgress(buildingId, variant, progress);
}

void TemporaryBuildingStateStorage::ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) {
  _buildingsStateStorage.ClearBuildingVariant(buildingId, index);
}

}  // namespace meta
