/*
 * Builds small scenes in code, draws them with fake renderers and compares what reached the
 * renderer: the order of tags, the vertices and batches, or the clip in force. Probes hold the
 * test's log by reference and append to it when DrawScene reaches them, so a log has to be cleared
 * between frames. The fakes report a 100 x 100 output and the scenes set no default view, so one
 * world unit is one pixel and world (0, 0) lands at pixel (50, 50). The particle tests also step
 * the scene with Update and rely on a replayed burst being identical.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/rect_mask.h"
#include "engine/render/renderable.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/tile_layer.h"
#include "engine/render_probe.h"
#include "engine/scene/scene.h"

namespace {

using engine::Color;
using engine::GameObject;

using render_test::Probe;

// Adds nothing to its base: the tests need only a non-null address that stands for a loaded
// sprite.
struct Texture : engine::RenderTexture {};

// Vertices and the batch count pile up over the renderer's lifetime with no reset, so a test that
// looks at a second frame uses a second instance.
class RecordingRenderer : public engine::IRenderer {
 public:
  int OutputWidth() const override { return 100; }
  int OutputHeight() const override { return 100; }
  void Clear(Color) override {}
  // The name "missing" plays a sprite that cannot be loaded. Other names share one texture, so
  // they differ in name but not in the pointer a batch would see.
  const engine::RenderTexture* GetTexture(std::string_view name) override {
    asked.emplace_back(name);
    return name == "missing" ? nullptr : &tex;
  }
  const engine::RenderTexture* GetText(const engine::TextRaster&) override { return nullptr; }
  // Copies the vertices, since the array belongs to the caller. The indices are ignored, so the
  // vertex total counts submitted corners: a quad adds 4, whatever its triangles reuse.
  void DrawGeometry(const engine::RenderTexture*, const engine::RenderVertex* v, int n, const int*, int) override {
    ++batches;
    vertices.insert(vertices.end(), v, v + n);
  }
  Texture tex;
  std::vector<std::string> asked;
  std::vector<engine::RenderVertex> vertices;
  int batches = 0;
};

// Draws one frame and returns a copy of the log, so a later call does not change an earlier
// result. The log must be the very one the scene's probes were built with.
std::vector<std::string> Drawn(const engine::Scene& scene, std::vector<std::string>& log) {
  log.clear();
  RecordingRenderer r;
  engine::DrawScene(scene, r);
  return log;
}

// Two views of two sprites each: the group's order decides which view is in front, and
// inside a view the sprites keep their own orders.
TEST(SortingGroup, DrawsItsSubtreeAsOneUnitAtTheGroupsOrder) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  std::vector<std::string> log;
  GameObject& low = scene.CreateObject("Low");
  auto& lowGroup = low.AddComponent<engine::SortingGroup>();
  lowGroup.SetSortingOrder(5);
  // The child with the higher order is created first, so drawing in tree order would give low-top
  // before low-base and fail the check.
  low.CreateChild("Top").AddComponent<Probe>("low-top", log, 0, 9);
  low.CreateChild("Base").AddComponent<Probe>("low-base", log, 0, 1);
  GameObject& high = scene.CreateObject("High");
  high.AddComponent<engine::SortingGroup>().SetSortingOrder(3);
  high.CreateChild("Base").AddComponent<Probe>("high-base", log, 0, 0);
  // Order 50 is above both Loose (4) and the Low group (5), yet High is drawn first: inside a
  // group an order is compared only with its group mates.
  high.CreateChild("Top").AddComponent<Probe>("high-top", log, 0, 50);
  scene.CreateObject("Loose").AddComponent<Probe>("loose", log, 0, 4);

  // Compared as units: High's group at 3, Loose at 4, Low's group at 5.
  EXPECT_EQ(Drawn(scene, log), (std::vector<std::string>{"high-base", "high-top", "loose", "low-base", "low-top"}));

  // Order 0 alone would bring Low in front of the list, before High's 3. Layer 10 keeps it last,
  // which shows that the layer is compared before the order.
  lowGroup.SetSortingOrder(0);
  lowGroup.SetSortingLayer(10);
  EXPECT_EQ(Drawn(scene, log), (std::vector<std::string>{"high-base", "high-top", "loose", "low-base", "low-top"}));
  lowGroup.SetSortingLayer(-1);
  EXPECT_EQ(Drawn(scene, log), (std::vector<std::string>{"low-base", "low-top", "high-base", "high-top", "loose"}));
  lowGroup.SetEnabled(false);  // its sprites sort on their own again
  // Without its group Low's probes compete one by one: low-base 1, the High group 3, loose 4,
  // low-top 9. High stays together because its own group is still on.
  EXPECT_EQ(Drawn(scene, log), (std::vector<std::string>{"low-base", "high-base", "high-top", "loose", "low-top"}));
}

// A view hung under another carries its own group: it sorts inside the outer view only.
TEST(SortingGroup, NestedGroupsSortInsideTheirParentGroup) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  std::vector<std::string> log;
  GameObject& outer = scene.CreateObject("Outer");
  outer.AddComponent<engine::SortingGroup>().SetSortingOrder(10);
  outer.AddComponent<Probe>("outer", log, 0, 0);
  GameObject& inner = outer.CreateChild("Inner");
  // Were -10 compared across the whole scene, inner would come before loose at 0. It only puts
  // inner before the outer object's own probe at 0, and the pair follows loose because the outer
  // group is at 10.
  inner.AddComponent<engine::SortingGroup>().SetSortingOrder(-10);
  inner.AddComponent<Probe>("inner", log, 0, 0);
  scene.CreateObject("Loose").AddComponent<Probe>("loose", log, 0, 0);
  EXPECT_EQ(Drawn(scene, log), (std::vector<std::string>{"loose", "inner", "outer"}));
}

TEST(TileLayer, KeepsATilePerCellWithColourRotationAndClears) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& layer = scene.CreateObject("Layer").AddComponent<engine::TileLayer>();
  // The colour is set while the cell is still empty, and the tile placed afterwards has to take it
  // up.
  layer.SetCellColor({1, 1}, Color{10, 20, 30, 255});
  layer.SetTile({1, 1}, "a");
  layer.SetTile({0, 0}, "b");
  layer.SetTileRotation({0, 0}, 90.0f);
  layer.SetTileRotation({5, 5}, 90.0f);  // no tile there: nothing
  // Only (1, 1) and (0, 0) hold tiles. Rotating the empty cell (5, 5) must not create a third.
  ASSERT_EQ(layer.TileCount(), 2u);
  EXPECT_EQ(layer.GetTile({1, 1})->color, (Color{10, 20, 30, 255}));
  EXPECT_EQ(layer.GetTile({0, 0})->rotation, 90.0f);
  EXPECT_EQ(layer.SpriteAt({5, 5}), "");
  layer.SetTile({1, 1}, "");
  EXPECT_EQ(layer.GetTile({1, 1}), nullptr);
  // The anchor is the point within a cell that CellCenterLocal reports. At (0, 0) it is the cell's
  // lower corner, so cell (2, 3) gives exactly (2, 3) with no half-cell offset.
  layer.SetAnchor({0.0f, 0.0f});
  EXPECT_EQ(layer.CellCenterLocal({2, 3}).x, 2.0f);
  EXPECT_EQ(layer.CellCenterLocal({2, 3}).y, 3.0f);
  layer.ClearAll();
  EXPECT_EQ(layer.TileCount(), 0u);
}

TEST(TileLayer, DrawsAUnitQuadPerTileTintedAndSkipsMissingSprites) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  GameObject& obj = scene.CreateObject("Layer");
  auto& layer = obj.AddComponent<engine::TileLayer>();
  layer.SetTile({0, 0}, "a");
  layer.SetTile({1, 0}, "a");
  layer.SetTile({0, 1}, "missing");
  layer.SetCellColor({1, 0}, Color{255, 0, 0, 255});
  layer.SetTint(Color{255, 255, 255, 128});
  RecordingRenderer r;
  // One world unit per pixel, origin in the middle of the 100 x 100 output, y down.
  engine::DrawScene(scene, r);
  // Three tiles are set but the one named "missing" gets no texture and adds nothing: 2 tiles x 4
  // corners = 8.
  ASSERT_EQ(r.vertices.size(), 8u);
  EXPECT_EQ(r.batches, 1);  // the two "a" tiles are one batch
  // Cell (0, 0) spans world 0..1 with the centre anchor: top-left corner at pixel (50, 49).
  EXPECT_FLOAT_EQ(r.vertices[0].position.x, 50.0f);
  EXPECT_FLOAT_EQ(r.vertices[0].position.y, 49.0f);
  // The tint multiplies the tile's colour per channel: a white tile under alpha 128 keeps 255,
  // 255, 255 and becomes 128 in alpha.
  EXPECT_EQ(r.vertices[0].color, (Color{255, 255, 255, 128}));
  // Vertex 4 is the first corner of the second quad, cell (1, 0). Its red comes from the cell and
  // its alpha from the layer's tint, both carried by the vertices, so the two tiles can still
  // share a batch.
  EXPECT_EQ(r.vertices[4].color, (Color{255, 0, 0, 128}));

  layer.SetTint(Color{255, 255, 255, 0});  // clear hides the layer
  RecordingRenderer hidden;
  engine::DrawScene(scene, hidden);
  EXPECT_TRUE(hidden.vertices.empty());
}

}  // namespace

namespace {

TEST(ParticleSystem, ABurstIsTheSameEveryTimeFliesOutAndEndsWithItsLifetime) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  GameObject& obj = scene.CreateObject("Sparks");
  auto& sparks = obj.AddComponent<engine::ParticleSystem>();
  obj.AddComponent<engine::ParticleRenderer>("spark");
  sparks.settings.burstCount = 6;
  sparks.settings.lifetime = 0.3f;
  sparks.SetStartColor(Color{240, 104, 90, 255});
  sparks.Play();
  // Play emits the whole burst at once, before any Update has run.
  ASSERT_EQ(sparks.Particles().size(), 6u);
  scene.Update(0.1f);
  // A copy, not a reference, because the second Play below starts the particles over.
  const auto first = sparks.Particles()[0].position;
  EXPECT_GT(std::abs(first.x) + std::abs(first.y), 0.05f);
  // A third of the way through the 0.3 lifetime the spark has begun to fade. The fade lowers alpha
  // and leaves red at its start value of 240.
  EXPECT_LT(sparks.ColorOf(sparks.Particles()[0]).a, 255);
  EXPECT_EQ(sparks.ColorOf(sparks.Particles()[0]).r, 240);
  RecordingRenderer r;
  engine::DrawScene(scene, r);
  // One quad per live particle: 6 x 4 corners.
  EXPECT_EQ(r.vertices.size(), 24u);
  sparks.Play();  // the same seed: the same burst
  scene.Update(0.1f);
  EXPECT_EQ(sparks.Particles()[0].position, first);
  // The lifetime counts from the second Play: 0.1 + 0.25 = 0.35, past 0.3, so the system has
  // stopped.
  scene.Update(0.25f);
  EXPECT_FALSE(sparks.IsPlaying());
}

TEST(ParticleSystem, AStartColourRangeGivesEachSparkItsOwnColourBetweenTheEndsWithoutMovingTheBurst) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& single = scene.CreateObject("Single").AddComponent<engine::ParticleSystem>();
  auto& ranged = scene.CreateObject("Ranged").AddComponent<engine::ParticleSystem>();
  // Equal burst counts, with the other settings left alike, let particle i of one system be
  // compared with particle i of the other.
  for (auto* system : {&single, &ranged}) system->settings.burstCount = 8;
  single.SetStartColor(Color{70, 80, 90, 204});
  ranged.SetStartColor(Color{70, 80, 90, 204}, Color{70, 80, 90, 100});
  single.Play();
  ranged.Play();
  std::vector<std::uint8_t> alphas;
  for (std::size_t i = 0; i < ranged.Particles().size(); ++i) {
    const auto& p = ranged.Particles()[i];
    // Picking a colour uses up random numbers. If that happened before the velocity was drawn, the
    // ranged system's sparks would fly differently from the single-colour ones.
    EXPECT_EQ(p.velocity, single.Particles()[i].velocity) << "the range draws after the flight";
    const Color c = ranged.ColorOf(p);  // at age 0: the start colour itself
    // Both ends of the range have red 70, so mixing them cannot change it. Only alpha differs, and
    // it has to stay within 100 to 204.
    EXPECT_EQ(c.r, 70);
    EXPECT_GE(c.a, 100);
    EXPECT_LE(c.a, 204);
    alphas.push_back(c.a);
    EXPECT_EQ(single.ColorOf(single.Particles()[i]).a, 204);
  }
  // Fails if one colour were picked for the whole burst, which the range checks above would let
  // through.
  EXPECT_NE(*std::min_element(alphas.begin(), alphas.end()), *std::max_element(alphas.begin(), alphas.end()));
  ranged.Play();  // the same seed: the same colours
  for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_EQ(ranged.ColorOf(ranged.Particles()[i]).a, alphas[i]);
}

}  // namespace

namespace {

TEST(MeshRenderer, DrawsOnlyThePartRevealedAlongItsTextureV) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& mesh = scene.CreateObject("Ray").AddComponent<engine::MeshRenderer>();
  // One quad 2 long: v 0 at y 0, v 1 at y 2.
  mesh.SetMesh(
      {"strip", {{-0.5f, 0}, {0.5f, 0}, {-0.5f, 2}, {0.5f, 2}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0, 2, 1, 1, 2, 3}});
  mesh.SetSprite("ray");
  RecordingRenderer all;
  engine::DrawScene(scene, all);
  // The mesh has 4 points but 6 indices, and each triangle is submitted with three corners of its
  // own.
  EXPECT_EQ(all.vertices.size(), 6u);
  // The cut at v 0.5 falls at y 1. Both triangles reach up to y 2, so they have to be clipped
  // there, with new corners on the cut, and not kept or dropped whole.
  mesh.SetRevealV(0.5f);
  RecordingRenderer half;
  engine::DrawScene(scene, half);
  // Starts far below any real position, so a frame with no vertices fails the check below.
  float top = -1e9f;
  // Window y is 50 minus world y, so a corner at pixel 49 gives 1.
  for (const auto& v : half.vertices) top = std::max(top, -(v.position.y - 50.0f));  // back to world y
  EXPECT_NEAR(top, 1.0f, 1e-4f);
  mesh.SetRevealV(0.0f);
  RecordingRenderer none;
  engine::DrawScene(scene, none);
  EXPECT_TRUE(none.vertices.empty());
}

}  // namespace

namespace {

// Logs each renderable drawn with the clip in force at the time.
class ClipLog : public engine::IRenderer {
 public:
  int OutputWidth() const override { return 100; }
  int OutputHeight() const override { return 100; }
  void Clear(Color) override {}
  const engine::RenderTexture* GetTexture(std::string_view) override { return nullptr; }
  const engine::RenderTexture* GetText(const engine::TextRaster&) override { return nullptr; }
  void DrawGeometry(const engine::RenderTexture*, const engine::RenderVertex*, int, const int*, int) override {}
  // Keeps a copy of the rectangle, so the caller's pointer is not needed after the call. Null
  // lifts the clip.
  void SetClipRect(const engine::ClipRect* rect) override { clip = rect ? std::optional(*rect) : std::nullopt; }
  // Empty means that drawing is not clipped.
  std::optional<engine::ClipRect> clip;
};

// Writes its tag with the clip it finds at the moment it is drawn. Draw casts the context's
// renderer to ClipLog without a check, so these probes may only be drawn with that renderer.
class ClipProbe : public engine::Renderable {
 public:
  ClipProbe(std::string tag, std::vector<std::string>& log, int order) : tag_(std::move(tag)), log_(log) {
    SetSortingOrder(order);
  }
  void Draw(engine::DrawContext& ctx) override {
    const auto* clip = static_cast<ClipLog&>(ctx.renderer).clip ? &*static_cast<ClipLog&>(ctx.renderer).clip : nullptr;
    // An entry reads "block 50,40 20x10", which is the tag, left, top, width and height, or "block
    // -" when there is no clip.
    log_.push_back(tag_ + (clip ? " " + std::to_string(clip->x) + "," + std::to_string(clip->y) + " " +
                                      std::to_string(clip->width) + "x" + std::to_string(clip->height)
                                : std::string(" -")));
  }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

// One world unit per pixel, origin at the window's centre (the scene's default view
// without a reference height), y up in the world and down on the window.
TEST(RectMask, ClipsItsSubtreeToItsRectangleAndNestedMasksIntersect) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  std::vector<std::string> log;
  GameObject& board = scene.CreateObject("Board");
  board.SetWorldPosition({10.0f, 0.0f});
  // SetRect takes a centre relative to the object and a size: (10, 0) + (0, 5) is the centre (10,
  // 5), and 20 x 10 around it gives the ranges noted below.
  board.AddComponent<engine::RectMask>().SetRect({0.0f, 5.0f}, {20.0f, 10.0f});
  board.CreateChild("Block").AddComponent<ClipProbe>("block", log, 1);
  GameObject& inner = board.CreateChild("Inner");
  inner.AddComponent<engine::RectMask>().SetRect({5.0f, 0.0f}, {20.0f, 20.0f});
  inner.CreateChild("Deep").AddComponent<ClipProbe>("deep", log, 2);
  // Drawn last and outside Board, so the clip must be lifted within the frame once the masked
  // subtree is done.
  scene.CreateObject("Panel").AddComponent<ClipProbe>("panel", log, 3);

  ClipLog renderer;
  engine::DrawScene(scene, renderer);
  // Board: x 0..20, y 0..10 in the world -> window x 50..70, y 40..50.
  // Inner: x 5..25, y -10..10 -> intersected x 55..70, y 40..50.
  EXPECT_EQ(log, (std::vector<std::string>{"block 50,40 20x10", "deep 55,40 15x10", "panel -"}));
  EXPECT_FALSE(renderer.clip) << "the clip is released after the frame";

  log.clear();
  board.GetComponent<engine::RectMask>()->SetEnabled(false);
  engine::DrawScene(scene, renderer);
  // With Board's mask off, Inner's rectangle is no longer cut: x 5..25 and y -10..10 become 55,40
  // 20x20. Block has no mask left above it.
  EXPECT_EQ(log, (std::vector<std::string>{"block -", "deep 55,40 20x20", "panel -"}));
}

TEST(SpriteMask, ClipsItsSubtreeAsARectMaskWhateverShapeItNames) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  std::vector<std::string> log;
  GameObject& effect = scene.CreateObject("Effect");
  auto& mask = effect.AddComponent<engine::SpriteMask>();
  // Centred on the object at the world origin: x from 50 - 5 = 45, y from 50 - 2 = 48, size 10 x
  // 4.
  mask.SetRect({}, {10.0f, 4.0f});
  // ClipLog returns no texture for any name, so the clip logged below can only come from the
  // rectangle.
  mask.SetSprite("sprites/content_library/transparent");
  effect.CreateChild("Reveal").AddComponent<ClipProbe>("reveal", log, 1);
  ClipLog renderer;
  engine::DrawScene(scene, renderer);
  EXPECT_EQ(log, (std::vector<std::string>{"reveal 45,48 10x4"}));
  mask.SetSprite("sprites/story/garden");
  EXPECT_EQ(mask.Sprite(), "sprites/story/garden");
}

}  // namespace
