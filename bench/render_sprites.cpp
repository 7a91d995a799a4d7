// Drawing cost of a busy screen: 200 sprites and 200 texts through the SDL software
// renderer on the dummy video driver (no window, no GPU), as tests and the headless
// player run it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "support/swatch_platform.h"

namespace {

constexpr int kCount = 200;

engine::SdlPlatform* Shared() {
  static const auto platform = bench::MakeSwatchPlatform(
      {"bench_render_sprites", {0x5C, 0xC4, 0x5A, 0xFF}, {600, 1200}, engine::Vec2{540, 960}});
  return platform.get();
}

void Populate(engine::Scene& scene) {
  for (int i = 0; i < kCount; ++i) {
    engine::GameObject& o = scene.CreateObject("Item" + std::to_string(i));
    o.GetTransform().localPosition = {static_cast<float>((i * 53) % 1000 - 500),
                                      static_cast<float>((i * 97) % 1800 - 900), 0};
    o.GetTransform().localEulerAngles.z = i % 10 == 0 ? 15.0f : 0.0f;
    auto& s = o.AddComponent<engine::SpriteRenderer>("sprites/swatch");
    s.SetSize({96, 96});
    if (i % 2 == 0) s.SetBorders({24, 24, 24, 24});
    s.SetSortingOrder(i % 5);
    auto& t = o.CreateChild("Label").AddComponent<engine::TextRenderer>("Item " + std::to_string(i));
    t.Format().fontSize = 36;
    t.Format().bold = i % 3 == 0;
    if (i % 4 == 0) t.Format().SetOutline(engine::Color{0x3B, 0x2A, 0x20, 0xFF}, 3.0f);
    t.SetSortingOrder(10);
  }
}

// The scene is built once; every frame draws it. Text is cached after the first frame.
void BM_DrawScene(benchmark::State& state) {
  engine::SdlPlatform* platform = Shared();
  if (!platform) {
    state.SkipWithError("no SDL platform");
    return;
  }
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView({bench::kBenchReference});
  Populate(scene);
  for (auto _ : state) platform->Render(scene);
  state.SetItemsProcessed(state.iterations() * kCount * 2);
}
BENCHMARK(BM_DrawScene)->Unit(benchmark::kMillisecond);

// Every frame builds the scene anew and draws it; one text in ten changes its string.
void BM_BuildAndDrawScene(benchmark::State& state) {
  engine::SdlPlatform* platform = Shared();
  if (!platform) {
    state.SkipWithError("no SDL platform");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    engine::FrameClock clock;
    engine::Scene scene(clock);
    scene.SetDefaultView({bench::kBenchReference});
    Populate(scene);
    for (int i = 0; i < kCount; i += 10)
      scene.Roots()[static_cast<std::size_t>(i)]->Child(0)->GetComponent<engine::TextRenderer>()->SetText(
          "Score " + std::to_string(frame));
    platform->Render(scene);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * kCount * 2);
}
BENCHMARK(BM_BuildAndDrawScene)->Unit(benchmark::kMillisecond);

}  // namespace
