#pragma once
// Sprites of the home world, drawn through the world camera (nothing is drawn in a
// scene without one). Both keep everything a SpriteRenderer has (sprite, tint, size in
// world units, pivot, nine-slice borders, flips) and are scaled by their object's world
// scale.
//
// WorldSprite: an upright billboard facing the camera, standing at its object's world
// point; the pivot defaults to the middle of its bottom edge.
// GroundQuad: a sprite lying on the level plane of its object's world point, its local
// x along world x and its local y along world z (the texture's top row is the far edge),
// so the camera shows it as a parallelogram.
// WorldBillboard: makes its object's subtree stand in the world as one billboard: the
// renderables below it (sprites, texts, meshes, particles, a skeleton's slots) keep
// their own 2D layout below the object, in world units, drawn facing the camera at the
// object's world point, and sort by that point's depth. Without a world camera it does
// nothing and the subtree draws as any other.

#include <string>
#include <utility>

#include "engine/render/sprite_renderer.h"

namespace engine {

class WorldSprite : public SpriteRenderer {
 public:
  WorldSprite() : WorldSprite(std::string{}) {}
  explicit WorldSprite(std::string sprite) : SpriteRenderer(std::move(sprite)) {
    SetStandsInWorld();
    SetPivot({0.5f, 0.0f});
  }
  void Draw(DrawContext& context) override;
};

class GroundQuad : public SpriteRenderer {
 public:
  GroundQuad() : GroundQuad(std::string{}) {}
  explicit GroundQuad(std::string sprite) : SpriteRenderer(std::move(sprite)) { SetStandsInWorld(); }
  void Draw(DrawContext& context) override;
};

class WorldBillboard : public Component {};

}  // namespace engine
