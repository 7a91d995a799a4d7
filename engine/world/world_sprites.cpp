/*
 * Builds the matrix from a sprite's local units to window pixels, anchored at its object's
 * projected world point, and hands it to DrawThrough.
 */
#include "engine/world/world_sprites.h"

#include "engine/world/world_camera.h"

namespace engine {

void WorldSprite::Draw(DrawContext& ctx) {
  if (!ctx.world) return;
  const WorldProjection& view = *ctx.world;
  const Vec3 anchor = view.ToScreen(WorldPoint(Owner()));
  const Vec3 scale = WorldScale(Owner());
  Affine2 m;
  m.a = view.pixelsPerUnit * scale.x;
  // Negative because local y runs up while pixels run down.
  m.d = -view.pixelsPerUnit * scale.y;
  m.tx = anchor.x;
  m.ty = anchor.y;
  DrawThrough(ctx, m);
}

void GroundQuad::Draw(DrawContext& ctx) {
  if (!ctx.world) return;
  const WorldProjection& view = *ctx.world;
  const Vec3 anchor = view.ToScreen(WorldPoint(Owner()));
  const Vec3 scale = WorldScale(Owner());
  const Vec2 alongX = view.DirectionToScreen({scale.x, 0.0f, 0.0f});
  // Foreshortened by the sine of the tilt: at 30 degrees a unit along z covers half a unit's
  // pixels.
  const Vec2 alongZ = view.DirectionToScreen({0.0f, 0.0f, scale.z});
  Affine2 m;
  m.a = alongX.x;
  m.b = alongX.y;
  m.c = alongZ.x;
  m.d = alongZ.y;
  m.tx = anchor.x;
  m.ty = anchor.y;
  DrawThrough(ctx, m);
}

}  // namespace engine
