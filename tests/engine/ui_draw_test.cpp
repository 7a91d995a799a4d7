#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderVertex;
using engine::Vec2;

struct FakeTexture : engine::RenderTexture {
  FakeTexture(int w, int h, std::string n) : name(std::move(n)) {
    width = w;
    height = h;
  }
  std::string name;
};

// Sprites are 160 x 160; a string's raster is 20 pixels a character per 40 pixels of
// size (a fixed-width stand-in for the font), one line high. Records every draw.
class DrawRecordingRenderer : public engine::IRenderer {
 public:
  struct Call {
    std::string texture;
    std::vector<RenderVertex> vertices;
  };
  int OutputWidth() const override { return 1080; }
  int OutputHeight() const override { return 1920; }
  void Clear(Color) override {}
  const engine::RenderTexture* GetTexture(std::string_view name) override {
    return Keep(std::make_unique<FakeTexture>(160, 160, std::string(name)));
  }
  const engine::RenderTexture* GetText(const engine::TextRaster& r) override {
    if (r.text.empty()) return nullptr;
    int w = static_cast<int>(r.text.size()) * r.pixelSize / 2;
    if (loneSpaceWidth >= 0 && r.text.find_first_not_of(' ') == std::string::npos) w = loneSpaceWidth;
    return Keep(std::make_unique<FakeTexture>(w, r.pixelSize * 1164 / 1000, "text:" + r.text));
  }
  void DrawGeometry(const engine::RenderTexture* t, const RenderVertex* v, int vc, const int*, int) override {
    calls.push_back({t ? static_cast<const FakeTexture*>(t)->name : "", std::vector<RenderVertex>(v, v + vc)});
  }
  std::vector<Call> calls;
  // A font whose lone space rasters narrower than its advance inside a word, as real
  // fonts do; -1 keeps the fixed width.
  int loneSpaceWidth = -1;

 private:
  const engine::RenderTexture* Keep(std::unique_ptr<FakeTexture> t) {
    textures_.push_back(std::move(t));
    return textures_.back().get();
  }
  std::vector<std::unique_ptr<FakeTexture>> textures_;
};

class UiDraw : public ::testing::Test {
 protected:
  UiDraw() : scene_(clock_), canvasObj_(scene_.CreateObject("Canvas")) {
    scene_.SetDefaultView({Vec2{1080, 1920}});
    canvasObj_.AddComponent<engine::Canvas>();
  }
  GameObject& Box(GameObject& parent, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild("Box");
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return o;
  }
  void Draw() {
    renderer_.calls.clear();
    engine::DrawScene(scene_, renderer_);
  }
  // Screen box and texture box of quad `q` of a call.
  static std::vector<float> Quad(const DrawRecordingRenderer::Call& c, std::size_t q) {
    const RenderVertex* v = &c.vertices[q * 4];
    return {v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y,
            v[0].uv.x,       v[0].uv.y,       v[2].uv.x,       v[2].uv.y};
  }
  engine::FrameClock clock_;
  engine::Scene scene_;
  GameObject& canvasObj_;
  DrawRecordingRenderer renderer_;
};

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << what << " [" << i << "]";
}

TEST_F(UiDraw, SlicedKeepsItsCornersAndFilledShowsAPart) {
  // 400 x 200 centred: screen x 340..740, y 860..1060.
  auto& img = Box(canvasObj_, {0, 0}, {400, 200}).AddComponent<engine::UiImage>("sprites/ui/panel");
  img.SetType(engine::ImageType::Sliced);
  img.SetBorders({56, 56, 56, 56});
  Draw();
  ASSERT_EQ(renderer_.calls.size(), 1u);
  ASSERT_EQ(renderer_.calls[0].vertices.size(), 36u);  // nine quads
  // The first quad is the lower left corner, drawn at its own size.
  ExpectNear(Quad(renderer_.calls[0], 0), {340, 1004, 396, 1060, 0, 1 - 56.0f / 160, 56.0f / 160, 1}, "corner");

  img.SetType(engine::ImageType::Filled);
  img.SetFillAmount(0.25f);
  Draw();
  ExpectNear(Quad(renderer_.calls[0], 0), {340, 860, 440, 1060, 0, 0, 0.25f, 1}, "a quarter");

  img.SetType(engine::ImageType::Tiled);
  img.Owner().GetComponent<engine::RectTransform>()->SetSizeDelta({350, 100});
  Draw();
  ASSERT_EQ(renderer_.calls[0].vertices.size(), 12u);  // three tiles, the last one cut
  // Screen x 365..715, y 910..1010; the cut tile shows its left 30 pixels.
  ExpectNear(Quad(renderer_.calls[0], 2), {685, 910, 715, 1010, 0, 1 - 100.0f / 160, 30.0f / 160, 1}, "cut tile");
}

TEST_F(UiDraw, AMaskClipsItsSubtree) {
  GameObject& viewport = Box(canvasObj_, {0, 0}, {400, 400});  // screen 340..740, 760..1160
  viewport.AddComponent<engine::UiRectMask>();
  Box(viewport, {150, 0}, {200, 100}).AddComponent<engine::UiImage>("sprites/a");  // sticks out right
  Box(viewport, {500, 0}, {100, 100}).AddComponent<engine::UiImage>("sprites/b");  // wholly outside
  Draw();
  ASSERT_EQ(renderer_.calls.size(), 1u);
  EXPECT_EQ(renderer_.calls[0].texture, "sprites/a");
  // 50..250 of the viewport's 200: cut at 200, three quarters of the texture.
  ExpectNear(Quad(renderer_.calls[0], 0), {590, 910, 740, 1010, 0, 0, 0.75f, 1}, "clipped");
}

// A canvas given the lower half of the screen (a camera's viewport) is scaled for that half
// and centred in it, and what would stand above the half is not drawn.
TEST_F(UiDraw, ACanvasOnAViewportLaysOutInItsPartAndDrawsNothingOutside) {
  canvasObj_.GetComponent<engine::Canvas>()->SetViewport({0.0f, 0.0f, 1.0f, 0.5f});
  Box(canvasObj_, {0, 0}, {200, 100}).AddComponent<engine::UiImage>("sprites/a");
  Box(canvasObj_, {0, 800}, {200, 100}).AddComponent<engine::UiImage>("sprites/b");  // above the half
  Draw();
  ASSERT_EQ(renderer_.calls.size(), 1u);
  EXPECT_EQ(renderer_.calls[0].texture, "sprites/a");
  // 1080 x 960 of a 1080 x 1920 reference: scale 2^-0.5; the centre at 540, 1440.
  const float s = 0.70710678f;
  ExpectNear(Quad(renderer_.calls[0], 0), {540 - 100 * s, 1440 - 50 * s, 540 + 100 * s, 1440 + 50 * s, 0, 0, 1, 1},
             "in the lower half");
}

// With a camera on a viewport of its own the world is drawn over the interface; a canvas
// that draws over the views comes after that world, so its widgets stand on the drawing.
TEST_F(UiDraw, AnOverlayOverTheViewsIsDrawnAfterTheWorldTheyShow) {
  auto& camera = scene_.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.SetViewport({0.0f, 0.5f, 1.0f, 0.5f});
  scene_.CreateObject("World").AddComponent<engine::SpriteRenderer>().SetSprite("sprites/world");
  Box(canvasObj_, {0, 0}, {100, 100}).AddComponent<engine::UiImage>("sprites/under");
  GameObject& badges = Box(canvasObj_, {0, 0}, {100, 100});
  auto& over = badges.AddComponent<engine::Canvas>();
  over.SetOverrideSorting(true);
  over.SetDrawsOverViews(true);
  Box(badges, {0, 0}, {50, 50}).AddComponent<engine::UiImage>("sprites/over");
  Draw();
  std::vector<std::string> order;
  for (const auto& call : renderer_.calls) order.push_back(call.texture);
  EXPECT_EQ(order, (std::vector<std::string>{"sprites/under", "sprites/world", "sprites/over"}));
}

// The interface of a view (a canvas on that view's viewport) stands over the world the view
// shows, its own sorted windows with it; an interface of the whole screen stays under it.
TEST_F(UiDraw, ACanvasOnAViewportIsDrawnOverTheWorldOfTheViews) {
  auto& camera = scene_.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.SetViewport({0.0f, 0.0f, 1.0f, 0.5f});
  scene_.CreateObject("World").AddComponent<engine::SpriteRenderer>().SetSprite("sprites/world");
  GameObject& screen = scene_.CreateObject("Screen");
  screen.AddComponent<engine::Canvas>();
  Box(screen, {0, 0}, {100, 100}).AddComponent<engine::UiImage>("sprites/screen");
  canvasObj_.GetComponent<engine::Canvas>()->SetViewport({0.0f, 0.0f, 1.0f, 0.5f});
  Box(canvasObj_, {0, 0}, {100, 100}).AddComponent<engine::UiImage>("sprites/hud");
  GameObject& window = Box(canvasObj_, {0, 0}, {100, 100});
  window.AddComponent<engine::Canvas>().SetOverrideSorting(true);
  Box(window, {0, 0}, {50, 50}).AddComponent<engine::UiImage>("sprites/window");
  Draw();
  std::vector<std::string> order;
  for (const auto& call : renderer_.calls) order.push_back(call.texture);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], "sprites/screen");
  EXPECT_EQ(order[1], "sprites/world");
  EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.end()),
            (std::vector<std::string>{"sprites/hud", "sprites/window"}));
}

TEST_F(UiDraw, NestedCanvasesDrawInlineOrByTheirOwnSorting) {
  auto& root = *canvasObj_.GetComponent<engine::Canvas>();
  root.SetSortingOrder(0);
  GameObject& popup = Box(canvasObj_, {0, 0}, {100, 100});
  popup.AddComponent<engine::UiImage>("sprites/popup");
  auto& nested = popup.AddComponent<engine::Canvas>();
  Box(canvasObj_, {0, 0}, {100, 100}).AddComponent<engine::UiImage>("sprites/window");
  GameObject& other = scene_.CreateObject("Other");
  other.AddComponent<engine::Canvas>().SetSortingOrder(5);
  Box(other, {0, 0}, {100, 100}).AddComponent<engine::UiImage>("sprites/other");
  auto order = [&] {
    Draw();
    std::vector<std::string> out;
    for (const auto& c : renderer_.calls) out.push_back(c.texture);
    return out;
  };
  // Inline: in tree order inside the root canvas.
  EXPECT_EQ(order(), (std::vector<std::string>{"sprites/popup", "sprites/window", "sprites/other"}));
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(10);
  EXPECT_EQ(order(), (std::vector<std::string>{"sprites/window", "sprites/other", "sprites/popup"}));
  // Still placed by the root canvas's layout.
  EXPECT_NEAR(renderer_.calls[2].vertices[0].position.x, 490.0f, 0.01f);
}

TEST_F(UiDraw, MonospacedCharactersSitInCellsOfEqualWidth) {
  GameObject& label = Box(canvasObj_, {0, 0}, {600, 100});
  auto& text = label.AddComponent<engine::UiText>("<mspace=1em>1:0</mspace>ab");
  text.Format().fontSize = 40;
  text.Format().align = engine::TextAlign::Left;
  Draw();
  // Three cells of 40 from the left edge (screen 240), each raster (20 wide) centred in
  // its cell, then "ab" (40 wide) at 360.
  ASSERT_EQ(renderer_.calls.size(), 4u);
  const float lefts[] = {250, 290, 330, 360};
  const char* names[] = {"text:1", "text::", "text:0", "text:ab"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(renderer_.calls[i].texture, names[i]);
    EXPECT_NEAR(renderer_.calls[i].vertices[0].position.x, lefts[i], 0.01f) << names[i];
  }
  // Wrapping moves whole words to the next line.
  text.SetRichText(false);
  text.SetText("aaaa bbbb cccc");
  label.GetComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
  Draw();
  ASSERT_EQ(renderer_.calls.size(), 2u);
  EXPECT_EQ(renderer_.calls[0].texture, "text:aaaa bbbb ");
  EXPECT_EQ(renderer_.calls[1].texture, "text:cccc");
  EXPECT_GT(renderer_.calls[1].vertices[0].position.y, renderer_.calls[0].vertices[0].position.y);
}

// A no-break space holds its words on one line ("Day 1." never splits at the number).
TEST_F(UiDraw, WrappingNeverBreaksAtANoBreakSpace) {
  GameObject& label = Box(canvasObj_, {0, 0}, {200, 300});
  auto& text = label.AddComponent<engine::UiText>("aa bb cc\u00a0dd");
  text.Format().fontSize = 40;
  Draw();
  // "aa bb " fits the 200 box; "cc" with its no-break space and "dd" goes down whole.
  ASSERT_EQ(renderer_.calls.size(), 2u);
  EXPECT_EQ(renderer_.calls[0].texture, "text:aa bb ");
  EXPECT_EQ(renderer_.calls[1].texture, "text:cc\u00a0dd");
}

TEST_F(UiDraw, WrappedCentredLinesStayInsideTheirBoxWhateverALoneSpaceMeasures) {
  renderer_.loneSpaceWidth = 1;
  GameObject& label = Box(canvasObj_, {0, 0}, {200, 300});
  auto& text = label.AddComponent<engine::UiText>("aa bb cc dd ee");
  text.Format().fontSize = 40;
  text.Format().align = engine::TextAlign::Center;
  Draw();
  // 20 a character: "aa bb cc" (160) fits the 200 box, "aa bb cc dd" (220) would not.
  ASSERT_EQ(renderer_.calls.size(), 2u);
  EXPECT_EQ(renderer_.calls[0].texture, "text:aa bb cc ");
  EXPECT_EQ(renderer_.calls[1].texture, "text:dd ee");
  for (const auto& call : renderer_.calls) {
    const auto box = Quad(call, 0);
    // The box is screen x 440..640; each line is centred on 540.
    EXPECT_GE(box[0], 440.0f - 0.01f) << call.texture;
    const float visible = call.texture == "text:aa bb cc " ? 160.0f : 100.0f;
    EXPECT_NEAR(box[0] + visible / 2, 540.0f, 0.51f) << call.texture;
  }
}

// A path or a trace longer than a line goes down in pieces inside its box, cut after a
// separator where one fits; a text that may shrink or may not wrap keeps its words whole.
TEST_F(UiDraw, AWordLongerThanItsLineBreaksInsideTheBox) {
  GameObject& label = Box(canvasObj_, {0, 0}, {200, 300});
  auto& text = label.AddComponent<engine::UiText>();
  text.Format().fontSize = 40;
  text.Format().align = engine::TextAlign::Left;
  text.SetRichText(false);
  struct Case {
    const char* text;
    bool wrap;
    float least;
    std::vector<std::string> lines;
  };
  // 20 a character: ten to the 200 box.
  const Case cases[] = {
      {"Saved /tmp/levels/QZ_1.json", true, 0, {"Saved ", "/tmp/", "levels/", "QZ_1.json"}},
      {"aaaaaaaaaaaaaaaaaaaaaaaa", true, 0, {"aaaaaaaaaa", "aaaaaaaaaa", "aaaa"}},
      {"at std::a<b>::c", true, 0, {"at ", "std::", "a<b>::c"}},
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
       true,
       0,
       {"\u00e9\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9"}},
      {"aaaaaaaaaaaaaaaaaaaaaaaa", false, 0, {"aaaaaaaaaaaaaaaaaaaaaaaa"}},
      {"aaaaaaaaaaaaaaaaaaaa", true, 10, {"aaaaaaaaaaaaaaaaaaaa"}},
  };
  for (const Case& c : cases) {
    text.SetText(c.text);
    text.SetWrap(c.wrap);
    text.SetMinFontSize(c.least);
    Draw();
    std::vector<std::string> lines;
    for (const auto& call : renderer_.calls) lines.push_back(call.texture.substr(5));
    EXPECT_EQ(lines, c.lines) << c.text;
  }
  // Too long for one line even at its least size, a text that may shrink is broken at the
  // largest size whose lines fit its height: seven lines of twelve, not its least size.
  text.SetText(std::string(80, 'a'));
  text.SetWrap(true);
  text.SetMinFontSize(10);
  Draw();
  EXPECT_EQ(renderer_.calls.size(), 7u);
  EXPECT_GT(text.FitScale(), 0.8f);
  EXPECT_EQ(renderer_.calls[0].texture, "text:" + std::string(12, 'a'));
}

TEST_F(UiDraw, AShrinkingTextFitsItsBoxDownToItsLeastSize) {
  GameObject& label = Box(canvasObj_, {0, 0}, {200, 60});
  auto& text = label.AddComponent<engine::UiText>("aaaaaaaaaaaaaaaaaaaa");
  text.Format().fontSize = 40;
  text.SetWrap(false);
  // 20 characters at 40 are 400 wide: without a least size it overflows the 200 box.
  Draw();
  ASSERT_EQ(renderer_.calls.size(), 1u);
  auto box = Quad(renderer_.calls[0], 0);
  EXPECT_NEAR(box[2] - box[0], 400.0f, 0.01f);

  struct Case {
    float least;
    const char* text;
    bool wrap;
    float scale;  // the share of the size it is set at; 0: shrunk to fit, whatever the share
  };
  const Case cases[] = {
      {10, "aaaaaaaaaaaaaaaaaaaa", false, 0},       // too long for one line
      {10, "aaaaaaaa aaaaaaaa aaaaaaaa", true, 0},  // wraps to three lines, too tall
      {30, "aaaaaaaaaaaaaaaaaaaa", false, 0.75f},   // stops at the least size, still too long
      {10, "aaaa", false, 1},                       // fits as it is: keeps its size
  };
  for (const Case& c : cases) {
    text.SetText(c.text);
    text.SetWrap(c.wrap);
    text.SetMinFontSize(c.least);
    Draw();
    if (c.scale > 0) {
      EXPECT_NEAR(text.FitScale(), c.scale, 0.001f) << c.text;
      if (c.scale < 1) continue;
    }
    // The box is screen x 440..640, y 930..990.
    for (const auto& call : renderer_.calls) {
      box = Quad(call, 0);
      // A line's trailing space is in its raster but not in what shows.
      const std::string shown = call.texture.substr(5);
      const float perCharacter = (box[2] - box[0]) / static_cast<float>(shown.size());
      const float right = box[0] + perCharacter * static_cast<float>(shown.find_last_not_of(' ') + 1);
      EXPECT_GE(box[0], 440.0f - 1.0f) << c.text;
      EXPECT_LE(right, 640.0f + 1.0f) << c.text;
      EXPECT_GE(std::min(box[1], box[3]), 930.0f - 1.0f) << c.text;
      EXPECT_LE(std::max(box[1], box[3]), 990.0f + 1.0f) << c.text;
    }
  }
}

}  // namespace
