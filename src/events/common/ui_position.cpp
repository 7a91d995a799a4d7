#include "events/common/ui_position.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace events {

engine::Vec3 UiWorldCentre(engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) {
    const engine::Vec2 p = object.WorldPosition();
    return {p.x, p.y, 0.0f};
  }
  // A canvas that has not drawn since the object moved (or never draws, headless) has
  // not placed it yet.
  if (engine::Canvas* canvas = engine::FindCanvas(object)) canvas->UpdateLayout();
  const engine::Vec2 centre = object.WorldMatrix().Apply(rect->GetRect().Center());
  return {centre.x, centre.y, 0.0f};
}

}  // namespace events
