// A returning player's launch: from the game's start to the home scene's first frame
// that takes a tap (the home scene active, the curtains open, the launch queue through,
// the play panel shown and accepting input), with the content packs already in the cache
// of a data folder from an earlier run. Play on the start screen is tapped the frame it
// is offered. Headless by default, frames of the fixed length run back to back; with
// --window in the game's SDL window (under xvfb-run on a machine without a display) at
// the real frame time. Counters: the game seconds and frames the launch took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/game_session.h"

namespace {

bool g_window = false;

// A data folder of a player after the first session (level 1, the journal's first task)
// and one more start to a free home: the packs are cached, the intro, the first visit and
// the day's window are behind.
const std::string& CachedDataFolder() {
  static const std::string dir = [] {
    const auto path = bench::BenchDataPath("launch");
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    bench::FirstSessionToHome(path.string(), g_window).reset();
    return path.string();
  }();
  return dir;
}

void BM_LaunchToInteractiveHome(benchmark::State& state) {
  const std::string& dataDir = CachedDataFolder();
  int frames = 0;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    auto game = bench::LaunchGame(dataDir, g_window);
    double last = game->App().Platform().RealTimeSeconds();
    frames = 0;
    while (!bench::HomeTakesATap(*game)) {
      if (++frames > bench::kMaxGameFrames) {
        state.SkipWithError("the home scene never took a tap");
        return;
      }
      bench::PlayerFrame(*game, g_window, last);
    }
    gameSeconds = game->App().TimeSinceStart();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_LaunchToInteractiveHome)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, g_window, "launch"); }
