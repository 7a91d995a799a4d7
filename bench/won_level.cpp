// A whole won level in the level scene, headless with every view: from the load through
// the targets, the winning move, the goal icons, the completion's rockets and fireworks
// to the level-reward window. CPU time per level; the game time it took is a counter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "composition/play_level.h"
#include "fakes/game_view.h"

namespace {

using composition::PlayAction;
using composition::PlayLevelOptions;
using composition::PlaySession;
using nlohmann::json;

// 7 by 7 of four colours; swiping (2,1) right lines up the third red chip of its row.
// The goal asks for three red chips, so one move wins and leaves three moves to spend.
std::string WriteLevel() {
  const std::vector<std::string> rows = {"BGYBGYB", "GYBGYBG", "YBGYBGY", "BGYBGYB", "GYBGYBG", "RRYRGYB", "YBGYBGY"};
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.front().size());
  auto colour = [](char c) { return c == 'B' ? 0 : c == 'G' ? 2 : c == 'R' ? 5 : 6; };
  json frame = json::array(), chips = json::array(), spawners = json::array();
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x) {
      const json cell = {{"x", x}, {"y", height - 1 - r}};
      frame.push_back(cell);
      chips.push_back({{"Position", cell}, {"Color", colour(rows[r][x])}, {"IsRandomColor", false}});
      if (r == 0) spawners.push_back({{"Position", cell}, {"GeneratorID", 0}, {"gravitationUP", false}});
    }
  const json chip = {{"ModifierData", nullptr}, {"BlockType", 0},  {"ChipType", -1},
                     {"BombType", -1},          {"Health", 1},     {"RandomWeight", 10},
                     {"RequiredAmount", 0},     {"CountInGame", 0}};
  const json level = {{"Goals", json::array({{{"Type", 5}, {"Amount", 3}}})},
                      {"Spawners", spawners},
                      {"Generators", json::array({{{"Blocks", json::array({chip})}, {"ModifierMaxDatas", nullptr}}})},
                      {"Moves", 4},
                      {"Width", width},
                      {"Height", height},
                      {"LevelCoffee", -1},
                      {"LevelSeed", 3},
                      {"Difficulty", 0},
                      {"Frame", frame},
                      {"Chips", chips},
                      {"ChipFillColors", json::array({0, 2, 5, 6})}};
  const auto path = std::filesystem::temp_directory_path() / "diner-bench-won-level.json";
  std::ofstream(path) << level.dump();
  return path.string();
}

void BM_WonLevelFromLoadToReward(benchmark::State& state) {
  const std::string file = WriteLevel();
  for (auto _ : state) {
    PlayLevelOptions options;
    options.clock = fakes::GameClockStart();
    options.levelFile = file;
    options.headless = true;
    options.contentDir = DINER_CONTENT_DIR;
    options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
    std::string error;
    auto session = PlaySession::Start(options, error);
    if (!session || !session->RunUntilSettled()) std::abort();
    if (!session->Play({{2, 1}, PlayAction::Kind::Swipe, {1, 0}}) || !session->RunUntilSettled()) std::abort();
    if (!session->LevelDecided()) std::abort();
    state.PauseTiming();
    state.counters["game_seconds"] = session->Frame() / 60.0;
    session.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_WonLevelFromLoadToReward)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
