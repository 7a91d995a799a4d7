#pragma once
// The home world's space: objects stand on the x-z ground with y up. An object's world
// point comes from the chain of local positions and scales up to the top level;
// rotations play no part (world sprites face the camera, boxes are axis-aligned).

#include "engine/scene/math.h"

namespace engine {

class GameObject;

// A half line from `origin`; `direction` has length 1.
struct Ray {
  Vec3 origin;
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box; bounds include their faces.
struct Bounds3 {
  Vec3 min;
  Vec3 max;
  bool Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

Vec3 WorldPoint(const GameObject& object);
// The product of the local scales up the chain.
Vec3 WorldScale(const GameObject& object);
// Moves the object so that its world point is `point` (a parent scaled to 0 on an axis
// leaves that axis alone).
void SetWorldPoint(GameObject& object, Vec3 point);

}  // namespace engine
