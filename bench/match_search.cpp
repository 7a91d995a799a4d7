// The match search of full boards: through every cell with the block objects, and the whole
// board's questions (is a match ready, which swaps make one) on the compact copy of the board
// against the same questions asked of the block objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/activation/damage/block_ignore_damage_controller.h"
#include "board/activation/damage/block_state_damage.h"
#include "board/activation/damage/damage_door.h"
#include "board/engine/board_engine_installer.h"
#include "board/engine/loop/interaction_context.h"
#include "board/engine/match/block_match.h"
#include "board/engine/match/block_match_grid.h"
#include "board/flow/level_data.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "engine/di/container.h"

namespace {

using namespace board;

const std::string kContent = DINER_CONTENT_DIR;

// A size x size board of chips in `colours` colours drawn with a fixed seed; settled: no
// row or column of three and no square of one colour, as a board that waits for the player.
class FullBoard {
 public:
  FullBoard(std::int32_t size, std::int32_t colours, bool settled)
      : factory(LoadBlockDatabases(kContent + "/board/blocks.json").Value().factory),
        rules(LoadBlockDamageControllerConfig(kContent + "/board/damage.json").Value()),
        door(rules, held, ignores, model),
        grid(model, context, door, held) {
    LevelData data;
    for (std::int32_t x = 0; x < size; ++x)
      for (std::int32_t y = 0; y < size; ++y) data.Frame.push_back({x, y});
    model.InitializeLevel(data);
    std::mt19937 random(17);
    std::uniform_int_distribution<std::int32_t> colour(0, colours - 1);
    std::vector<std::int32_t> drawn(static_cast<std::size_t>(size * size), -1);
    const auto at = [&](std::int32_t x, std::int32_t y) {
      return x < 0 || y < 0 ? -2 : drawn[static_cast<std::size_t>(y * size + x)];
    };
    for (std::int32_t y = 0; y < size; ++y)
      for (std::int32_t x = 0; x < size; ++x) {
        std::int32_t c = colour(random);
        while (settled && ((at(x - 1, y) == c && at(x - 2, y) == c) || (at(x, y - 1) == c && at(x, y - 2) == c) ||
                           (at(x - 1, y) == c && at(x, y - 1) == c && at(x - 1, y - 1) == c)))
          c = colour(random);
        drawn[static_cast<std::size_t>(y * size + x)] = c;
        model.PutBlock(factory.CreateBlock(EBlockType::CHIP, {x, y}, 1, static_cast<EChipType>(c), EBombType::NONE));
      }
    scope.BindInstance<ILevelModel>(model);
    scope.BindInstance<IBlockStateDamageController>(held);
    scope.BindInstance<IInteractionContext>(context);
    CoreBlockMatchInstaller(scope);
    scope.Build();
    mediator = &scope.Resolve<IBlockMatchPatternMediator>();
    for (IBlockModel* block : model.IterateLevel()) origins.push_back(block);
  }
  ~FullBoard() {
    grid.Dispose();
    scope.Dispose();
  }

  bool WalkMatchesThrough(IBlockModel* block) const { return !mediator->FindMatches(*block, nullptr).empty(); }

  BlockModelFactory factory;
  LevelModel model;
  // Holds nothing: no block is damaged here.
  BlockStateDamageController held;
  BlockIgnoreDamageController ignores;
  InteractionContext context;
  BlockDamageConfigController rules;
  BlockDamageController door;
  BlockMatchGrid grid;
  engine::di::Scope scope{"CoreLevel"};
  IBlockMatchPatternMediator* mediator = nullptr;
  std::vector<IBlockModel*> origins;
};

void BM_FindMatchesThroughEveryCell(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)), false);
  std::size_t found = 0;
  for (auto _ : state) {
    for (IBlockModel* origin : board.origins) found += board.mediator->FindMatches(*origin, nullptr).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * board.origins.size()));
}
// A level's board with 4 and with 6 colours; one colour: every origin's group is the board.
BENCHMARK(BM_FindMatchesThroughEveryCell)->Args({8, 4})->Args({9, 4})->Args({9, 6})->Args({9, 1});

// Is any match ready on a settled board (the answer is no, so every cell is looked at).
void BM_ReadyMatchObjectWalk(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  for (auto _ : state) {
    bool any = false;
    for (IBlockModel* origin : board.origins)
      if ((any = board.WalkMatchesThrough(origin))) break;
    benchmark::DoNotOptimize(any);
  }
}
BENCHMARK(BM_ReadyMatchObjectWalk)->Arg(8)->Arg(9);

void BM_ReadyMatchGrid(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  board.grid.Refresh();
  for (auto _ : state) benchmark::DoNotOptimize(board.grid.HasReadyMatch());
}
BENCHMARK(BM_ReadyMatchGrid)->Arg(8)->Arg(9);

// Bringing the copy up to date after the board changed.
void BM_GridRefresh(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  for (auto _ : state) board.grid.Refresh();
}
BENCHMARK(BM_GridRefresh)->Arg(8)->Arg(9);

// Every block tried as a swap origin toward its four neighbours: does the swap make a match.
void BM_SwapOriginsObjectWalk(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  std::size_t moves = 0;
  for (auto _ : state) {
    for (IBlockModel* block : board.origins)
      for (Vector2Int d : {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}}) {
        IBlockModel* other = board.model.GetBlockOrDefault(block->Position() + d);
        if (other == nullptr) continue;
        board.model.SwapBlocks(*block, *other);
        moves += board.WalkMatchesThrough(block) || board.WalkMatchesThrough(other) ? 1 : 0;
        board.model.SwapBlocks(*block, *other);
      }
    benchmark::DoNotOptimize(moves);
  }
}
BENCHMARK(BM_SwapOriginsObjectWalk)->Arg(8)->Arg(9);

void BM_SwapOriginsGrid(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  FullBoard board(size, 5, true);
  board.grid.Refresh();
  std::size_t moves = 0;
  for (auto _ : state) {
    for (std::int32_t x = 0; x < size; ++x)
      for (std::int32_t y = 0; y < size; ++y)
        for (Vector2Int d : {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}})
          moves += board.grid.MakesMatchBySwap({x, y}, d) ? 1 : 0;
    benchmark::DoNotOptimize(moves);
  }
}
BENCHMARK(BM_SwapOriginsGrid)->Arg(8)->Arg(9);

}  // namespace
