/*
 * Folds local positions and scales up the parent chain into world values, and reverses that for
 * SetWorldPoint.
 */
#include "engine/world/world_space.h"

#include "engine/scene/scene.h"

namespace engine {

Vec3 WorldPoint(const GameObject& object) {
  Vec3 p = object.GetTransform().localPosition;
  // Local x 3 under a parent at 10 with scale 2 gives 3 * 2 + 10 = 16.
  for (const GameObject* o = object.Parent(); o; o = o->Parent())
    p = p.Scaled(o->GetTransform().localScale) + o->GetTransform().localPosition;
  return p;
}

Vec3 WorldScale(const GameObject& object) {
  Vec3 s = object.GetTransform().localScale;
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) s = s.Scaled(o->GetTransform().localScale);
  return s;
}

void SetWorldPoint(GameObject& object, Vec3 point) {
  Vec3& local = object.GetTransform().localPosition;
  if (!object.Parent()) {
    local = point;
    return;
  }
  // The reverse: world x 16 becomes (16 - 10) / 2 = 3.
  const Vec3 origin = WorldPoint(*object.Parent());
  const Vec3 scale = WorldScale(*object.Parent());
  const Vec3 d = point - origin;
  if (scale.x != 0.0f) local.x = d.x / scale.x;
  if (scale.y != 0.0f) local.y = d.y / scale.y;
  if (scale.z != 0.0f) local.z = d.z / scale.z;
}

}  // namespace engine
