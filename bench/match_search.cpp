// The match search through every cell of a full board: the lines around each origin and the
// six shapes of the table, as a step that retries many landed blocks costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "board/activation/damage/block_state_damage.h"
#include "board/engine/board_engine_installer.h"
#include "board/engine/loop/interaction_context.h"
#include "board/engine/match/block_match.h"
#include "board/flow/level_data.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "engine/di/container.h"

namespace {

using namespace board;

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// A size x size board of chips in `colours` colours drawn with a fixed seed.
class FullBoard {
 public:
  FullBoard(std::int32_t size, std::int32_t colours)
      : factory(LoadBlockDatabases((kContent / "board" / "blocks.json").string()).Value().factory) {
    LevelData data;
    for (std::int32_t x = 0; x < size; ++x)
      for (std::int32_t y = 0; y < size; ++y) data.Frame.push_back({x, y});
    model.InitializeLevel(data);
    std::mt19937 random(17);
    std::uniform_int_distribution<std::int32_t> colour(0, colours - 1);
    for (Vector2Int cell : data.Frame)
      model.PutBlock(
          factory.CreateBlock(EBlockType::CHIP, cell, 1, static_cast<EChipType>(colour(random)), EBombType::NONE));
    scope.BindInstance<ILevelModel>(model);
    scope.BindInstance<IBlockStateDamageController>(held);
    scope.Bind<InteractionContext>().As<IInteractionContext>();
    CoreBlockMatchInstaller(scope);
    scope.Build();
    mediator = &scope.Resolve<IBlockMatchPatternMediator>();
  }
  ~FullBoard() { scope.Dispose(); }

  BlockModelFactory factory;
  LevelModel model;
  // Holds nothing: no block is damaged here.
  BlockStateDamageController held;
  engine::di::Scope scope{"CoreLevel"};
  IBlockMatchPatternMediator* mediator = nullptr;
};

void BM_FindMatchesThroughEveryCell(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
  std::vector<IBlockModel*> origins;
  for (IBlockModel* block : board.model.IterateLevel()) origins.push_back(block);
  std::size_t found = 0;
  for (auto _ : state) {
    for (IBlockModel* origin : origins) found += board.mediator->FindMatches(*origin, nullptr).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * origins.size()));
}
// A level's board with 4 and with 6 colours; one colour: every origin's group is the board.
BENCHMARK(BM_FindMatchesThroughEveryCell)->Args({9, 4})->Args({9, 6})->Args({9, 1});

}  // namespace
