// Draws per second of the board's seeded generator.
#include "app/seed_random.h"

#include <benchmark/benchmark.h>

#include "engine/app/application.h"

namespace {

// Times four operations of the generator separately: a bare draw, a draw from a narrow range, one
// between the widest 32-bit bounds, and reseeding. Each benchmark makes its own generator over a
// clock whose readings never change, and the drawing ones set the same seed before timing starts.
struct StillTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

void BM_RawDraw(benchmark::State& state) {
  StillTime time;
  app::SeedRandom random(time);
  random.SetSeed(42);
  for (auto _ : state) benchmark::DoNotOptimize(random.Next());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawDraw);

void BM_Range(benchmark::State& state) {
  StillTime time;
  app::SeedRandom random(time);
  random.SetSeed(42);
  app::ISeedRandom& seeded = random;
  for (auto _ : state) benchmark::DoNotOptimize(seeded.Range(0, 6));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Range);

void BM_WideRange(benchmark::State& state) {
  StillTime time;
  app::SeedRandom random(time);
  random.SetSeed(42);
  app::ISeedRandom& seeded = random;
  // The bounds lie 4294967295 apart, more than a signed 32-bit difference can hold.
  for (auto _ : state) benchmark::DoNotOptimize(seeded.Range(INT32_MIN, INT32_MAX));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WideRange);

void BM_SetSeed(benchmark::State& state) {
  StillTime time;
  app::SeedRandom random(time);
  std::int32_t seed = 0;
  // Passes use 1, 2, 3 and so on, so no call repeats the previous seed.
  for (auto _ : state) random.SetSeed(++seed);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetSeed);

}  // namespace
