/*
 * Declares one class per repair, each passing its version string to VersionedPatch and doing its
 * work in ApplyPatch. The patches hold plain references and own nothing, so the store and the
 * building data must outlive them.
 */
#pragma once
// The save patches that repair the buildings' saved state.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/patches/save_patches.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/buildings_state_storage.h"

namespace meta {

class Path2024 : public config::VersionedPatch {
 public:
  explicit Path2024(IBuildingsStateStorage& buildings) : VersionedPatch("2.0.24"), _buildings(buildings) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  IBuildingsStateStorage& _buildings;
};

// Can also be run on demand: ForcePatch goes through the same ApplyPatch, with no previous version
// and an empty callback.
class Patch2038 : public config::VersionedPatch, public config::IForceBuildingPatch {
 public:
  Patch2038(IBuildingsStateStorage& buildings, IBuildingDataProvider& buildingData)
      : VersionedPatch("2.0.38"), _buildings(buildings), _buildingData(buildingData) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;
  void ForcePatch() override;

 private:
  IBuildingsStateStorage& _buildings;
  // Supplies the default variants for shown slots that have none unlocked.
  IBuildingDataProvider& _buildingData;
};

class Patch2045 : public config::VersionedPatch {
 public:
  explicit Patch2045(IBuildingsStateStorage& buildings) : VersionedPatch("2.0.45"), _buildings(buildings) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  IBuildingsStateStorage& _buildings;
};

}  // namespace meta
