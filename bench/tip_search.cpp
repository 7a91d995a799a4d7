// The move search over a whole waiting board at once (the autoplay's best move and the
// reshuffle's check), with the game's patterns: the compact view brought up to date, the
// blocks that may move marked by per-colour row masks, and those searched by every behaviour.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "support/move_search.h"

namespace {

using namespace board;

const std::string kContent = DINER_CONTENT_DIR;

const BlockModelFactoryDatabaseAsset& ContentBlocks() {
  static const BlockModelFactoryDatabaseAsset blocks =
      LoadBlockDatabases(kContent + "/board/blocks.json").Value().factory;
  return blocks;
}

const CoreBlockTipInstallerData& ContentHints() {
  static const CoreBlockTipInstallerData hints = bench_support::MoveSearch::Content();
  return hints;
}

// A size x size board of chips in `colours` colours drawn with the seed, with no ready
// match, as a board that waits for the player.
class WaitingBoard {
 public:
  WaitingBoard(std::int32_t size, std::int32_t colours, std::uint32_t seed = 17)
      : factory(ContentBlocks()), search(model, ContentHints()) {
    LevelData level;
    for (std::int32_t x = 0; x < size; ++x)
      for (std::int32_t y = 0; y < size; ++y) level.Frame.push_back({x, y});
    model.InitializeLevel(level);
    std::mt19937 draw(seed);
    std::uniform_int_distribution<std::int32_t> colour(0, colours - 1);
    std::vector<std::int32_t> drawn(static_cast<std::size_t>(size * size), -1);
    const auto at = [&](std::int32_t x, std::int32_t y) {
      return x < 0 || y < 0 ? -2 : drawn[static_cast<std::size_t>(y * size + x)];
    };
    for (std::int32_t y = 0; y < size; ++y)
      for (std::int32_t x = 0; x < size; ++x) {
        std::int32_t c = colour(draw);
        while ((at(x - 1, y) == c && at(x - 2, y) == c) || (at(x, y - 1) == c && at(x, y - 2) == c) ||
               (at(x - 1, y) == c && at(x, y - 1) == c && at(x - 1, y - 1) == c))
          c = colour(draw);
        drawn[static_cast<std::size_t>(y * size + x)] = c;
        model.PutBlock(factory.CreateBlock(EBlockType::CHIP, {x, y}, 1, static_cast<EChipType>(c), EBombType::NONE));
      }
  }

  BlockModelFactory factory;
  LevelModel model;
  bench_support::MoveSearch search;
};

// The time of one search per cell of the board.
benchmark::Counter PerCell(std::int64_t size) {
  return benchmark::Counter(static_cast<double>(size * size),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every move of the board found and the best one picked, one board asked again and again.
void BM_FindBestMoveNow(benchmark::State& state) {
  WaitingBoard board(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(board.search.analyzer.FindBestMoveNow());
  state.counters["per_cell"] = PerCell(state.range(0));
}
BENCHMARK(BM_FindBestMoveNow)
    ->Args({8, 5})
    ->Args({9, 5})
    ->Args({9, 4})
    ->Args({16, 5})
    ->Args({32, 5})
    ->Args({64, 5})
    ->Unit(benchmark::kMicrosecond);

// The same asked once of each board, as the game asks after a new level or a reshuffle: a new
// board and search each time, drawn with another seed, so neither the view nor the search's
// scratch has seen it. Only the search is timed.
void BM_FindBestMoveNowCold(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  std::uint32_t seed = 0;
  for (auto _ : state) {
    auto board = std::make_unique<WaitingBoard>(size, 5, 17 + seed++ % 64);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(board->search.analyzer.FindBestMoveNow());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["per_cell"] = PerCell(size);
}
BENCHMARK(BM_FindBestMoveNowCold)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Not on the game's path: every block searched, the view already fresh, as the move search
// did before the marks.
void BM_SearchEveryBlock(benchmark::State& state) {
  WaitingBoard board(static_cast<std::int32_t>(state.range(0)), 5);
  board.search.grid.Refresh();
  std::vector<IBlockModel*> origins;
  for (IBlockModel* block : board.model.IterateLevel()) origins.push_back(block);
  BlockTipList tips;
  for (auto _ : state) {
    for (IBlockModel* origin : origins) board.search.chips.FindTips(*origin, tips);
    benchmark::DoNotOptimize(tips.size());
    for (auto& tip : tips) board.search.pool.Return(std::move(tip));
    tips.clear();
  }
}
BENCHMARK(BM_SearchEveryBlock)->Arg(8)->Arg(9)->Unit(benchmark::kMicrosecond);

// The view brought up to date after one block changed in place (its flags set again), the
// block's event included.
void BM_TipGridRefreshAfterOneChange(benchmark::State& state) {
  WaitingBoard board(static_cast<std::int32_t>(state.range(0)), 5);
  board.search.grid.Refresh();
  IBlockModel& block = *board.model.GetBlock({3, 3});
  for (auto _ : state) {
    block.SetState(block.State());
    board.search.grid.Refresh();
  }
}
BENCHMARK(BM_TipGridRefreshAfterOneChange)->Arg(9);

// The reshuffle's check on a board that has a move: it stops at the first block with one.
void BM_CheckExistsPossibleCombines(benchmark::State& state) {
  WaitingBoard board(9, 5);
  for (auto _ : state) benchmark::DoNotOptimize(board.search.analyzer.CheckExistsPossibleCombines());
}
BENCHMARK(BM_CheckExistsPossibleCombines)->Unit(benchmark::kMicrosecond);

}  // namespace
