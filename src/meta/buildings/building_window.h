#pragma once
// The building window as its neighbours see it: where a player picks a design variant
// for a building and confirms it. The window itself comes with the buildings; the
// tutorials and triggers that react to it are written against this.

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace meta {

class IBuildingWindow {
 public:
  virtual ~IBuildingWindow() = default;
  engine::Event<> OnAfterShow;
  engine::Event<> OnBeforeHide;
  // The slot index of the variant the player tapped.
  engine::Event<std::int32_t> OnVariantChanged;
  // The player confirmed a design outside the forced edit mode; the window is closing.
  engine::Event<> OnDesignChanged;
  // A quest opened the window to make the player pick a design.
  virtual bool ForcedEditMode() const = 0;
  virtual engine::Vec3 ConfirmButtonPosition() const = 0;
  // World positions of the variant slots, in slot order.
  virtual std::vector<engine::Vec3> GetSlotPositions() const = 0;
};

}  // namespace meta
