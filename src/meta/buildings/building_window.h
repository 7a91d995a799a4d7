#pragma once
// The building window as its neighbours see it: where a player picks a design variant
// for a building and confirms it. The tutorials and triggers that react to it, the
// touch executor and the cutscene step that open it are written against this.

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "meta/buildings/building_id.h"

namespace meta {

class IBuildingWindow {
 public:
  virtual ~IBuildingWindow() = default;
  // A confirm in forced edit mode, with the slot that was being edited.
  engine::Event<EBuildingId> OnBuildingEditedFirstTime;
  engine::Event<> OnAfterShow;
  engine::Event<> OnBeforeHide;
  // The variant index the player picked.
  engine::Event<std::int32_t> OnVariantChanged;
  // The player confirmed a design outside the forced edit mode; the window is closing.
  engine::Event<> OnDesignChanged;
  // A quest opened the window to make the player pick a design.
  virtual bool ForcedEditMode() const = 0;
  virtual engine::Vec3 ConfirmButtonPosition() const = 0;
  // World positions of the variant slots, in slot order, as laid out when asked.
  virtual std::vector<engine::Vec3> GetSlotPositions() const = 0;
  // The selected slot of the open edit. Listeners that only watch the window need
  // neither this nor SetData, hence the defaults.
  virtual std::int32_t CurrentSlot() const { return 0; }
  // Begins an edit of that slot; the caller then opens window Building.
  virtual void SetData(EBuildingId /*buildingType*/, bool /*forceEditMode*/) {}
};

}  // namespace meta
