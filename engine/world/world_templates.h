#pragma once
// The template component types of the home world:
//   "WorldCamera": "tilt" (degrees down from the horizontal, above 0 and at most 90;
//     required), "orthographicSize" (above 0), "eyeDistance" (above 0), "backgroundColor";
//   "WorldSprite" and "GroundQuad": the keys of "Sprite"; "WorldBillboard" (no keys);
//   "BoxCollider" ("size" [x, y, z]), "SphereCollider" ("radius"), "CapsuleCollider"
//     ("radius", "height"), each with "center" [x, y, z], "trigger" and "body";
//   "BoxCollider2D" ("size" [x, y]), "CircleCollider2D" ("radius"), each with "offset" [x, y];
//   every collider with "layer": a number 0..31 or a name of `layers`.
// Sizes and radii must not be negative.

#include "engine/world/colliders.h"

namespace engine {

class TemplateLibrary;

void RegisterWorldComponents(TemplateLibrary& library, CollisionLayerTable layers);

}  // namespace engine
