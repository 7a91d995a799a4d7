#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/world/world_camera.h"
#include "engine/world/world_sprites.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Plain rectangles (no sprite name) need no texture; each draw call is kept whole.
class WorldDrawRecorder : public engine::IRenderer {
 public:
  int OutputWidth() const override { return 400; }
  int OutputHeight() const override { return 300; }
  void Clear(Color c) override { cleared = c; }
  const engine::RenderTexture* GetTexture(std::string_view) override { return nullptr; }
  const engine::RenderTexture* GetText(const engine::TextRaster&) override { return nullptr; }
  void DrawGeometry(const engine::RenderTexture*, const engine::RenderVertex* v, int n, const int*, int) override {
    std::vector<Vec2> quad;
    for (int i = 0; i < n; ++i) quad.push_back(v[i].position);
    calls.push_back({v[0].color, quad});
  }
  struct Call {
    Color color;
    std::vector<Vec2> corners;  // top-left, top-right, bottom-right, bottom-left of the local quad
    friend bool operator==(const Call&, const Call&) = default;
  };
  Color cleared{};
  std::vector<Call> calls;
};

std::vector<WorldDrawRecorder::Call> WorldDrawCalls(const engine::Scene& scene, Color* cleared = nullptr) {
  WorldDrawRecorder r;
  engine::DrawScene(scene, r);
  if (cleared) *cleared = r.cleared;
  return r.calls;
}

void ExpectDrawnAt(Vec2 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

template <typename T>
T& WorldRectangle(engine::Scene& scene, const char* name, Vec3 at, Vec2 size, Color color) {
  GameObject& o = scene.CreateObject(name);
  o.GetTransform().localPosition = at;
  auto& s = o.AddComponent<T>();
  s.SetSize(size);
  s.SetColor(color);
  return s;
}

engine::WorldCamera& AddDrawnWorldCamera(engine::Scene& scene, float tilt) {
  auto& cam = scene.CreateObject("WorldCamera").AddComponent<engine::WorldCamera>();
  cam.SetTilt(tilt);
  cam.SetOrthographicSize(10.0f);
  return cam;
}

constexpr Color kDrawnRed{255, 0, 0, 255};
constexpr Color kDrawnBlue{0, 0, 255, 255};

// Same layer and order: the sprite further from the camera is drawn first, and the two
// swap when one walks past the other; the sorting layer still comes first.
TEST(WorldDrawing, SpritesSwapDrawOrderAsOneWalksPastTheOther) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  AddDrawnWorldCamera(scene, 40.0f);
  auto& a = WorldRectangle<engine::WorldSprite>(scene, "A", {0, 0, 0}, {1, 2}, kDrawnRed);
  auto& b = WorldRectangle<engine::WorldSprite>(scene, "B", {1, 0, 3}, {1, 2}, kDrawnBlue);
  const auto order = [&] { return engine::CollectRenderables(scene); };
  EXPECT_EQ(order(), (std::vector<engine::Renderable*>{&b, &a}));
  a.Owner().GetTransform().localPosition.z = 5.0f;  // walks behind B
  EXPECT_EQ(order(), (std::vector<engine::Renderable*>{&a, &b}));
  b.SetSortingLayer(-1);
  EXPECT_EQ(order(), (std::vector<engine::Renderable*>{&b, &a}));
  // Drawing follows the same order.
  const auto calls = WorldDrawCalls(scene);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].color, kDrawnBlue);
}

// A world sprite stands upright on its point, pivot at its bottom middle; a ground quad
// lies on the plane, its corners where the camera shows those ground points.
TEST(WorldDrawing, SpritesStandOnTheirPointAndGroundQuadsLieOnTheGround) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::WorldCamera& cam = AddDrawnWorldCamera(scene, 35.0f);
  cam.Owner().GetTransform().localPosition = {2, 0, 2};
  GameObject& holder = scene.CreateObject("Holder");
  holder.GetTransform().localPosition = {1, 0, 1};
  holder.GetTransform().localScale = {2, 2, 2};
  auto& billboard = holder.CreateChild("Billboard").AddComponent<engine::WorldSprite>();
  billboard.SetSize({1, 2});
  billboard.Owner().GetTransform().localPosition = {1, 0, 0};  // world (3, 0, 1), scaled 2
  auto& floor = WorldRectangle<engine::GroundQuad>(scene, "Floor", {-1, 0, 4}, {4, 2}, kDrawnBlue);
  floor.SetSortingLayer(-1);
  const auto calls = WorldDrawCalls(scene);
  ASSERT_EQ(calls.size(), 2u);
  const engine::WorldProjection view = cam.Projection({400, 300});
  // The ground quad: x from -3 to 1, z from 3 to 5; top row is the far edge.
  const auto& q = calls[0].corners;
  ExpectDrawnAt(q[0], view.ToScreen({-3, 0, 5}));
  ExpectDrawnAt(q[1], view.ToScreen({1, 0, 5}));
  ExpectDrawnAt(q[2], view.ToScreen({1, 0, 3}));
  ExpectDrawnAt(q[3], view.ToScreen({-3, 0, 3}));
  // The billboard: 2 by 4 world units, facing the screen, standing on (3, 0, 1).
  const Vec3 foot = view.ToScreen({3, 0, 1});
  const float ppu = 300.0f / 20.0f;
  const auto& s = calls[1].corners;
  ExpectDrawnAt(s[3], {foot.x - ppu, foot.y, 0});
  ExpectDrawnAt(s[2], {foot.x + ppu, foot.y, 0});
  ExpectDrawnAt(s[1], {foot.x + ppu, foot.y - 4 * ppu, 0});
}

// A billboard's subtree (a rig of plain sprites here) keeps its 2D layout in world units,
// stands at the billboard's world point facing the camera and sorts by that point.
TEST(WorldDrawing, ABillboardsSubtreeStandsAtItsPointAndSortsByIt) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::WorldCamera& cam = AddDrawnWorldCamera(scene, 30.0f);
  GameObject& host = scene.CreateObject("Host");
  host.GetTransform().localPosition = {3, 0, 2};
  host.AddComponent<engine::WorldBillboard>();
  GameObject& body = host.CreateChild("Body");
  body.GetTransform().localPosition = {0, 1, 0};
  auto& torso = body.AddComponent<engine::SpriteRenderer>();
  torso.SetSize({2, 1});
  torso.SetColor(kDrawnRed);
  auto& post = WorldRectangle<engine::WorldSprite>(scene, "Post", {3, 0, 4}, {1, 1}, kDrawnBlue);

  auto calls = WorldDrawCalls(scene);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].color, kDrawnBlue);  // the post stands behind the host
  const Vec3 foot = cam.Projection({400, 300}).ToScreen({3, 0, 2});
  const float ppu = 300.0f / 20.0f;
  ExpectDrawnAt(calls[1].corners[0], {foot.x - ppu, foot.y - 1.5f * ppu, 0});
  ExpectDrawnAt(calls[1].corners[2], {foot.x + ppu, foot.y - 0.5f * ppu, 0});

  post.Owner().GetTransform().localPosition.z = 0.0f;  // now in front
  host.GetTransform().localScale = {2, 2, 2};
  calls = WorldDrawCalls(scene);
  EXPECT_EQ(calls[0].color, kDrawnRed);
  ExpectDrawnAt(calls[0].corners[0], {foot.x - 2 * ppu, foot.y - 3 * ppu, 0});
}

// The 2D pass is untouched by the world: without a world camera, world renderables draw
// nothing and the rest draws as it did; with one, the 2D sprites still draw the same.
TEST(WorldDrawing, TwoDimensionalDrawingIsTheSameWithOrWithoutTheWorld) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView({Vec2{800, 600}, Color{10, 20, 30, 255}});
  WorldRectangle<engine::SpriteRenderer>(scene, "Panel", {50, -20, 0}, {100, 40}, kDrawnRed).SetSortingOrder(1);
  WorldRectangle<engine::SpriteRenderer>(scene, "Back", {0, 0, 0}, {300, 300}, kDrawnBlue);
  Color cleared;
  const auto before = WorldDrawCalls(scene, &cleared);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(cleared, (Color{10, 20, 30, 255}));

  WorldRectangle<engine::WorldSprite>(scene, "Guest", {0, 0, 0}, {1, 2}, kDrawnRed).SetSortingOrder(2);
  WorldRectangle<engine::GroundQuad>(scene, "Rug", {0, 0, 0}, {1, 1}, kDrawnBlue);
  EXPECT_EQ(WorldDrawCalls(scene), before);

  engine::WorldCamera& cam = AddDrawnWorldCamera(scene, 45.0f);
  cam.SetBackgroundColor({1, 2, 3, 255});
  const auto with = WorldDrawCalls(scene, &cleared);
  ASSERT_EQ(with.size(), 4u);
  EXPECT_EQ(with[1], before[0]);  // the rug, the back, the panel, then the guest
  EXPECT_EQ(with[2], before[1]);
  EXPECT_EQ(cleared, (Color{1, 2, 3, 255}));
}

}  // namespace
