/*
 * Checks drawing at two levels. The SceneDrawing tests use a renderer that draws nothing and look
 * at tag order, the clear colour and the view arithmetic, while the SdlDrawing tests render
 * through a real SdlPlatform and read pixels back from captured frames or screenshot files. With
 * kView as the default view its 1920 units fill the window's height, so a 960 pixel high window
 * shows half a pixel per unit. World y runs up from the centre and pixel y runs down from the top
 * left. A screenshot has to be requested before the Render call that writes it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderable.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render_probe.h"
#include "engine/scene/scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Opaque and compared exactly with captured pixels, so blending cannot shift the expected values.
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};
// Differs from the colours above, so a pixel that nothing covered can be told from a drawn one.
constexpr Color kBackground{0xE0, 0xF0, 0xD0, 255};
// This file's layers and default view: world units are the pixels of a 1080 x 1920 view.
constexpr int kBack = -10, kMiddle = 0, kFront = 10;
const engine::ViewDefaults kView{Vec2{1080, 1920}, kBackground};

using render_test::Probe;

// Half of kView's size in each direction. It keeps the last clear colour and drops the rest, which
// is enough for tests that watch the probes or the background.
class NullRenderer : public engine::IRenderer {
 public:
  int OutputWidth() const override { return 540; }
  int OutputHeight() const override { return 960; }
  void Clear(Color c) override { cleared = c; }
  const engine::RenderTexture* GetTexture(std::string_view) override { return nullptr; }
  const engine::RenderTexture* GetText(const engine::TextRaster&) override { return nullptr; }
  void DrawGeometry(const engine::RenderTexture*, const engine::RenderVertex*, int, const int*, int) override {}
  Color cleared{};
};

// Clears the log, draws one frame and returns a copy, so the same scene can be drawn again after a
// change without old tags mixing in.
std::vector<std::string> Tags(const engine::Scene& scene, std::vector<std::string>& log) {
  log.clear();
  NullRenderer r;
  engine::DrawScene(scene, r);
  return log;
}

TEST(SceneDrawing, OrdersByLayerThenOrderThenTree) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  std::vector<std::string> log;
  GameObject& a = scene.CreateObject("A");
  a.AddComponent<Probe>("a-ui", log, kFront, 0);
  a.AddComponent<Probe>("a-bg", log, kBack, 0);
  GameObject& a1 = a.CreateChild("A1");
  a1.AddComponent<Probe>("a1", log, kMiddle, 0);
  GameObject& a2 = a.CreateChild("A2");
  a2.AddComponent<Probe>("a2", log, kMiddle, 0);
  a2.AddComponent<Probe>("a2-front", log, kMiddle, 5);
  GameObject& b = scene.CreateObject("B");
  b.AddComponent<Probe>("b", log, kMiddle, 0);
  b.AddComponent<Probe>("b-back", log, kMiddle, -1);
  // Created after B, yet expected right after its parent A1: ties follow the depth-first walk of
  // the tree, not the order of creation.
  GameObject& a11 = a1.CreateChild("A11");
  a11.AddComponent<Probe>("a11", log, kMiddle, 0);

  // By key: layer -10 gives a-bg, then layer 0 gives order -1 (b-back), order 0 in tree order (a1,
  // a11, a2, b) and order 5 (a2-front), and layer 10 gives a-ui.
  EXPECT_EQ(Tags(scene, log), (std::vector<std::string>{"a-bg", "b-back", "a1", "a11", "a2", "b", "a2-front", "a-ui"}));

  // Sibling index decides among equal keys.
  a2.SetSiblingIndex(0);
  // Only the tie at layer 0, order 0 changes. A11 moves along with its parent A1, and the tags
  // with other keys stay where they were.
  EXPECT_EQ(Tags(scene, log), (std::vector<std::string>{"a-bg", "b-back", "a2", "a1", "a11", "b", "a2-front", "a-ui"}));
}

TEST(SceneDrawing, SkipsInactiveObjectsAndDisabledComponents) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  std::vector<std::string> log;
  GameObject& root = scene.CreateObject("Root");
  root.AddComponent<Probe>("root", log, 0, 0);
  GameObject& hidden = root.CreateChild("Hidden");
  hidden.AddComponent<Probe>("hidden", log, 0, 0);
  hidden.CreateChild("Below").AddComponent<Probe>("below", log, 0, 0);
  GameObject& shown = root.CreateChild("Shown");
  // Two probes on one object: switching this one off must leave its neighbour "on" drawing.
  auto& off = shown.AddComponent<Probe>("off", log, 0, 0);
  shown.AddComponent<Probe>("on", log, 0, 0);

  // Hides the child "below" as well, though that object itself is still active.
  hidden.SetActive(false);
  off.SetEnabled(false);
  EXPECT_EQ(Tags(scene, log), (std::vector<std::string>{"root", "on"}));

  // Hidden is switched back on first, so the empty result below can only come from the inactive
  // root.
  hidden.SetActive(true);
  root.SetActive(false);
  EXPECT_TRUE(Tags(scene, log).empty());
}

TEST(SceneDrawing, ClearsToTheCameraBackgroundOrTheScenesDefault) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  NullRenderer r;
  engine::DrawScene(scene, r);
  EXPECT_EQ(r.cleared, kBackground);
  // Once a camera exists its colour replaces the scene's default background.
  auto& cam = scene.CreateObject("Camera").AddComponent<engine::Camera>();
  cam.SetBackgroundColor(kBlue);
  engine::DrawScene(scene, r);
  EXPECT_EQ(r.cleared, kBlue);
}

TEST(SceneDrawing, ScreenToWorldInvertsTheView) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  // Default view, 540 x 960: half a pixel per unit, origin at the centre, y up.
  Vec2 w = engine::ScreenToWorld(scene, {270, 480}, 540, 960);
  EXPECT_FLOAT_EQ(w.x, 0.0f);
  EXPECT_FLOAT_EQ(w.y, 0.0f);
  w = engine::ScreenToWorld(scene, {0, 0}, 540, 960);
  // The top-left corner is 270 pixels left of the centre and 480 above it; at 2 units per pixel
  // that is (-540, 960).
  EXPECT_FLOAT_EQ(w.x, -540.0f);
  EXPECT_FLOAT_EQ(w.y, 960.0f);
  // A wider window shows more width at the same height.
  w = engine::ScreenToWorld(scene, {0, 960}, 720, 960);
  // The scale comes from the height alone: 1920 / 960 = 2 units per pixel, so half of 720 pixels
  // is 720 units.
  EXPECT_FLOAT_EQ(w.x, -720.0f);
  EXPECT_FLOAT_EQ(w.y, -960.0f);
  GameObject& camObj = scene.CreateObject("Camera");
  camObj.AddComponent<engine::Camera>();
  // The window's centre shows the camera's position. Checking only that point keeps the result
  // independent of the zoom.
  camObj.GetTransform().localPosition = {100, 50, 0};
  w = engine::ScreenToWorld(scene, {270, 480}, 540, 960);
  EXPECT_FLOAT_EQ(w.x, 100.0f);
  EXPECT_FLOAT_EQ(w.y, 50.0f);
  // Without a reference resolution a world unit is a window pixel, camera or not.
  engine::Scene plain(clock);
  w = engine::ScreenToWorld(plain, {0, 0}, 540, 960);
  // One unit per pixel, so the corner is simply half the window away: 270 left and 480 up.
  EXPECT_FLOAT_EQ(w.x, -270.0f);
  EXPECT_FLOAT_EQ(w.y, 480.0f);
  plain.CreateObject("Camera").AddComponent<engine::Camera>();
  w = engine::ScreenToWorld(plain, {0, 0}, 540, 960);
  EXPECT_FLOAT_EQ(w.x, -270.0f);
  EXPECT_FLOAT_EQ(w.y, 480.0f);
}

// ---- drawing through SDL's software renderer on the dummy video driver ----

class SdlDrawing : public ::testing::Test {
 protected:
  // Gives the test an empty directory named after the run's seed and the test. Standard error
  // shows only errors until TearDown sets the level back to Info.
  void SetUp() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    dir_ = std::filesystem::temp_directory_path() /
           ("render_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name. A path that does not exist
    // is no error for remove_all.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir_);
  }
  // Returns null when creation fails, after recording the reason as a non-fatal failure, because
  // GoogleTest's fatal asserts need a function that returns void. Callers therefore check the
  // pointer before using it.
  std::unique_ptr<engine::SdlPlatform> Make(int w = 540, int h = 960) {
    engine::SdlPlatformOptions o;
    o.width = w;
    o.height = h;
    o.forceSoftware = true;
    // The first root does not exist, so a sprite is found only if the lookup moves on to the
    // second.
    o.assetRoots = {(dir_ / "missing_root").string(), dir_.string()};
    std::string error;
    auto p = engine::SdlPlatform::Create(o, &error);
    EXPECT_TRUE(p) << error;
    return p;
  }
  // A renderer without a sprite name fills its rectangle with the plain colour. Position and size
  // are in world units, and pos is where the pivot lands, the centre by default. The returned
  // reference points into the scene and must not outlive it.
  static engine::SpriteRenderer& Rect(engine::Scene& s, Color c, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = s.CreateObject("Rect");
    o.GetTransform().localPosition = {pos.x, pos.y, 0};
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.SetColor(c);
    r.SetSize(size);
    r.SetPivot(pivot);
    return r;
  }
  // A 540 x 960 PNG at sprites/probe.png: the left 100 columns red, the rest green.
  void WriteProbe() {
    auto p = Make();
    ASSERT_TRUE(p);
    engine::FrameClock clock;
    engine::Scene s(clock);
    s.SetDefaultView(kView);
    // Pivot x 0 puts the left edge at -540, the view's left border. 200 units at half a pixel each
    // make the 100 red columns, and the green starts at -540 + 200 = -340 and runs 880 units to
    // the right border.
    Rect(s, kRed, {-540, 0}, {200, 1920}, {0, 0.5f});
    Rect(s, kGreen, {-340, 0}, {880, 1920}, {0, 0.5f});
    // SetUp makes only dir_, so the "sprites" folder is created by the screenshot itself. The file
    // then lies under an asset root and can be loaded as sprites/probe.
    p->RequestScreenshot((dir_ / "sprites" / "probe.png").string());
    p->Render(s);
    ASSERT_TRUE(p->LastScreenshotOk());
  }
  std::filesystem::path dir_;
};

TEST_F(SdlDrawing, DefaultOptionsFallBackToAWorkingRenderer) {
  // Left at its defaults: no forced software renderer and no asset roots. The size expected below
  // is the options' own default.
  engine::SdlPlatformOptions o;
  std::string error;
  auto p = engine::SdlPlatform::Create(o, &error);
  ASSERT_TRUE(p) << error;
  EXPECT_FALSE(p->RendererName().empty());
  EXPECT_EQ(p->ScreenWidth(), 640);
  EXPECT_EQ(p->ScreenHeight(), 480);
  EXPECT_FALSE(p->IsHeadless());
}

TEST_F(SdlDrawing, SpriteLandsWhereTheViewMapsIt) {
  struct Case {
    int w, h;
    bool camera;
    // The position is used only when camera is true. Without a camera orthoSize serves just the
    // trace message.
    Vec2 cameraPos;
    float orthoSize;
    int px, py;  // expected centre in pixels
    // 50 units times the pixels per unit, which is h / (2 x orthoSize): 960 / 1920 gives 25
    // pixels, and an orthoSize of 480 gives 50.
    int halfPx;  // expected half extent of a 100-unit square
  };
  // In the first row the square at (270, 480) sits at 270 + 135 = 405 across and 480 - 240 = 240
  // down. In the last the centre moves to 360, hence 495.
  const Case cases[] = {
      {540, 960, false, {}, 960, 405, 240, 25},         // half a pixel per unit
      {1080, 1920, false, {}, 960, 810, 480, 50},       // reference size, one to one
      {540, 960, true, {270, 480}, 960, 270, 480, 25},  // camera centred on the square
      {540, 960, true, {270, 480}, 480, 270, 480, 50},  // camera zoomed in twice
      {720, 960, false, {}, 960, 360 + 135, 240, 25},   // wider window keeps the scale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " ortho " + std::to_string(c.orthoSize));
    auto p = Make(c.w, c.h);
    ASSERT_TRUE(p);
    engine::FrameClock clock;
    engine::Scene scene(clock);
    scene.SetDefaultView(kView);
    scene.SetDefaultView(kView);
    if (c.camera) {
      GameObject& cam = scene.CreateObject("Camera");
      cam.GetTransform().localPosition = {c.cameraPos.x, c.cameraPos.y, 0};
      cam.AddComponent<engine::Camera>().SetOrthographicSize(c.orthoSize);
    }
    Rect(scene, kRed, {270, 480}, {100, 100});
    const engine::Image img = p->CaptureFrame(scene);
    ASSERT_EQ(img.width, c.w);
    EXPECT_EQ(img.At(c.px, c.py), kRed);
    // Two pixels inside the lower left corner, so the extent is checked in both directions. The
    // margins here and below keep rounding at the edges out of the result.
    EXPECT_EQ(img.At(c.px - c.halfPx + 2, c.py + c.halfPx - 2), kRed);
    // Three pixels beyond the right edge, and on the next line beyond the top edge, to show that
    // the square is not too large.
    EXPECT_EQ(img.At(c.px + c.halfPx + 3, c.py), kBackground);
    EXPECT_EQ(img.At(c.px, c.py - c.halfPx - 3), kBackground);
  }
}

TEST_F(SdlDrawing, LaterLayerCoversEarlierOneAndRotationFollowsTheObject) {
  auto p = Make();
  ASSERT_TRUE(p);
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  auto& top = Rect(scene, kBlue, {0, 0}, {400, 100});
  // Blue was created before red, so with equal keys red would cover it. The layer alone brings it
  // to the front.
  top.SetSortingLayer(kFront);
  Rect(scene, kRed, {0, 0}, {400, 400});
  // Turned about its central pivot, blue covers 50 x 200 pixels around (270, 480). So 90 pixels up
  // is still blue, while 60 to the right is past its 25 and within red's 100.
  top.Owner().GetTransform().localEulerAngles.z = 90.0f;  // now 100 wide, 400 tall
  const engine::Image img = p->CaptureFrame(scene);
  EXPECT_EQ(img.At(270, 480), kBlue);
  EXPECT_EQ(img.At(270, 480 - 90), kBlue);  // along the rotated long side
  EXPECT_EQ(img.At(270 + 60, 480), kRed);   // outside the rotated short side
}

TEST_F(SdlDrawing, TextureFromTheAssetRootsWithFlipAndNineSlice) {
  // Writes the PNG with a platform of its own, which is gone when the helper returns. The one made
  // below has to load the picture from disk.
  WriteProbe();
  auto p = Make(1080, 1920);
  ASSERT_TRUE(p);
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  GameObject& o = scene.CreateObject("Sprite");
  auto& s = o.AddComponent<engine::SpriteRenderer>("sprites/probe");
  // Stretches the 540 x 960 picture, so the width of the red band depends on how the sprite is
  // scaled.
  s.SetSize({1000, 200});
  // Centre at pixel (540, 960); left edge at 40. Plain: 1000 * 100 / 540 = 185 red.
  engine::Image img = p->CaptureFrame(scene);
  EXPECT_EQ(img.At(40 + 150, 960), kRed);
  EXPECT_EQ(img.At(40 + 220, 960), kGreen);
  // Nine-slice: the 100-pixel left border stays 100 units wide.
  s.SetBorders({100, 0, 0, 0});
  img = p->CaptureFrame(scene);
  EXPECT_EQ(img.At(40 + 80, 960), kRed);
  // Column 150 was red in the plain stretch. With the border held at 100 units it belongs to the
  // green part.
  EXPECT_EQ(img.At(40 + 150, 960), kGreen);
  // Flipped, the red border is on the right.
  s.SetFlip(true, false);
  img = p->CaptureFrame(scene);
  EXPECT_EQ(img.At(40 + 40, 960), kGreen);
  // The right edge is at 40 + 1000 = 1040, and the red border covers the last 100 pixels before
  // it.
  EXPECT_EQ(img.At(1040 - 40, 960), kRed);
  // The natural size is the texture's.
  s.ResetSize();
  s.SetBorders({});
  s.SetFlip(false, false);
  img = p->CaptureFrame(scene);
  // 540 pixels wide around column 540, the picture starts at 270: red up to 370, green after it,
  // background before it.
  EXPECT_EQ(img.At(270 + 50, 960), kRed);
  EXPECT_EQ(img.At(270 + 150, 960), kGreen);
  EXPECT_EQ(img.At(270 - 10, 960), kBackground);
  // Four captures drew the sprite with different settings, but its file was read once.
  EXPECT_EQ(p->Sdl().TextureLoadCount(), 1u);
}

TEST_F(SdlDrawing, MissingSpriteIsReportedOnceAndDrawsNothing) {
  auto p = Make();
  ASSERT_TRUE(p);
  // Declared before the subscription, so it is destroyed after it; the handler captures it by
  // reference.
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Error) errors.push_back(m);
  });
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  // The explicit size would cover the window's centre, so the background pixel checked below shows
  // that nothing was drawn in the sprite's place.
  scene.CreateObject("Ghost").AddComponent<engine::SpriteRenderer>("sprites/ui/ghost").SetSize({300, 300});
  for (int i = 0; i < 5; ++i) p->Render(scene);
  const engine::Image img = p->CaptureFrame(scene);
  // Five renders and a capture meet the missing file six times, with one message in total.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sprites/ui/ghost"), std::string::npos);
  EXPECT_EQ(img.At(270, 480), kBackground);
}

// Columns holding any dark pixel.
std::pair<int, int> DarkColumns(const engine::Image& img) {
  // Starting values for an empty result: with no dark pixel the pair is (width, -1), the low end
  // above the high one. Otherwise both ends are inclusive.
  int lo = img.width, hi = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Color c = img.At(x, y);
      // All three channels must be below 100. The background (224, 240, 208) is far above that,
      // while smoothed glyph edges count only when they are nearly black.
      if (c.r < 100 && c.g < 100 && c.b < 100) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  return {lo, hi};
}

TEST_F(SdlDrawing, TextAlignsToItsPositionOrBox) {
  auto p = Make();
  ASSERT_TRUE(p);
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  // The object stays at the world origin, so the text's position is pixel column 270 in the 540
  // wide window.
  auto& t = scene.CreateObject("Text").AddComponent<engine::TextRenderer>("Diner");
  t.Format().fontSize = 120;
  t.Format().bold = true;
  t.SetColor(kBlack);

  t.Format().align = engine::TextAlign::Left;
  auto [l0, l1] = DarkColumns(p->CaptureFrame(scene));
  EXPECT_GE(l0, 270);
  // The far end is checked too: a blank frame would give (540, -1), and 540 alone passes the check
  // on the left end.
  EXPECT_GT(l1, 300);
  t.Format().align = engine::TextAlign::Right;
  auto [r0, r1] = DarkColumns(p->CaptureFrame(scene));
  EXPECT_LE(r1, 270);
  EXPECT_LT(r0, 240);
  t.Format().align = engine::TextAlign::Center;
  auto [c0, c1] = DarkColumns(p->CaptureFrame(scene));
  EXPECT_LT(c0, 270);
  EXPECT_GT(c1, 270);
  // The tolerance leaves room for the blank space beside the glyphs, which need not be equal on
  // both sides.
  EXPECT_NEAR((c0 + c1) / 2.0, 270.0, 4.0);
  // In a box, left alignment starts at the box's left edge (800 units: pixels 70..470).
  t.Format().align = engine::TextAlign::Left;
  t.SetBoxWidth(800);
  auto [b0, b1] = DarkColumns(p->CaptureFrame(scene));
  EXPECT_GE(b0, 70);
  // The first glyph may start a little inside the box, so 20 pixels are allowed. Without the box
  // the text would start at about 270.
  EXPECT_LT(b0, 90);
}

TEST_F(SdlDrawing, TextIsRasterisedOnlyWhenItChanges) {
  auto p = Make();
  ASSERT_TRUE(p);
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  auto& t = scene.CreateObject("Text").AddComponent<engine::TextRenderer>("Coins: 100");
  // The outline and the shadow belong to the same raster as the letters, so the count below stays
  // at one.
  t.Format().SetOutline(kBlack);
  t.Format().SetShadow(kBlack);
  for (int i = 0; i < 5; ++i) p->Render(scene);
  EXPECT_EQ(p->Sdl().TextRasterCount(), 1u);
  t.SetColor(kRed);  // a tint, not a new raster
  // Moving the text changes where the raster is drawn, not the raster.
  t.Owner().GetTransform().localPosition = {100, 100, 0};
  p->Render(scene);
  EXPECT_EQ(p->Sdl().TextRasterCount(), 1u);
  t.SetText("Coins: 101");
  for (int i = 0; i < 3; ++i) p->Render(scene);
  // A new string needs a new raster, once, however many frames show it.
  EXPECT_EQ(p->Sdl().TextRasterCount(), 2u);
  // Strings no longer drawn leave the cache after a while.
  for (int i = 0; i < 300; ++i) p->Render(scene);
  // "Coins: 100" was last drawn before SetText and has gone from the cache. "Coins: 101" is drawn
  // in each frame and stays.
  EXPECT_EQ(p->Sdl().CachedTextCount(), 1u);
}

TEST_F(SdlDrawing, ScreenshotsAskedBeforeAFrameAreAllWrittenFromIt) {
  auto p = Make();
  ASSERT_TRUE(p);
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  // Centred on the view's top right corner, so only a quarter of the square, 75 x 75 pixels, is in
  // the picture.
  Rect(scene, kRed, {540, 960}, {300, 300});
  const auto first = dir_ / "shots" / "frame.png";
  const auto second = dir_ / "shots" / "again.png";
  p->RequestScreenshot(first.string());
  // Both requests wait for the next Render. The second must not replace the first.
  p->RequestScreenshot(second.string());
  EXPECT_FALSE(p->LastScreenshotOk());  // its frame is not drawn yet
  p->Render(scene);
  EXPECT_TRUE(p->LastScreenshotOk()) << p->LastScreenshotError();
  ASSERT_GT(std::filesystem::file_size(first), 0u);
  // ReadText returns the raw contents, so this compares the two PNG files byte for byte.
  EXPECT_EQ(engine::Files::ReadText(first.string()), engine::Files::ReadText(second.string()));
  // A path that cannot be written reports failure, naming the file.
  const std::string below = (dir_ / "shots" / "frame.png" / "below_a_file.png").string();
  // The parent of this path is a regular file, so it cannot be opened or created as a folder,
  // whatever rights the test runs with.
  p->RequestScreenshot(below);
  p->Render(scene);
  EXPECT_FALSE(p->LastScreenshotOk());
  EXPECT_NE(p->LastScreenshotError().find(below), std::string::npos) << p->LastScreenshotError();
}

// A full disk, as the file-size limit plays it: the write fails with the path and the
// reason, the old file stays whole and no part of the new one is left.
TEST_F(SdlDrawing, AScreenshotCutShortByAFullDiskFailsWithItsPathAndReason) {
  auto p = Make();
  ASSERT_TRUE(p);
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView(kView);
  Rect(scene, kRed, {540, 960}, {300, 300});
  Rect(scene, kBlue, {200, 300}, {100, 500});
  // The whole picture's size, so the limit below cuts it in half.
  const auto probe = dir_ / "probe.png";
  p->RequestScreenshot(probe.string());
  p->Render(scene);
  ASSERT_TRUE(p->LastScreenshotOk()) << p->LastScreenshotError();
  // The same scene is drawn again below, so the new file would reach this size and half of it is
  // sure to cut the write short.
  const auto whole = std::filesystem::file_size(probe);
  // Removed so that the count at the end sees only shot.png.
  std::filesystem::remove(probe);
  const auto shot = dir_ / "shot.png";
  ASSERT_TRUE(engine::Files::WriteText(shot.string(), "old"));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. While it is ignored, a write past the limit fails with an
  // error code that the platform can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  small.rlim_cur = whole / 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  p->RequestScreenshot(shot.string());
  p->Render(scene);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The limit and the handler apply to the whole process, so both are put back before the checks,
  // whose failure could otherwise leave them in force for later tests.
  std::signal(SIGXFSZ, oldHandler);
  const std::string error = p->LastScreenshotError();
  EXPECT_NE(error.find(shot.string()), std::string::npos) << error;
  EXPECT_NE(error.find("the disk is full (the file size limit of this process is reached)"), std::string::npos) << error;
  // The earlier contents survive, so the new picture must not be written straight over the old
  // file.
  EXPECT_EQ(engine::Files::ReadText(shot.string()), "old");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
  // Only shot.png may remain. A half-written temporary file beside it would make the count 2.
  EXPECT_EQ(files, 1u);
}

}  // namespace
