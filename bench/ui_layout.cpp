// Cost of a window of 200 interface elements per frame: a panel with a title, a
// scrolling list of 36 rows (row image, icon, label, button with its caption) in a
// vertical layout, a grid of 8 cells and two buttons. Layout alone, and layout with
// drawing through the SDL software renderer on the dummy video driver (no window, no
// GPU), as tests and the headless player run it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "support/swatch_platform.h"

namespace {

engine::SdlPlatform* Shared() {
  // Built on the first call and kept until the program ends, so repeated runs of the benchmark
  // function share one platform. The pointer may be null, which the drawing benchmark checks
  // before use.
  static const auto platform =
      bench::MakeSwatchPlatform({"bench_ui_layout", {0xFF, 0xFD, 0xF7, 0xFF}, {200, 200}, engine::Vec2{540, 960}});
  return platform.get();
}

// Gives every child its rectangle before the caller adds anything else. Size and position are set
// after the preset, so they stand whatever the preset writes. Stretched elements pass negative
// sizes, such as {-80, -600} for the list, so the size is a difference from the parent there and
// not a width and height.
engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const char* preset, engine::Vec2 size,
                            engine::Vec2 pos = {}) {
  engine::GameObject& o = parent.CreateChild(name);
  auto& rt = o.AddComponent<engine::RectTransform>();
  rt.ApplyPreset(preset);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return o;
}

// Returns the image so that callers can chain a colour; the panel keeps the default one.
engine::UiImage& Sliced(engine::GameObject& o) {
  auto& img = o.AddComponent<engine::UiImage>("sprites/swatch");
  img.SetType(engine::ImageType::Sliced);
  img.SetBorders({48, 48, 48, 48});
  return img;
}

// The text may hold markup such as <b> or <color>. The component is returned so that callers can
// still change its format, as the row names do for alignment and the captions for bold.
engine::UiText& Label(engine::GameObject& o, std::string text, float size) {
  auto& t = o.AddComponent<engine::UiText>(std::move(text));
  t.Format().fontSize = size;
  t.SetColor({0x3B, 0x2A, 0x20, 0xFF});
  return t;
}

// Returns the number of elements (objects with a rectangle) made.
int BuildWindow(engine::Scene& scene) {
  int count = 0;
  engine::GameObject& canvasObj = scene.CreateObject("Canvas");
  canvasObj.AddComponent<engine::Canvas>();
  engine::GameObject& dim = Element(canvasObj, "Blocker", "stretch", {0, 0});
  dim.AddComponent<engine::UiImage>().SetColor({0x3B, 0x2A, 0x20, 0xA0});
  engine::GameObject& panel = Element(canvasObj, "Panel", "center", {900, 1500});
  Sliced(panel);
  engine::GameObject& title = Element(panel, "Title", "top", {700, 140}, {0, -30});
  Sliced(title).SetColor({0xF0, 0x68, 0x5A, 0xFF});
  Label(Element(title, "Text", "stretch", {0, 0}), "<b>Leaderboard</b>", 72);
  // The canvas itself, the blocker, the panel, the title and the title's text.
  count += 5;

  engine::GameObject& view = Element(panel, "List", "stretch", {-80, -600}, {0, 60});
  view.AddComponent<engine::UiImage>().SetColor({0, 0, 0, 0});
  view.AddComponent<engine::UiRectMask>();
  engine::GameObject& content = Element(view, "Content", "stretch-top", {0, 0});
  auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
  column.SetSpacing(12);
  column.SetPadding({10, 10, 10, 10});
  // Rows are made with width 0 and height 120: the column supplies the width and leaves the height
  // alone.
  column.SetControlChildSize(true, false);
  // Fits the height to the rows: 36 * 120 + 35 gaps of 12 + 20 of padding = 4760, far taller than
  // the list's view (1500 - 600 = 900), so there is something to scroll and clip.
  column.SetFit(false, true);
  auto& scroll = view.AddComponent<engine::ScrollView>();
  // Element has already given the content its rectangle, so this lookup finds one.
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  count += 2;
  for (int i = 0; i < 36; ++i) {
    engine::GameObject& row = Element(content, "Row" + std::to_string(i), "center", {0, 120});
    Sliced(row).SetColor(i % 2 ? engine::Color{0xFF, 0xF4, 0xE0, 0xFF} : engine::Color{0xE9, 0xD8, 0xBD, 0xFF});
    Element(row, "Icon", "left", {90, 90}, {20, 0}).AddComponent<engine::UiImage>("sprites/swatch");
    // Each row gets its own text, from "Player 1" with 1000 to "Player 36" with 755, and the
    // colour tag splits every label into two differently coloured parts.
    Label(Element(row, "Name", "stretch", {-360, 0}, {-40, 0}),
          "Player " + std::to_string(i + 1) + "  <color=#2BA59B>" + std::to_string(1000 - i * 7) + "</color>", 40)
        .Format()
        .align = engine::TextAlign::Left;
    engine::GameObject& button = Element(row, "Button", "right", {160, 90}, {-90, 0});
    Sliced(button).SetColor({0x5C, 0xC4, 0x5A, 0xFF});
    button.AddComponent<engine::Button>();
    Label(Element(button, "Caption", "stretch", {0, 0}), "Visit", 36).Format().bold = true;
    // Row, icon, name, button and caption: 180 over the 36 rows.
    count += 5;
  }
  engine::GameObject& grid = Element(panel, "Rewards", "bottom", {800, 260}, {0, 190});
  auto& g = grid.AddComponent<engine::GridLayoutGroup>();
  // Four cells fit the 800 width (4 * 180 + 3 * 16 = 768; a fifth would need 964), so eight cells
  // make two rows, 256 high in the 260 available. The {1, 1} size given to the cells below is a
  // placeholder for this one.
  g.SetCellSize({180, 120});
  g.SetSpacing({16, 16});
  g.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  for (int i = 0; i < 8; ++i) {
    engine::GameObject& cell = Element(grid, "Cell" + std::to_string(i), "center", {1, 1});
    Sliced(cell).SetColor({0xFF, 0xD1, 0x66, 0xFF});
  }
  engine::GameObject& ok = Element(panel, "ButtonPrimary", "bottom", {420, 130}, {0, 40});
  Sliced(ok).SetColor({0x5C, 0xC4, 0x5A, 0xFF});
  ok.AddComponent<engine::Button>();
  Label(Element(ok, "Label", "stretch", {0, 0}), "<b>Play</b>", 60);
  engine::GameObject& close = Element(panel, "ButtonClose", "top-right", {110, 110}, {10, 10});
  close.AddComponent<engine::UiImage>("sprites/swatch").SetColor({0xF0, 0x68, 0x5A, 0xFF});
  close.AddComponent<engine::Button>();
  count += 1 + 8 + 3 + 1;
  return count;
}

void BM_UiLayout(benchmark::State& state) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView({bench::kBenchReference});
  const int elements = BuildWindow(scene);
  // BuildWindow creates the canvas before any other object, so it is the first root of this fresh
  // scene.
  auto& canvas = *scene.Roots()[0]->GetComponent<engine::Canvas>();
  // No platform renders here, so the screen size has to be given by hand.
  canvas.SetScreenSize(1080, 1920);
  // Nothing changes between iterations: this times a repeated pass over the same window.
  for (auto _ : state) canvas.UpdateLayout();
  state.counters["elements"] = elements;
  // Makes the reported rate elements per second rather than windows per second.
  state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

// One frame: layout and drawing of the whole window, the list scrolled a little each
// frame so the clipped rows change.
void BM_UiLayoutAndDraw(benchmark::State& state) {
  engine::SdlPlatform* platform = Shared();
  // Returning here also keeps the null platform from being used below.
  if (!platform) {
    state.SkipWithError("no SDL platform");
    return;
  }
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView({bench::kBenchReference});
  const int elements = BuildWindow(scene);
  // The path repeats the names given in BuildWindow; a rename there must be made here too.
  auto* scroll = scene.Find("Canvas/Panel/List")->GetComponent<engine::ScrollView>();
  // One frame is drawn before timing starts, which keeps first-use work out of the measured loop.
  platform->Render(scene);
  int frame = 0;
  for (auto _ : state) {
    // Runs from 1.0 at frame 0 through 0.5 at frame 50 to 0.01 at frame 99, then jumps back to
    // 1.0.
    scroll->SetNormalizedPosition({0.0f, 1.0f - static_cast<float>(frame % 100) / 100.0f});
    platform->Render(scene);
    ++frame;
  }
  state.counters["elements"] = elements;
  state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
