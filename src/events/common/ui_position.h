#pragma once
// Where an element of the interface stands in the world: the middle of its rectangle as
// its canvas lays it out now (where a reward bubble or a sliding row aims).

#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace events {

engine::Vec3 UiWorldCentre(engine::GameObject& object);

}  // namespace events
