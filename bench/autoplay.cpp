// The bot on the built-in levels, headless with every view. BM_AutoplayLevel plays each
// level with five seeds and reports its win rate, the runs that found no end, and the
// share of its moves a win used (a level a simple bot never wins may be too hard; one it
// always wins in a third of its moves may be too easy). BM_AutoplayLongestLevel times the level with the most
// moves: CPU time per level, its game time a counter. BM_AutoplayHundredSeeds times a level
// report's runs of one level; BM_StartLevelSession times one game's start with its level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/loading/play_level_file.h"
#include "board/model/level_data.h"
#include "composition/play_level.h"
#include "fakes/game_view.h"

namespace {

using composition::PlayLevelOptions;
using composition::PlaySession;

std::vector<std::string> Levels() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(DINER_CONTENT_DIR) + "/levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  // Story order: QZ_2 before QZ_10.
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return files;
}

struct Outcome {
  bool won = false;
  // The bot found no end: the board never settled or stayed undecided.
  bool stuck = false;
  int moves = 0;
  double gameSeconds = 0;
};

Outcome Play(const std::string& file, int seed) {
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = file;
  options.seed = seed;
  options.headless = true;
  options.autoplay = true;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  std::string error;
  auto session = PlaySession::Start(options, error);
  if (!session) std::abort();
  Outcome o;
  o.stuck = !session->RunUntilSettled() || !session->Autoplay();
  for (const auto& row : session->PrintBoard())
    if (row == "state WON") o.won = true;
  o.moves = static_cast<int>(session->Played());
  o.gameSeconds = session->Frame() / 60.0;
  return o;
}

void BM_AutoplayLevel(benchmark::State& state) {
  const std::string file = Levels().at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(std::filesystem::path(file).stem().string());
  for (auto _ : state) {
    const auto record = board::LoadLevelFile(file);
    const int moves = record ? (*record)->Moves : 1;
    int wins = 0, stuck = 0;
    double usedShare = 0;
    for (int seed = 1; seed <= 5; ++seed) {
      const Outcome o = Play(file, seed);
      if (o.stuck) ++stuck;
      if (!o.won) continue;
      ++wins;
      usedShare += moves > 0 ? static_cast<double>(o.moves) / moves : 0;
    }
    state.counters["win_rate"] = wins / 5.0;
    state.counters["stuck"] = stuck;
    // The bot's moves until the win, as a share of the level's moves.
    state.counters["moves_used_share_of_wins"] = wins > 0 ? usedShare / wins : 0;
  }
}
BENCHMARK(BM_AutoplayLevel)
    ->DenseRange(0, static_cast<int>(Levels().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_AutoplayLongestLevel(benchmark::State& state) {
  std::string longest;
  int most = -1;
  for (const auto& file : Levels()) {
    const auto record = board::LoadLevelFile(file);
    if (record && (*record)->Moves > most) {
      most = (*record)->Moves;
      longest = file;
    }
  }
  state.SetLabel(std::filesystem::path(longest).stem().string());
  for (auto _ : state) {
    const Outcome o = Play(longest, 1);
    if (o.stuck) std::abort();
    state.counters["game_seconds"] = o.gameSeconds;
    state.counters["moves"] = o.moves;
  }
}
BENCHMARK(BM_AutoplayLongestLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bot's headless run of the level DINER_BENCH_LEVEL names (QZ_10 unless set), its name
// the benchmark's label.
PlayLevelOptions BenchLevelOptions(benchmark::State& state) {
  const char* level = std::getenv("DINER_BENCH_LEVEL");
  const std::string name = level && *level ? level : "QZ_10";
  state.SetLabel(name);
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/" + name + ".json";
  options.headless = true;
  options.autoplay = true;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  return options;
}

// What every seed of a report and every level start of a player pays before the first
// frame: the game built (project and level scenes, their installers and start-up phases)
// with the level loaded, on a fresh scratch folder and store. The session's end is not
// timed. DINER_BENCH_LEVEL names the level (QZ_10 unless set).
void BM_StartLevelSession(benchmark::State& state) {
  PlayLevelOptions options = BenchLevelOptions(state);
  options.seed = 1;
  for (auto _ : state) {
    std::string error;
    auto session = PlaySession::Start(options, error);
    if (!session) std::abort();
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartLevelSession)->Unit(benchmark::kMillisecond);

// What a designer's level report pays for one level: 100 seeded runs as
// `diner --play-level FILE --autoplay --headless --seeds 1-100` plays them, the path the
// report takes: one process, each seed a new game on a fresh scratch folder and store,
// its outcome printed. CPU time of every thread of the process; run it on one core
// (taskset -c N) to see what a core of the report pays. DINER_BENCH_LEVEL names the level
// (QZ_10 unless set).
void BM_AutoplayHundredSeeds(benchmark::State& state) {
  PlayLevelOptions options = BenchLevelOptions(state);
  options.seeds = std::pair<int, int>{1, 100};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (composition::RunPlayLevel(options, out, err) != 0) std::abort();
    std::size_t won = 0;
    for (std::size_t at = out.str().find("state WON"); at != std::string::npos;
         at = out.str().find("state WON", at + 1))
      ++won;
    state.counters["won"] = static_cast<double>(won);
  }
}
BENCHMARK(BM_AutoplayHundredSeeds)->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->Iterations(1)->Repetitions(3);

}  // namespace
