/*
 * Scales, lays out and draws interface trees, and converts points between window pixels, screen
 * pixels and an object's own space. Layout state lives in the root canvas, so nested canvases pass
 * layout up and read the scale from there. Draw stores the renderer's output size in the root,
 * runs the layout, then walks the subtree with a transform, alpha and clip handed down by value.
 * The conversions use the scale of the last layout, so sizes must be set and UpdateLayout run
 * before them.
 */
#include "engine/ui/canvas.h"

#include <cmath>

namespace engine {

// Blends the two ratios as logarithms. Screen 1080x2400 on reference 1080x1920 at match 0.5: the
// logs are 0 and 0.322, their middle 0.161, the factor about 1.118. Sizes of zero or less have no
// usable logarithm and give 1.
float Canvas::ComputeScaleFactor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  return std::exp2(logW + (logH - logW) * match);
}

void Canvas::SetScreenSize(int width, int height) {
  screen_ = {static_cast<float>(width), static_cast<float>(height)};
  drawn_ = true;
}

void Canvas::SetWindowSize(int width, int height) {
  window_ = {static_cast<float>(width), static_cast<float>(height)};
  // After the first draw only SetScreenSize changes the screen, so a window resize does not
  // disturb it.
  if (!drawn_) screen_ = window_;
}

Vec2 Canvas::WindowToScreen(Vec2 p) const {
  // Until both sizes are known the point passes through unchanged, which also avoids dividing by
  // zero.
  if (window_.x <= 0.0f || window_.y <= 0.0f || screen_.x <= 0.0f || screen_.y <= 0.0f) return p;
  return {p.x * screen_.x / window_.x, p.y * screen_.y / window_.y};
}

Canvas* Canvas::ParentCanvas() const {
  const GameObject* parent = Owner().Parent();
  // The search starts at the parent object, or a canvas would find itself and RootCanvas would
  // never end.
  return parent ? FindCanvas(*parent) : nullptr;
}

Canvas& Canvas::RootCanvas() {
  Canvas* c = this;
  while (Canvas* p = c->ParentCanvas()) c = p;
  return *c;
}

const Canvas& Canvas::RootCanvas() const { return const_cast<Canvas*>(this)->RootCanvas(); }

float Canvas::ScaleFactor() const { return RootCanvas().scale_; }

Vec2 Canvas::Size() const { return RootCanvas().rect_.Size(); }

Vec2 Canvas::ReferenceResolution() const {
  if (reference_) return *reference_;
  if (const auto& scene = Owner().GetScene().DefaultView().referenceResolution) return *scene;
  return screen_;
}

void Canvas::ComputeScale() {
  const Vec2 reference = ReferenceResolution();
  const Vec2 area{screen_.x * viewport_.width, screen_.y * viewport_.height};
  scale_ =
      scaleMode_ == CanvasScaleMode::ScaleWithScreenSize ? ComputeScaleFactor(area, reference, match_) : constantScale_;
  // Written as a negated test so that NaN is caught too; the division below needs a positive
  // scale.
  if (!(scale_ > 0.0f)) scale_ = 1.0f;
  // An area of 1080x2400 at scale 1.118 becomes about 966x2147 units. An empty area falls back to
  // the reference size.
  const Vec2 size = area.x > 0.0f && area.y > 0.0f ? Vec2{area.x / scale_, area.y / scale_} : reference;
  rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::UpdateLayout() {
  Canvas& root = RootCanvas();
  // A nested canvas stops here, so its own scale_ and rect_ are not recomputed; ScaleFactor and
  // Size ask the root instead.
  if (&root != this) {
    root.UpdateLayout();
    return;
  }
  ComputeScale();
  // The root canvas's own rectangle, when it has one, is the screen.
  if (auto* rt = Owner().GetComponent<RectTransform>()) {
    rt->SetPivot({0.5f, 0.5f});
    rt->Place(rect_.Min(), rect_.Size());
  }
  LayoutSubtree(Owner(), rect_);
}

Affine2 Canvas::CanvasToScreen() const {
  const Canvas& root = RootCanvas();
  const float s = root.scale_;
  Affine2 m;
  m.a = s;
  m.d = -s;
  // The viewport's centre; screen pixels count y downwards.
  m.tx = root.screen_.x * (root.viewport_.x + root.viewport_.width * 0.5f);
  // On a 1000x800 screen, a viewport at x 0.5, y 0, half as wide and high, has its centre at pixel
  // (750, 600).
  m.ty = root.screen_.y * (1.0f - root.viewport_.y - root.viewport_.height * 0.5f);
  return m;
}

Affine2 Canvas::ObjectToScreen(const GameObject& object) const {
  const Canvas& root = RootCanvas();
  // Only the path below the root canvas counts: the canvas is the screen wherever its
  // object stands in the world.
  Affine2 local;
  // Each parent's matrix goes on the left, so the object's own is applied first and the root's
  // child last.
  for (const GameObject* o = &object; o && o != &root.Owner(); o = o->Parent())
    local = o->GetTransform().LocalMatrix() * local;
  return CanvasToScreen() * local;
}

Canvas* FindCanvas(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

std::optional<Vec2> WindowToLocal(const GameObject& object, Vec2 windowPixels) {
  Canvas* canvas = FindCanvas(object);
  if (!canvas) return std::nullopt;
  const Canvas& root = canvas->RootCanvas();
  // The window point must become screen pixels first, since the inverted matrix starts from those.
  return root.ObjectToScreen(object).Inverse().Apply(root.WindowToScreen(windowPixels));
}

namespace {

// Alpha and clip that the ancestors of a self-drawing nested canvas pass down to it.
void AncestorState(const GameObject& object, const Canvas& root, UiDrawContext& ctx) {
  // Starts at the parent because DrawUiSubtree applies the object's own group and mask; starting
  // at the object would count its alpha twice.
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
    if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) ctx.alpha *= g->Alpha();
    if (const auto* mask = o->GetComponent<UiRectMask>(); mask && mask->Enabled()) {
      if (const auto* rt = o->GetComponent<RectTransform>()) {
        const ScreenBox box = ScreenBounds(root.ObjectToScreen(*o), rt->GetRect());
        ctx.clip = ctx.clip ? ctx.clip->Intersect(box) : box;
      }
    }
    if (o == &root.Owner()) break;
  }
}

}  // namespace

// Draws an object's graphics before its children, so children lie on top. The context is a copy,
// so alpha and clip changes reach descendants but not siblings. `isCanvasRoot` lets a sorting
// canvas draw itself in its own pass, where the override test would otherwise skip it.
void DrawUiSubtree(GameObject& object, UiDrawContext ctx, bool isCanvasRoot) {
  if (!object.ActiveSelf()) return;
  if (!isCanvasRoot) {
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting()) return;
  }
  if (const auto* g = object.GetComponent<CanvasGroup>(); g && g->Enabled()) {
    ctx.alpha *= g->Alpha();
    if (ctx.alpha <= 0.0f) return;
  }
  if (const auto* mask = object.GetComponent<UiRectMask>(); mask && mask->Enabled()) {
    if (const auto* rt = object.GetComponent<RectTransform>()) {
      const ScreenBox box = ScreenBounds(ctx.toScreen, rt->GetRect());
      ctx.clip = ctx.clip ? ctx.clip->Intersect(box) : box;
      if (ctx.clip->Empty()) return;
    }
  }
  for (const auto& c : object.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->Enabled()) g->DrawUi(ctx);
  }
  // Kept apart because the loop overwrites ctx.toScreen; without it each child would inherit its
  // earlier siblings' transforms.
  const Affine2 toScreen = ctx.toScreen;
  for (const auto& child : object.Children()) {
    ctx.toScreen = toScreen * child->GetTransform().LocalMatrix();
    DrawUiSubtree(*child, ctx, false);
  }
}

void Canvas::Draw(DrawContext& context) {
  if (!DrawsItself()) return;  // drawn in its parent canvas's pass
  Canvas& root = RootCanvas();
  root.SetScreenSize(context.renderer.OutputWidth(), context.renderer.OutputHeight());
  root.UpdateLayout();
  UiDrawContext ctx{context.renderer, root.ObjectToScreen(Owner()), 1.0f, std::nullopt};
  // A canvas on part of the screen draws nothing outside it.
  if (root.viewport_ != ViewportRect{}) {
    const float x0 = root.screen_.x * root.viewport_.x;
    // The viewport counts y from the bottom and the screen from the top, so the upper edge is one
    // minus the viewport's top: 400 for y 0, height 0.5 on 800 pixels.
    const float y0 = root.screen_.y * (1.0f - root.viewport_.y - root.viewport_.height);
    ctx.clip =
        ScreenBox{x0, y0, x0 + root.screen_.x * root.viewport_.width, y0 + root.screen_.y * root.viewport_.height};
  }
  // Follows the viewport clip so that ancestor masks intersect it; in the other order the viewport
  // box would replace them.
  if (&root != this) AncestorState(Owner(), root, ctx);
  DrawUiSubtree(Owner(), ctx, true);
}

}  // namespace engine
