/*
 * Turns a sprite or a plain colour into quads or triangles, in the rectangle's local space, and
 * hands them to the renderer as one mesh. DrawUi resolves the rectangle, colour and texture, and
 * one method per image type then fills the shared mesh_. Sliced and Tiled fall back to Simple when
 * they have nothing to slice or repeat. Local y grows upwards while texture v grows downwards, so
 * the texture coordinates are flipped throughout.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr float kTwoPi = 6.2831853f;
// A tiled image never emits more quads than this (a tiny tile on a huge rectangle).
constexpr int kMaxTiles = 4096;
}  // namespace

void UiImage::DrawUi(UiDrawContext& ctx) {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Rect r = rt->GetRect();
  // The drawing methods divide by the width and height, so both must be positive from here on.
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const Color c = DrawColor(ctx.alpha);
  if (c.a == 0) return;
  const RenderTexture* tex = nullptr;
  if (!sprite_.empty()) {
    tex = ctx.renderer.GetTexture(sprite_);
    if (!tex) return;  // reported once by the renderer
  }
  // The mesh is a member reused between draws; without clearing, the previous geometry would be
  // drawn again.
  mesh_.Clear();
  switch (type_) {
    case ImageType::Simple: Simple(ctx, r, tex, c); break;
    case ImageType::Sliced: Sliced(ctx, r, tex, c); break;
    case ImageType::Tiled: Tiled(ctx, r, tex, c); break;
    case ImageType::Filled: Filled(ctx, r, c); break;
  }
  mesh_.Draw(ctx.renderer, tex);
}

void UiImage::Simple(const UiDrawContext& ctx, const Rect& r, const RenderTexture* tex, Color c) {
  Rect d = r;
  if (preserveAspect_ && tex && tex->width > 0 && tex->height > 0) {
    const float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
    // A rectangle wider than the sprite limits the width, otherwise the height is limited. A
    // square sprite in 200 x 100 becomes 100 x 100, moved in by 50 to stay centred.
    if (r.width / r.height > aspect) {
      d.width = r.height * aspect;
      d.x = r.x + (r.width - d.width) * 0.5f;
    } else {
      d.height = r.width / aspect;
      d.y = r.y + (r.height - d.height) * 0.5f;
    }
  }
  mesh_.Quad(ctx.toScreen, d.x, d.y, d.x + d.width, d.y + d.height, 0, 0, 1, 1, c, ctx.clip);
}

void UiImage::Sliced(const UiDrawContext& ctx, const Rect& r, const RenderTexture* tex, Color c) {
  if (!tex || !borders_.Any()) {
    Simple(ctx, r, tex, c);
    return;
  }
  const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
  float l = borders_.left * borderScale_, rr = borders_.right * borderScale_;
  float t = borders_.top * borderScale_, b = borders_.bottom * borderScale_;
  // A rectangle smaller than its corners shrinks the corners instead of overlapping them.
  if (l + rr > r.width && l + rr > 0) {
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each and meet in the middle.
    const float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (t + b > r.height && t + b > 0) {
    const float k = r.height / (t + b);
    t *= k;
    b *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  // Texture coordinates use the unscaled borders, so corners resized by borderScale_ or by the
  // shrinking above still show the same part of the texture.
  const float us[4] = {0.0f, borders_.left / tw, 1.0f - borders_.right / tw, 1.0f};
  // Texture rows run top to bottom: the bottom border is at the end.
  const float vs[4] = {1.0f, 1.0f - borders_.bottom / th, borders_.top / th, 0.0f};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      // The v of the upper edge is passed before that of the lower edge, hence row + 1 ahead of
      // row.
      mesh_.Quad(ctx.toScreen, xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row + 1], us[col + 1], vs[row],
                 c, ctx.clip);
    }
  }
}

void UiImage::Tiled(const UiDrawContext& ctx, const Rect& r, const RenderTexture* tex, Color c) {
  if (!tex || tex->width <= 0 || tex->height <= 0) {
    // Nothing to repeat: the whole rectangle, once.
    Simple(ctx, r, tex, c);
    return;
  }
  const float tileW = static_cast<float>(tex->width) * tileScale_;
  const float tileH = static_cast<float>(tex->height) * tileScale_;
  // Rounds up so a partial tile still gets a column: 250 over 100 gives 3. The small subtraction
  // keeps a rounding error on an exact fit from adding an empty sliver.
  const int cols = static_cast<int>(std::ceil(r.width / tileW - 1e-4f));
  const int rows = static_cast<int>(std::ceil(r.height / tileH - 1e-4f));
  // Too many tiles are replaced by one stretched quad.
  if (cols <= 0 || rows <= 0 || static_cast<long>(cols) * rows > kMaxTiles) {
    Simple(ctx, r, tex, c);
    return;
  }
  for (int row = 0; row < rows; ++row) {
    const float y0 = r.y + static_cast<float>(row) * tileH;
    // The top row ends at the rectangle. If 16 units remain of a 64 unit tile, vTop becomes 0.75
    // and the quad shows v from 0.75 to 1.
    const float y1 = std::min(y0 + tileH, r.y + r.height);
    // A cut tile at the top shows the lower part of the texture.
    const float vTop = 1.0f - (y1 - y0) / tileH;
    for (int col = 0; col < cols; ++col) {
      const float x0 = r.x + static_cast<float>(col) * tileW;
      const float x1 = std::min(x0 + tileW, r.x + r.width);
      mesh_.Quad(ctx.toScreen, x0, y0, x1, y1, 0.0f, vTop, (x1 - x0) / tileW, 1.0f, c, ctx.clip);
    }
  }
}

void UiImage::Filled(const UiDrawContext& ctx, const Rect& r, Color c) {
  // The straight fills cut the texture by the same share as the rectangle, so the sprite is
  // uncovered rather than squeezed.
  const float a = fillAmount_;
  if (a <= 0.0f) return;
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  if (fillMethod_ == FillMethod::Horizontal) {
    if (fillOrigin_ == FillOrigin::Right)
      mesh_.Quad(ctx.toScreen, x1 - r.width * a, y0, x1, y1, 1.0f - a, 0, 1, 1, c, ctx.clip);
    else
      mesh_.Quad(ctx.toScreen, x0, y0, x0 + r.width * a, y1, 0, 0, a, 1, c, ctx.clip);
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    if (fillOrigin_ == FillOrigin::Top)
      mesh_.Quad(ctx.toScreen, x0, y1 - r.height * a, x1, y1, 0, 0, 1, a, c, ctx.clip);
    else
      mesh_.Quad(ctx.toScreen, x0, y0, x1, y0 + r.height * a, 0, 1.0f - a, 1, 1, c, ctx.clip);
    return;
  }
  // Clock sweep from the origin's edge: a fan from the centre through the rectangle's
  // outline, with the corners inside the swept range as extra points so the outline
  // stays straight.
  const Vec2 centre = r.Center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Angles run counterclockwise from the right edge, so a clockwise sweep has a direction of -1.
  float start = 1.5707963f;  // top
  if (fillOrigin_ == FillOrigin::Right) start = 0.0f;
  if (fillOrigin_ == FillOrigin::Bottom) start = 4.712389f;
  if (fillOrigin_ == FillOrigin::Left) start = 3.1415927f;
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  const float sweep = a * kTwoPi;
  std::vector<float> steps{0.0f, sweep};
  const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  for (float corner : corners) {
    // The sweep's progress at which it passes this corner.
    float p = std::fmod((corner - start) * dir, kTwoPi);
    // std::fmod keeps the sign of its first argument. Clockwise from the top of a square, the top
    // left corner comes out at -0.785 and wraps to 5.498, near the end of the turn.
    if (p < 0.0f) p += kTwoPi;
    if (p > 0.0f && p < sweep) steps.push_back(p);
  }
  // Corners were appended after the end of the sweep, and the fan needs its points in order. A
  // clockwise half sweep of a square from the top has steps 0, 0.785, 2.356 and 3.142, giving
  // three triangles.
  std::sort(steps.begin(), steps.end());
  auto outline = [&](float progress) {
    const float ang = start + dir * progress;
    const float cs = std::cos(ang), sn = std::sin(ang);
    // The ray from the centre leaves through whichever side it meets first, hence the smaller
    // distance. A ray almost parallel to a side gets a huge distance, which avoids dividing by
    // nearly zero.
    const float t =
        std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e9f, std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e9f);
    return Vec2{centre.x + cs * t, centre.y + sn * t};
  };
  auto vertex = [&](Vec2 p) {
    return RenderVertex{ctx.toScreen.Apply(p), {(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height}, c};
  };
  if (ctx.clip && ScreenBounds(ctx.toScreen, r).Intersect(*ctx.clip).Empty()) return;
  const RenderVertex mid = vertex(centre);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    // Skips slivers with practically no area, as when the sweep ends right at a corner.
    if (steps[i + 1] - steps[i] <= 1e-6f) continue;
    mesh_.Triangle(mid, vertex(outline(steps[i])), vertex(outline(steps[i + 1])));
  }
}

}  // namespace engine
