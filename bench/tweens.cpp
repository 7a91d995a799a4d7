// Cost of one frame of tweens: 1,000 running at once (flying items, pulsing counters,
// panels), a third of them moves, a third scales, a third path motion, stepped by the
// scene's runner with a fixed frame time.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kTweens = 1000;

void BM_TweenFrame(benchmark::State& state) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::TweenRunner runner;
  for (int i = 0; i < kTweens; ++i) {
    auto& obj = scene.CreateObject("Item");
    const float f = static_cast<float>(i);
    switch (i % 3) {
      case 0:
        runner.Move(obj, {f, 400.0f, 0.0f}, 0.5f).SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        runner.Scale(obj, 1.2f, 0.3f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      default:
        runner.Path(obj, {{100.0f, 300.0f, 0.0f}, {400.0f, 200.0f, 0.0f}, {f, 900.0f, 0.0f}}, 0.8f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
    }
  }
  for (auto _ : state) {
    runner.Tick(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(runner.ActiveCount());
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
