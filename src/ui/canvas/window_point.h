#pragma once
// Puts an interface element at a window pixel: its pivot lands on that pixel through the
// canvas above its parent, whatever the element's anchors.

#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace ui {

// False when the element or its parent has no rectangle, or no canvas lays them out.
bool PlaceAtWindowPoint(engine::GameObject& element, engine::Vec2 windowPixels);

}  // namespace ui
