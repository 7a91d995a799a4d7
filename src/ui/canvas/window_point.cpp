/*
 * Converts the pixel to the parent's local space, then stores it as an offset from the element's
 * AnchorMin point.
 */
#include "ui/canvas/window_point.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ui {

bool PlaceAtWindowPoint(engine::GameObject& element, engine::Vec2 windowPixels) {
  engine::GameObject* parent = element.Parent();
  auto* rect = element.GetComponent<engine::RectTransform>();
  auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !parentRect) return false;
  const auto local = engine::WindowToLocal(*parent, windowPixels);
  if (!local) return false;
  const engine::Rect& area = parentRect->GetRect();
  // With area x -200, width 400 and AnchorMin x 0.25, the anchor is -100; a local x of 50 becomes
  // offset 150.
  const engine::Vec2 anchor{area.x + rect->AnchorMin().x * area.width, area.y + rect->AnchorMin().y * area.height};
  rect->SetAnchoredPosition(*local - anchor);
  rect->Resolve(area);
  return true;
}

}  // namespace ui
