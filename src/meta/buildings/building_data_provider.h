#pragma once
// What the buildings' designer data says about a slot's variants.

#include <vector>

#include "meta/buildings/buildings_state_storage.h"

namespace meta {

class IBuildingDataProvider {
 public:
  virtual ~IBuildingDataProvider() = default;
  // A new list with one entry {variant position, stage position} for every progress
  // stage marked open by default in every variant of the slot; empty when the slot
  // has no designer data or no variants.
  virtual std::vector<BuildingStateVariantProgressData> GetDefaultBuildingVariants(EBuildingId buildingId) const = 0;
};

}  // namespace meta
