#pragma once
// What the interface draws: graphics (image, text) in their object's rectangle, drawn
// by their canvas in tree order (a parent before its children), in screen pixels.
// A canvas group fades and locks a subtree; a rect mask clips a subtree to its
// rectangle (scroll views).

#include <optional>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// An axis-aligned box in screen pixels (y down).
struct ScreenBox {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  ScreenBox Intersect(const ScreenBox& o) const;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

struct UiDrawContext {
  IRenderer& renderer;
  Affine2 toScreen;  // the object's own space to screen pixels
  float alpha = 1.0f;
  std::optional<ScreenBox> clip;
};

// Triangles of one texture, clipped to a screen box where they are axis-aligned.
class UiMesh {
 public:
  // A quad of local corners (x0, y0)-(x1, y1), y up, with texture rows top to bottom.
  void Quad(const Affine2& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
            const std::optional<ScreenBox>& clip);
  void Triangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);
  void Draw(IRenderer& renderer, const RenderTexture* texture);
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  bool Empty() const { return indices_.empty(); }

 private:
  std::vector<RenderVertex> vertices_;
  std::vector<int> indices_;
};

// The screen box covered by `rect` through `m` (its corners' bounds).
ScreenBox ScreenBounds(const Affine2& m, const Rect& rect);
Color MultiplyColor(Color a, Color b);
Color WithAlpha(Color c, float alpha);

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // A second colour multiplied in, owned by whoever drives the graphic's state (a
  // button's pressed tint), so the designer's colour is kept.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  // Whether taps stop at this graphic. A transparent graphic still catches them.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }

  RectTransform* GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }
  // Local point (own space) inside what the graphic covers.
  virtual bool HitTest(Vec2 local) const;
  virtual void DrawUi(UiDrawContext& context) = 0;

 protected:
  Color DrawColor(float alpha) const { return WithAlpha(MultiplyColor(color_, tint_), alpha); }

 private:
  Color color_;
  Color tint_;
  bool raycastTarget_ = true;
};

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

// Clips the subtree (drawing and taps) to this object's UI rectangle. Not the scene
// renderer's RectMask, which clips to a rectangle of its own.
class UiRectMask : public Component {};

// Whether the canvas groups above `object` (itself included) let it take input.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine
