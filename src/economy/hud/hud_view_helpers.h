#pragma once
// Where a HUD icon is, for the reward icons that fly to it.

#include "engine/scene/math.h"
#include "engine/ui/rect_transform.h"

namespace economy::hud_detail {

inline engine::Vec3 WorldPositionOf(const engine::RectTransform* rect) {
  if (!rect) return {};
  const engine::Vec2 p = rect->Owner().WorldPosition();
  return {p.x, p.y, 0.0f};
}

// The laid-out size once the canvas has placed the icon, else its designed size.
inline engine::Vec2 SizeOf(const engine::RectTransform* rect) {
  if (!rect) return {};
  return rect->HasLayout() ? rect->Size() : rect->SizeDelta();
}

}  // namespace economy::hud_detail
