#pragma once
// A canvas: the root of an interface tree, drawn in screen space. It scales from a
// reference resolution to the screen by a width-or-height match (0 follows the width,
// 1 the height, between them a blend in log space, so a canvas neither shrinks too
// much on tall phones nor grows too much on tablets). The canvas's rectangle is the
// screen in canvas units, centred on the canvas object; its subtree is laid out from
// it and drawn at the canvas's sorting layer and order among the scene's renderables.
//
// A canvas inside another one draws as part of it, unless it overrides sorting: then
// it draws its subtree on its own at its own layer and order (popups above their
// window), still laid out and scaled by the root canvas.
//
// Only interface graphics (UiImage, UiText) draw in the canvas's screen space; a
// world renderable (SpriteRenderer, TextRenderer) placed below a canvas is still drawn
// by the scene pass in world units.

#include <optional>

#include "engine/render/renderable.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class CanvasScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Renderable {
 public:
  bool DrawsOverlay() const override { return true; }
  CanvasScaleMode ScaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
  // Unset, the scene's reference resolution; without that, the screen's size (one
  // canvas unit per pixel).
  Vec2 ReferenceResolution() const;
  void SetReferenceResolution(Vec2 r) { reference_ = r; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m < 0.0f ? 0.0f : (m > 1.0f ? 1.0f : m); }
  // Constant pixel size: canvas units per screen pixel are fixed by this factor.
  void SetConstantScaleFactor(float f) { constantScale_ = f > 0.0f ? f : constantScale_; }

  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool o) { overrideSorting_ = o; }
  // A canvas that draws itself after the cameras with viewports, over what they show: one
  // so set, and any under a root that lays out in a viewport, which is that view's own
  // interface (its windows stand over its world, as on a full screen).
  bool DrawsOverViews() const override {
    return (overViews_ || !(RootCanvas().Viewport() == ViewportRect{})) && DrawsItself();
  }
  void SetDrawsOverViews(bool over) { overViews_ = over; }

  // The screen in drawable pixels (the renderer's output), set by each draw; and the
  // window in input pixels, set by the event system. They differ on high-density
  // displays; until a draw the screen is taken to be the window.
  void SetScreenSize(int width, int height);
  void SetWindowSize(int width, int height);
  Vec2 ScreenSize() const { return screen_; }
  // The part of the screen a root canvas lays out in and draws into, as a camera's
  // viewport (fractions from the bottom-left corner); the whole screen unless set. Its
  // scale follows that part, so an interface made for a screen fits a smaller view.
  const ViewportRect& Viewport() const { return viewport_; }
  void SetViewport(ViewportRect viewport) {
    if (viewport.width > 0.0f && viewport.height > 0.0f) viewport_ = viewport;
  }
  Vec2 WindowToScreen(Vec2 windowPixels) const;

  // Screen pixels per canvas unit, of this canvas's root (as of the last layout).
  float ScaleFactor() const;
  // The canvas's size in canvas units.
  Vec2 Size() const;
  const Rect& GetRect() const { return rect_; }
  static float ComputeScaleFactor(Vec2 screen, Vec2 reference, float match);

  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  // A root canvas or one that overrides sorting: drawn as one renderable.
  bool DrawsItself() const { return IsRootCanvas() || overrideSorting_; }
  Canvas* ParentCanvas() const;
  Canvas& RootCanvas();
  const Canvas& RootCanvas() const;

  // Recomputes the scale, the canvas rectangle and the layout of the whole root tree.
  void UpdateLayout();
  // The root canvas object's own space to screen pixels.
  Affine2 CanvasToScreen() const;
  // `object`'s own space to screen pixels (object below this canvas's root).
  Affine2 ObjectToScreen(const GameObject& object) const;

  void Draw(DrawContext& context) override;

 private:
  void ComputeScale();
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  std::optional<Vec2> reference_;
  float match_ = 0.5f;
  float constantScale_ = 1.0f;
  bool overrideSorting_ = false;
  bool overViews_ = false;
  Vec2 screen_;
  Vec2 window_;
  bool drawn_ = false;
  float scale_ = 1.0f;
  Rect rect_;
  ViewportRect viewport_;
};

// The nearest canvas at or above `object` that is enabled, or nullptr.
Canvas* FindCanvas(const GameObject& object);
// A window pixel in `object`'s own space, through its canvas; nullopt outside a canvas.
std::optional<Vec2> WindowToLocal(const GameObject& object, Vec2 windowPixels);

// Draws `object`'s subtree as a canvas does, `toScreen` being `object`'s own space to
// screen pixels. Stops at nested canvases that draw themselves.
void DrawUiSubtree(GameObject& object, UiDrawContext context, bool isCanvasRoot);

}  // namespace engine
