// The level scene as a player drives it, views included (headless: only the renderer and
// the sound are null): a whole move from the swipe to the settled board, frames at rest
// and during a cascade, and one frame drawn on the software renderer.
#include "composition/play_level.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "fakes/game_view.h"

namespace {

using composition::PlayAction;
using composition::PlayLevelOptions;
using composition::PlaySession;

// QZ_1 with its own seed: the first move makes a match and a cascade. DINER_BENCH_LEVEL
// names another built-in level (for example QZ_20, the busiest board), played with the
// board's best move.
const PlayAction kMove{{1, 0}, PlayAction::Kind::Swipe, {1, 0}};

std::string LevelName() {
  const char* level = std::getenv("DINER_BENCH_LEVEL");
  return level && *level ? level : "QZ_1";
}

std::unique_ptr<PlaySession> Settled(bool headless) {
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/" + LevelName() + ".json";
  options.headless = headless;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  std::string error;
  auto session = PlaySession::Start(options, error);
  if (!session || !session->RunUntilSettled()) std::abort();
  return session;
}

PlayAction Move(PlaySession& session) {
  if (LevelName() == "QZ_1") return kMove;
  const std::optional<PlayAction> best = session.BestMove();
  if (!best) std::abort();
  return *best;
}

// CPU time of one move: swap, matches, cascades, refill, settle; the game time it took
// is reported as a counter.
void BM_WholeMove(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto session = Settled(true);
    const int before = session->Frame();
    const PlayAction move = Move(*session);
    state.ResumeTiming();
    if (!session->Play(move) || !session->RunUntilSettled()) std::abort();
    state.PauseTiming();
    state.counters["game_seconds"] = (session->Frame() - before) / 60.0;
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WholeMove)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FrameAtRest(benchmark::State& state) {
  auto session = Settled(true);
  for (auto _ : state) session->Advance(1);
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);

// Frames 5 to 40 after the swipe: blocks merge, fall and spawn.
void BM_FrameDuringCascade(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto session = Settled(true);
    if (!session->Play(Move(*session))) std::abort();
    session->Advance(5);
    state.ResumeTiming();
    session->Advance(35);
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(35.0 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDuringCascade)->Unit(benchmark::kMillisecond)->Iterations(20);

// Update and draw of one frame on SDL's software renderer (no window shown).
void BM_FrameDrawnInSoftware(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto session = Settled(false);
  for (auto _ : state) session->Advance(1);
}
BENCHMARK(BM_FrameDrawnInSoftware)->Unit(benchmark::kMicrosecond);

}  // namespace
