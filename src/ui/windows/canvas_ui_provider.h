#pragma once
// The scene's main interface canvas as the rest of the game sees it: the object of
// each attach point, its scale and plane, and the two overlays it carries (the panel
// shadows and the cutscene letterbox stripes). Everything beyond FindAttachPoint has a
// harmless default here, so a double needs only what its test uses.

#include "engine/render/renderable.h"
#include "engine/scene/math.h"
#include "ui/windows/window_type.h"

namespace engine {
class GameObject;
}

namespace ui {

class ShadowsPanelView;

class ICanvasUIProvider {
 public:
  virtual ~ICanvasUIProvider() = default;
  // Screen pixels per canvas unit.
  virtual float ScaleFactor() const { return 1.0f; }
  // Where world points are put to sit on the canvas plane.
  virtual float PlaneDistance() const { return 0.0f; }
  virtual ui::ShadowsPanelView* ShadowsPanelView() const { return nullptr; }
  // The object of the cutscene letterbox stripes; nullptr when the canvas has none.
  virtual engine::GameObject* CinemaStripesView() const { return nullptr; }
  // nullptr when the canvas has no attach point of that type.
  virtual engine::GameObject* FindAttachPoint(EAttachableUiElementType type) = 0;
  virtual void SetReferenceResolution(engine::Vec2 /*resolution*/) {}
  virtual void SetCanvasScalerMatch(float /*match*/) {}
  // The part of the screen the canvas lays out in (a camera's viewport); the whole screen at first.
  virtual void SetViewport(engine::ViewportRect /*viewport*/) {}
  // Shows or hides the whole canvas (a scene that shows its view only part of the time).
  virtual void SetShown(bool /*shown*/) {}
};

}  // namespace ui
