// Drawing a scene: the renderers found in the tree, their cameras, their order and the
// masks that clip them, then each renderer's own draw.
//
// Sections:
//   collection      walking the tree for renderers, billboards and mask clips
//   cameras         the main camera, its view and screen-to-world
//   draw order      sorting layers, orders and depth along the camera's sort axis
//   drawing         the scene drawn item by item inside its clips
//   SpriteRenderer  a sprite's quad or nine slices in its colour
//   TextRenderer    a text drawn in its format

#include "engine/render/renderable.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/rect_mask.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/world/world_camera.h"
#include "engine/world/world_sprites.h"

namespace engine {

// ---- collection ----

namespace {

// `orthoSize` 0: a world unit per pixel.
Affine2 ViewFor(const Affine2* cameraWorld, float orthoSize, int w, int h) {
  const float s = orthoSize > 0.0f ? static_cast<float>(h) / (2.0f * orthoSize) : 1.0f;
  Affine2 toPixels;
  toPixels.a = s;
  toPixels.d = -s;
  toPixels.tx = static_cast<float>(w) * 0.5f;
  toPixels.ty = static_cast<float>(h) * 0.5f;
  return cameraWorld ? toPixels * cameraWorld->Inverse() : toPixels;
}

struct Collected {
  Renderable* renderable;
  std::vector<const SortingGroup*> groups;  // enabled groups above it, outermost first
  const GameObject* mask;                   // the nearest object above it with an enabled mask
  const GameObject* billboard;              // with a world camera, the nearest WorldBillboard's object
};

struct Walk {
  std::vector<const SortingGroup*> groups;
  const GameObject* mask = nullptr;
  bool world = false;  // billboards count only with a world camera
  const GameObject* billboard = nullptr;
};

bool HasEnabledBillboard(const GameObject& obj) {
  for (const auto& c : obj.Components()) {
    auto* b = ComponentAs<WorldBillboard>(c.get());
    if (b && b->Enabled()) return true;
  }
  return false;
}

void Collect(const GameObject& obj, Walk& walk, std::vector<Collected>& out) {
  if (!obj.ActiveSelf()) return;
  std::size_t pushed = 0;
  const GameObject* outerMask = walk.mask;
  const GameObject* outerBillboard = walk.billboard;
  for (const auto& c : obj.Components()) {
    auto* g = ComponentAs<SortingGroup>(c.get());
    if (g && g->Enabled() && pushed == 0) {
      walk.groups.push_back(g);
      pushed = 1;
    }
    auto* m = ComponentAs<RectMask>(c.get());
    if (m && m->Enabled()) walk.mask = &obj;
    auto* b = walk.world ? ComponentAs<WorldBillboard>(c.get()) : nullptr;
    if (b && b->Enabled()) walk.billboard = &obj;
  }
  for (const auto& c : obj.Components()) {
    auto* r = ComponentAs<Renderable>(c.get());
    if (r && r->Enabled()) out.push_back({r, walk.groups, walk.mask, r->StandsInWorld() ? nullptr : walk.billboard});
  }
  for (const auto& ch : obj.Children()) Collect(*ch, walk, out);
  if (pushed) walk.groups.pop_back();
  walk.mask = outerMask;
  walk.billboard = outerBillboard;
}

// The nearest object at or above `obj` that carries an enabled billboard, or nullptr.
const GameObject* BillboardAtOrAbove(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->Parent())
    if (o->ActiveSelf() && HasEnabledBillboard(*o)) return o;
  return nullptr;
}

// The view of a billboard's subtree: its object's own 2D space, in world units, standing
// at the object's world point and facing the camera.
Affine2 BillboardView(const GameObject& billboard, const WorldProjection& world) {
  const Vec3 anchor = world.ToScreen(WorldPoint(billboard));
  const Vec3 scale = WorldScale(billboard);
  Affine2 m;
  m.a = world.pixelsPerUnit * scale.x;
  m.d = -world.pixelsPerUnit * scale.y;
  m.tx = anchor.x;
  m.ty = anchor.y;
  // The subtree draws through its own world matrices, which the billboard's undoes.
  return m * billboard.WorldMatrix().Inverse();
}

// The window rectangle of every enabled mask from `maskObject` up, intersected.
ClipRect MaskClip(const GameObject& maskObject, const Affine2& worldToScreen) {
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
  for (const GameObject* o = &maskObject; o; o = o->Parent()) {
    if (!o->ActiveSelf()) continue;
    for (const auto& c : o->Components()) {
      auto* m = ComponentAs<RectMask>(c.get());
      if (!m || !m->Enabled()) continue;
      const Affine2 toScreen = worldToScreen * o->WorldMatrix();
      const Vec2 h{m->Size().x * 0.5f, m->Size().y * 0.5f};
      float mx0 = 1e9f, my0 = 1e9f, mx1 = -1e9f, my1 = -1e9f;
      for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
        const Vec2 p = toScreen.Apply({m->Center().x + corner.x, m->Center().y + corner.y});
        mx0 = std::min(mx0, p.x), my0 = std::min(my0, p.y), mx1 = std::max(mx1, p.x), my1 = std::max(my1, p.y);
      }
      x0 = std::max(x0, mx0), y0 = std::max(y0, my0), x1 = std::min(x1, mx1), y1 = std::min(y1, my1);
    }
  }
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  return {left, top, std::max(0, static_cast<int>(std::ceil(x1)) - left),
          std::max(0, static_cast<int>(std::ceil(y1)) - top)};
}

// A quad of local corners x0..x1, y0..y1 (y up) through `m`, texture rows top to bottom.
void PushQuad(std::vector<RenderVertex>& v, std::vector<int>& idx, const Affine2& m, float x0, float y0, float x1,
              float y1, float u0, float v0, float u1, float v1, Color c) {
  const int base = static_cast<int>(v.size());
  v.push_back({m.Apply({x0, y1}), {u0, v0}, c});
  v.push_back({m.Apply({x1, y1}), {u1, v0}, c});
  v.push_back({m.Apply({x1, y0}), {u1, v1}, c});
  v.push_back({m.Apply({x0, y0}), {u0, v1}, c});
  for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

// ---- cameras ----

float DefaultOrthographicSize(const Scene& scene) {
  const auto& reference = scene.DefaultView().referenceResolution;
  return reference && reference->y > 0.0f ? reference->y * 0.5f : 0.0f;
}

}  // namespace

float Camera::OrthographicSize() const {
  return orthographicSize_ ? *orthographicSize_ : DefaultOrthographicSize(Owner().GetScene());
}

Color Camera::BackgroundColor() const {
  return background_ ? *background_ : Owner().GetScene().DefaultView().background;
}

Affine2 Camera::WorldToScreen(int screenWidth, int screenHeight) const {
  const Affine2 world = Owner().WorldMatrix();
  if (viewport_ == ViewportRect{}) return ViewFor(&world, OrthographicSize(), screenWidth, screenHeight);
  const auto w = static_cast<float>(screenWidth);
  const auto h = static_cast<float>(screenHeight);
  const int viewWidth = static_cast<int>(std::lround(viewport_.width * w));
  const int viewHeight = static_cast<int>(std::lround(viewport_.height * h));
  Affine2 offset;
  offset.tx = viewport_.x * w;
  offset.ty = (1.0f - viewport_.y - viewport_.height) * h;
  return offset * ViewFor(&world, OrthographicSize(), viewWidth, viewHeight);
}

void Camera::Awake() {
  Owner().GetScene().AddCamera(this);
  listed_ = true;
}

Camera::~Camera() {
  if (listed_) Owner().GetScene().RemoveCamera(this);
}

namespace {
// Whether `a` comes before `b` in a depth-first walk of the tree that looks at an
// object's components (in order) before its children.
bool ComesFirst(const Camera& a, const Camera& b) {
  const GameObject* oa = &a.Owner();
  const GameObject* ob = &b.Owner();
  if (oa == ob) {
    for (const auto& c : oa->Components()) {
      if (c.get() == &a) return true;
      if (c.get() == &b) return false;
    }
    return false;
  }
  auto path = [](const GameObject* o) {
    std::vector<std::size_t> p;
    for (; o; o = o->Parent()) p.push_back(o->SiblingIndex());
    std::reverse(p.begin(), p.end());
    return p;
  };
  const auto pa = path(oa);
  const auto pb = path(ob);
  // An ancestor's own cameras come before its children's.
  return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}
}  // namespace

Camera* FindMainCamera(const Scene& scene) {
  Camera* first = nullptr;
  for (Component* c : scene.Cameras()) {
    auto* cam = static_cast<Camera*>(c);
    if (!cam->Enabled() || !cam->Owner().ActiveInHierarchy()) continue;
    if (!first || ComesFirst(*cam, *first)) first = cam;
  }
  return first;
}

Affine2 ViewMatrix(const Scene& scene, const Camera* camera, int screenWidth, int screenHeight) {
  if (camera) return camera->WorldToScreen(screenWidth, screenHeight);
  return ViewFor(nullptr, DefaultOrthographicSize(scene), screenWidth, screenHeight);
}

Vec2 ScreenToWorld(const Scene& scene, Vec2 windowPixels, int screenWidth, int screenHeight) {
  return ViewMatrix(scene, FindMainCamera(scene), screenWidth, screenHeight).Inverse().Apply(windowPixels);
}

// ---- draw order ----

namespace {
// Position along the camera's sort axis; larger values are drawn first.
float SortDepth(const GameObject& obj, TransparencySortMode mode, Vec3 axis) {
  float z = 0.0f;
  for (const GameObject* o = &obj; o; o = o->Parent()) z += o->GetTransform().localPosition.z;
  if (mode != TransparencySortMode::CustomAxis) return z;
  const Vec2 p = obj.WorldPosition();
  return p.x * axis.x + p.y * axis.y + z * axis.z;
}
}  // namespace

namespace {
struct DrawItem {
  Renderable* renderable;
  const GameObject* mask;
  const GameObject* billboard;
};

std::vector<DrawItem> CollectDrawItems(const Scene& scene, const WorldProjection* world) {
  std::vector<Collected> collected;
  Walk walk;
  walk.world = world != nullptr;
  for (const auto& r : scene.Roots()) Collect(*r, walk, collected);
  const Camera* camera = FindMainCamera(scene);
  const auto mode = camera ? camera->SortMode() : TransparencySortMode::Default;
  const Vec3 axis = camera ? camera->SortAxis() : Vec3{0.0f, 0.0f, 1.0f};
  // A renderable sorts by each sorting group above it, outermost first (its layer, order,
  // depth, then which group), and last by its own keys, so a group is drawn as one unit
  // among its siblings. `unit` is the group's (or the renderable's) first index in tree
  // order, which keeps ties in tree order.
  struct Level {
    int layer, order;
    float depth;
    std::size_t unit;
  };
  struct Keyed {
    Renderable* r;
    const GameObject* mask;
    const GameObject* billboard;
    std::vector<Level> levels;
  };
  // In the home world a group sorts by the depth of its billboard, or of its own object
  // when its renderables stand in the world themselves.
  const auto groupDepth = [&](const SortingGroup& g, const Renderable& first) {
    if (world) {
      if (const GameObject* b = BillboardAtOrAbove(g.Owner())) return world->Depth(WorldPoint(*b));
      if (first.StandsInWorld()) return world->Depth(WorldPoint(g.Owner()));
    }
    return SortDepth(g.Owner(), mode, axis);
  };
  std::vector<Keyed> keyed;
  keyed.reserve(collected.size());
  std::unordered_map<const SortingGroup*, Level> groupLevels;
  for (std::size_t i = 0; i < collected.size(); ++i) {
    const Collected& c = collected[i];
    Keyed k{c.renderable, c.mask, c.billboard, {}};
    k.levels.reserve(c.groups.size() + 1);
    for (const SortingGroup* g : c.groups) {
      auto it = groupLevels.find(g);
      if (it == groupLevels.end())
        it =
            groupLevels.emplace(g, Level{g->SortingLayer(), g->SortingOrder(), groupDepth(*g, *c.renderable), i}).first;
      k.levels.push_back(it->second);
    }
    const GameObject& owner = c.renderable->Owner();
    const float depth = !world                          ? SortDepth(owner, mode, axis)
                        : c.renderable->StandsInWorld() ? world->Depth(WorldPoint(owner))
                        : c.billboard                   ? world->Depth(WorldPoint(*c.billboard))
                                                        : SortDepth(owner, mode, axis);
    k.levels.push_back({c.renderable->SortingLayer(), c.renderable->SortingOrder(), depth, i});
    keyed.push_back(std::move(k));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    const std::size_t n = std::min(a.levels.size(), b.levels.size());
    for (std::size_t i = 0; i < n; ++i) {
      const Level& x = a.levels[i];
      const Level& y = b.levels[i];
      if (x.layer != y.layer) return x.layer < y.layer;
      if (x.order != y.order) return x.order < y.order;
      if (x.depth != y.depth) return x.depth > y.depth;
      if (x.unit != y.unit) return x.unit < y.unit;
    }
    return false;
  });
  std::vector<DrawItem> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back({k.r, k.mask, k.billboard});
  return out;
}
}  // namespace

std::vector<Renderable*> CollectRenderables(const Scene& scene) {
  std::vector<Renderable*> out;
  const WorldCamera* worldCamera = FindWorldCamera(scene);
  const std::optional<WorldProjection> world =
      worldCamera ? std::optional<WorldProjection>(worldCamera->Projection()) : std::nullopt;
  for (const DrawItem& item : CollectDrawItems(scene, world ? &*world : nullptr)) out.push_back(item.renderable);
  return out;
}

// ---- drawing ----

namespace {

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

enum class DrawnItems { All, World, Overlays, OverViews };

// Draws those of `items` that `drawn` names through the context's view. `viewportClip`
// bounds every item, a mask's clip included.
void DrawItems(const std::vector<DrawItem>& items, DrawContext& ctx, DrawnItems drawn, const ClipRect* viewportClip) {
  IRenderer& renderer = ctx.renderer;
  // The clip changes only where the mask does: most of a frame draws without one.
  const GameObject* clipped = nullptr;
  ClipRect clip;
  const Affine2 view = ctx.worldToScreen;
  const GameObject* viewed = nullptr;  // the billboard the view is set for
  if (viewportClip) renderer.SetClipRect(viewportClip);
  for (const DrawItem& item : items) {
    if (drawn != DrawnItems::All) {
      const bool overlay = item.renderable->DrawsOverlay();
      const bool overViews = overlay && item.renderable->DrawsOverViews();
      if (drawn == DrawnItems::World ? overlay : (!overlay || overViews != (drawn == DrawnItems::OverViews))) continue;
    }
    if (item.billboard != viewed) {
      viewed = item.billboard;
      ctx.worldToScreen = viewed ? BillboardView(*viewed, *ctx.world) : view;
    }
    if (item.mask != clipped) {
      clipped = item.mask;
      if (clipped) {
        clip = MaskClip(*clipped, ctx.worldToScreen);
        if (viewportClip) clip = Intersect(clip, *viewportClip);
        renderer.SetClipRect(&clip);
      } else {
        renderer.SetClipRect(viewportClip);
      }
    }
    item.renderable->Draw(ctx);
  }
  if (clipped || viewportClip) renderer.SetClipRect(nullptr);
}

}  // namespace

void DrawScene(const Scene& scene, IRenderer& renderer) {
  const Camera* camera = FindMainCamera(scene);
  WorldCamera* worldCamera = FindWorldCamera(scene);
  std::optional<WorldProjection> world;
  if (worldCamera) {
    worldCamera->NoteDrawnSize(renderer.OutputWidth(), renderer.OutputHeight());
    world = worldCamera->Projection(
        {static_cast<float>(renderer.OutputWidth()), static_cast<float>(renderer.OutputHeight())});
  }
  renderer.Clear(camera        ? camera->BackgroundColor()
                 : worldCamera ? worldCamera->BackgroundColor()
                               : scene.DefaultView().background);
  DrawContext ctx{renderer, ViewMatrix(scene, camera, renderer.OutputWidth(), renderer.OutputHeight()),
                  world ? &*world : nullptr};
  const std::vector<DrawItem> items = CollectDrawItems(scene, ctx.world);
  // Cameras with viewports of their own (the level editor's drawing above its played
  // board) draw the world into their parts of the window, each clipped to its part, over
  // the interface, which is drawn once; a main camera without one draws as it always has.
  const bool views = camera && !(camera->Viewport() == ViewportRect{});
  DrawItems(items, ctx, views ? DrawnItems::Overlays : DrawnItems::All, nullptr);
  for (Component* c : scene.Cameras()) {
    const auto* other = static_cast<const Camera*>(c);
    if ((other == camera && !views) || !other->Enabled() || !other->Owner().ActiveInHierarchy()) continue;
    const ViewportRect& v = other->Viewport();
    if (v == ViewportRect{}) continue;
    const auto w = static_cast<float>(renderer.OutputWidth());
    const auto h = static_cast<float>(renderer.OutputHeight());
    const ClipRect area{static_cast<int>(std::lround(v.x * w)),
                        static_cast<int>(std::lround((1.0f - v.y - v.height) * h)),
                        static_cast<int>(std::lround(v.width * w)), static_cast<int>(std::lround(v.height * h))};
    DrawContext otherCtx{renderer, other->WorldToScreen(renderer.OutputWidth(), renderer.OutputHeight()), ctx.world};
    DrawItems(items, otherCtx, DrawnItems::World, &area);
  }
  if (views) DrawItems(items, ctx, DrawnItems::OverViews, nullptr);
}

// ---- SpriteRenderer ----

void SpriteRenderer::Draw(DrawContext& ctx) { DrawThrough(ctx, ctx.worldToScreen * Owner().WorldMatrix()); }

void SpriteRenderer::DrawThrough(DrawContext& ctx, const Affine2& m) {
  if (color_.a == 0) return;
  const RenderTexture* tex = nullptr;
  if (!sprite_.empty()) {
    tex = ctx.renderer.GetTexture(sprite_);
    if (!tex) return;  // reported once by the renderer
  }
  Vec2 size;
  if (size_)
    size = *size_;
  else if (tex)
    size = {static_cast<float>(tex->width), static_cast<float>(tex->height)};
  else
    return;  // a plain rectangle needs a size
  if (size.x == 0.0f || size.y == 0.0f) return;

  const float x0 = -pivot_.x * size.x, x1 = x0 + size.x;
  const float y0 = -pivot_.y * size.y, y1 = y0 + size.y;

  // Columns and rows of the slicing grid in local units and texture coordinates.
  float xs[4] = {x0, x0, x1, x1}, us[4] = {0, 0, 1, 1};
  float ys[4] = {y1, y1, y0, y0}, vs[4] = {0, 0, 1, 1};
  int cells = 1;
  if (tex && borders_.Any()) {
    cells = 3;
    const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
    float l = borders_.left, r = borders_.right, t = borders_.top, b = borders_.bottom;
    // A panel smaller than its corners shrinks the corners instead of overlapping them.
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    if (l + r > w && l + r > 0) {
      const float k = w / (l + r);
      l *= k;
      r *= k;
    }
    if (t + b > h && t + b > 0) {
      const float k = h / (t + b);
      t *= k;
      b *= k;
    }
    const float sx = size.x < 0 ? -1.0f : 1.0f, sy = size.y < 0 ? -1.0f : 1.0f;
    xs[1] = x0 + l * sx;
    xs[2] = x1 - r * sx;
    ys[1] = y1 - t * sy;
    ys[2] = y0 + b * sy;
    us[1] = borders_.left / tw;
    us[2] = 1.0f - borders_.right / tw;
    vs[1] = borders_.top / th;
    vs[2] = 1.0f - borders_.bottom / th;
  }
  if (flipX_)
    for (float& x : xs) x = x0 + x1 - x;
  if (flipY_)
    for (float& y : ys) y = y0 + y1 - y;

  std::vector<RenderVertex> verts;
  std::vector<int> idx;
  verts.reserve(static_cast<std::size_t>(cells * cells * 4));
  idx.reserve(static_cast<std::size_t>(cells * cells * 6));
  // With one cell use the outer lines only.
  const int lines[2][4] = {{0, 3, 0, 0}, {0, 1, 2, 3}};
  const int* li = lines[cells == 3 ? 1 : 0];
  for (int row = 0; row < cells; ++row) {
    for (int col = 0; col < cells; ++col) {
      const int c0 = li[col], c1 = li[col + 1], r0 = li[row], r1 = li[row + 1];
      if (xs[c0] == xs[c1] || ys[r0] == ys[r1]) continue;
      PushQuad(verts, idx, m, xs[c0], ys[r1], xs[c1], ys[r0], us[c0], vs[r0], us[c1], vs[r1], color_);
    }
  }
  if (!idx.empty())
    ctx.renderer.DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                              static_cast<int>(idx.size()));
}

// ---- TextRenderer ----

void TextRenderer::Draw(DrawContext& ctx) {
  if (text_.empty() || color_.a == 0 || format_.fontSize <= 0.0f) return;
  const Affine2 m = ctx.worldToScreen * Owner().WorldMatrix();
  // Screen pixels per local unit, so the raster is crisp at the size it is shown.
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  if (scale <= 0.0f) return;
  TextRaster raster;
  raster.text = text_;
  raster.pixelSize = static_cast<int>(std::lround(format_.fontSize * scale));
  if (raster.pixelSize < 1) return;
  raster.pixelSize = std::min(raster.pixelSize, 512);
  raster.bold = format_.bold;
  raster.align = format_.align;
  raster.wrapWidth = boxWidth_ > 0.0f ? std::max(1, static_cast<int>(std::lround(boxWidth_ * scale))) : 0;
  const RenderTexture* tex = ctx.renderer.GetText(raster);
  if (!tex) return;

  const float w = static_cast<float>(tex->width) / scale;
  const float h = static_cast<float>(tex->height) / scale;
  const TextAlign align = format_.align;
  float x0 = 0.0f;
  if (boxWidth_ > 0.0f) {
    const float half = boxWidth_ * 0.5f;
    x0 = align == TextAlign::Left ? -half : align == TextAlign::Right ? half - w : -w * 0.5f;
  } else {
    x0 = align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? -w : -w * 0.5f;
  }
  const float y0 = -h * 0.5f;

  std::vector<RenderVertex> verts;
  std::vector<int> idx;
  auto quad = [&](float dx, float dy, Color c) {
    PushQuad(verts, idx, m, x0 + dx, y0 + dy, x0 + w + dx, y0 + h + dy, 0, 0, 1, 1, c);
  };
  ForEachTextUnderlay(format_, scale, static_cast<float>(color_.a) / 255.0f, quad);
  quad(0.0f, 0.0f, color_);
  ctx.renderer.DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                            static_cast<int>(idx.size()));
}

}  // namespace engine
