/*
 * Geometry and colour helpers for drawing the interface, with the default hit test and the group
 * check used for input. UiMesh collects quads and triangles in shared vertex and index arrays, and
 * Draw submits them in one call. Quads are clipped as they are added, so the clip box must be
 * known by then.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Boxes that do not overlap give an inverted result, which Empty reports and Contains rejects.
ScreenBox ScreenBox::Intersect(const ScreenBox& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ScreenBox ScreenBounds(const Affine2& m, const Rect& r) {
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                     m.Apply({r.x + r.width, r.y + r.height})};
  ScreenBox b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

Color MultiplyColor(Color a, Color b) {
  auto mul = [](std::uint8_t x, std::uint8_t y) {
    // Adding 127 rounds to the nearest value: 200 * 200 gives 40127 / 255 = 157, where plain
    // division gives 156. A factor of 255 changes nothing.
    return static_cast<std::uint8_t>((static_cast<unsigned>(x) * static_cast<unsigned>(y) + 127u) / 255u);
  };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

Color WithAlpha(Color c, float alpha) {
  if (alpha >= 1.0f) return c;
  const long a = std::lround(static_cast<float>(c.a) * std::max(0.0f, alpha));
  return {c.r, c.g, c.b, static_cast<std::uint8_t>(std::clamp(a, 0L, 255L))};
}

void UiMesh::Quad(const Affine2& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                  Color c, const std::optional<ScreenBox>& clip) {
  // The texture coordinates are swapped along with the corners, so the picture stays as given
  // while the clipping below can rely on x0 < x1.
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(u0, u1);
  }
  if (y0 > y1) {
    std::swap(y0, y1);
    std::swap(v0, v1);
  }
  // Also keeps the divisions for du and dv away from zero.
  if (x0 == x1 || y0 == y1) return;
  if (clip) {
    if (m.b == 0.0f && m.c == 0.0f && m.a != 0.0f && m.d != 0.0f) {
      // Axis-aligned: cut the quad to the clip box in local units and move the
      // texture coordinates with the cut edges.
      float cx0 = (clip->x0 - m.tx) / m.a, cx1 = (clip->x1 - m.tx) / m.a;
      float cy0 = (clip->y0 - m.ty) / m.d, cy1 = (clip->y1 - m.ty) / m.d;
      // A negative scale, such as a flip from y up to y down, reverses the edges.
      if (cx0 > cx1) std::swap(cx0, cx1);
      if (cy0 > cy1) std::swap(cy0, cy1);
      const float nx0 = std::max(x0, cx0), nx1 = std::min(x1, cx1);
      const float ny0 = std::max(y0, cy0), ny1 = std::min(y1, cy1);
      if (nx0 >= nx1 || ny0 >= ny1) return;
      const float du = (u1 - u0) / (x1 - x0), dv = (v1 - v0) / (y1 - y0);
      const float nu0 = u0 + (nx0 - x0) * du, nu1 = u0 + (nx1 - x0) * du;
      // v runs against y, as v0 belongs to the top edge y1. For y 0..10 and v 0..1, cutting the
      // top to 8 gives nv0 = 0.2 and leaves nv1 at 1.
      const float nv0 = v0 + (y1 - ny1) * dv, nv1 = v0 + (y1 - ny0) * dv;
      x0 = nx0, x1 = nx1, y0 = ny0, y1 = ny1, u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
    } else if (ScreenBounds(m, {x0, y0, x1 - x0, y1 - y0}).Intersect(*clip).Empty()) {
      return;  // a rotated quad is only dropped when wholly outside
    }
  }
  // Indices count from the start of the shared array, so each quad is offset by the vertices
  // already there.
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back({m.Apply({x0, y1}), {u0, v0}, c});
  vertices_.push_back({m.Apply({x1, y1}), {u1, v0}, c});
  vertices_.push_back({m.Apply({x1, y0}), {u1, v1}, c});
  vertices_.push_back({m.Apply({x0, y0}), {u0, v1}, c});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void UiMesh::Triangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  for (int i : {0, 1, 2}) indices_.push_back(base + i);
}

void UiMesh::Draw(IRenderer& renderer, const RenderTexture* texture) {
  if (indices_.empty()) return;
  renderer.DrawGeometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                        static_cast<int>(indices_.size()));
}

bool Graphic::HitTest(Vec2 local) const {
  const RectTransform* rt = GetRectTransform();
  return rt && rt->GetRect().Contains(local);
}

bool GroupsAllowInteraction(const GameObject& object) {
  // One locked group anywhere above is enough; an interactable group nested inside it does not
  // unlock the object.
  for (const GameObject* o = &object; o; o = o->Parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (g && g->Enabled() && !g->Interactable()) return false;
  }
  return true;
}

}  // namespace engine
