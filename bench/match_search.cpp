// The match search of full boards: through every cell with the block objects; the match
// controller's checks as the level scene composes it (the compact cell view answers before
// the walk through the blocks is asked) against the walk it asked before; and the whole
// board's questions of the compact view that the game does not ask (named so below).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/activation/damage/block_state_damage.h"
#include "board/activation/damage/damage_door.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/board_cell_view.h"
#include "board/loop/interaction_context.h"
#include "board/loop/loop_installer.h"
#include "board/loop/match/block_match.h"
#include "board/loop/match/block_match_controller.h"
#include "board/loop/match/block_match_grid.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/board_announcements.h"
#include "board/presentation/level_view/null_level_view.h"
#include "engine/app/application.h"
#include "engine/di/container.h"

namespace {

using namespace board;

const std::string kContent = DINER_CONTENT_DIR;

struct StillTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

// No match happens on the boards below, so no timer is ever started.
class NoFibers : public app::IFiberManager {
 public:
  app::RoutineHandle StartFiber(app::Routine) override { return {}; }
  void StopAllFibers() override {}
  void StopFiber(const app::RoutineHandle&) override {}
  app::RoutineHandle StartAfterTimeout(float, std::function<void()>) override { return {}; }
  void StartOnNextFrame(std::function<void()>) override {}
};

// A size x size board of chips in `colours` colours drawn with a fixed seed; settled: no
// row or column of three and no square of one colour, as a board that waits for the player.
class FullBoard {
 public:
  FullBoard(std::int32_t size, std::int32_t colours, bool settled)
      : databases(LoadBlockDatabases(kContent + "/board/blocks.json").Value()),
        factory(databases.factory),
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
    scope.BindInstance<app::ISeedRandom>(seedRandom);
    scope.BindInstance<IBlockModelFactory>(factory);
    scope.BindInstance(announcements);
    scope.BindInstance<ILevelViewController>(views);
    scope.BindInstance<ILevelViewTransform>(views);
    scope.BindInstance<IBlockMergeAnimator>(merge);
    scope.BindInstance<IBlockDamageController>(door);
    scope.BindInstance<IBlockIgnoreDamageController>(ignores);
    scope.BindInstance<app::IFiberManager>(fibers);
    scope.BindInstance(databases.settings);
    CoreBlockMatchInstaller(scope);
    scope.Build();
    mediator = &scope.Resolve<IBlockMatchPatternMediator>();
    controller = &scope.Resolve<IBlockMatchController>();
    view = &scope.Resolve<BoardCellView>();
    for (IBlockModel* block : model.IterateLevel()) origins.push_back(block);
  }
  ~FullBoard() {
    grid.Dispose();
    scope.Dispose();
  }

  bool WalkMatchesThrough(IBlockModel* block) const { return !mediator->FindMatches(*block, nullptr).empty(); }

  BlockDatabases databases;
  BlockModelFactory factory;
  LevelModel model;
  // Holds nothing: no block is damaged here.
  BlockStateDamageController held;
  BlockIgnoreDamageController ignores;
  InteractionContext context;
  BlockDamageConfigController rules;
  BlockDamageController door;
  BlockMatchGrid grid;
  StillTime time;
  app::SeedRandom seedRandom{time};
  // The rules alone, on the null ports.
  // Nobody listens.
  BoardAnnouncements announcements;
  NullLevelView views;
  NullBlockMergeAnimator merge;
  NoFibers fibers;
  engine::di::Scope scope{"CoreLevel"};
  IBlockMatchPatternMediator* mediator = nullptr;
  IBlockMatchController* controller = nullptr;
  BoardCellView* view = nullptr;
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

// Is any match ready on a settled board (the answer is no, so every cell is looked at), by
// the walk through the blocks the match controller asked before it read the view.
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

// The same question as the level scene asks it: the match mechanic asks the controller
// whether a match may be anywhere before it tries its queued blocks; each time one block of
// the board changed (its swap taken or given back), so the scene's view reads it and looks
// at the whole board again.
void BM_ReadyMatchController(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  IBlockModel& block = *board.model.GetBlock({3, 3});
  const EBlockState with = block.State(), without = with & ~EBlockState::CAN_BE_SWAPPED;
  bool swappable = true;
  for (auto _ : state) {
    swappable = !swappable;
    block.SetState(swappable ? with : without);
    benchmark::DoNotOptimize(board.controller->MayMatchAnywhere());
  }
}
BENCHMARK(BM_ReadyMatchController)->Arg(8)->Arg(9);

// The match controller tries every block (as the match mechanic does when a match is ready
// somewhere), the scene's view up to date.
void BM_TryEveryBlockController(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  for (auto _ : state) {
    bool any = false;
    for (IBlockModel* origin : board.origins)
      if ((any = board.controller->TryMatch(*origin, nullptr))) break;
    benchmark::DoNotOptimize(any);
  }
}
BENCHMARK(BM_TryEveryBlockController)->Arg(8)->Arg(9);

// A block's try as the match mechanic makes it: may its match have to wait, then the match.
void BM_MechanicTriesEveryBlock(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  for (auto _ : state) {
    std::size_t acted = 0;
    for (IBlockModel* origin : board.origins) {
      if (board.controller->GetWaitBlockTryMatch(*origin) != nullptr) continue;
      acted += board.controller->TryMatch(*origin, nullptr) ? 1 : 0;
    }
    benchmark::DoNotOptimize(acted);
  }
}
BENCHMARK(BM_MechanicTriesEveryBlock)->Arg(8)->Arg(9);

// The same tries through the walk over the blocks only, as the controller made them before
// it read the view.
void BM_MechanicTriesEveryBlockObjectWalk(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  for (auto _ : state) {
    std::size_t acted = 0;
    for (IBlockModel* origin : board.origins) {
      if (board.mediator->CheckFindMatches(*origin) != nullptr) continue;
      acted += board.WalkMatchesThrough(origin) ? 1 : 0;
    }
    benchmark::DoNotOptimize(acted);
  }
}
BENCHMARK(BM_MechanicTriesEveryBlockObjectWalk)->Arg(8)->Arg(9);

// The view brought up to date after one block changed in place (its flags set again), as the
// next question finds it, the block's event included.
void BM_ViewSyncAfterOneChange(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  board.view->Sync();
  IBlockModel& block = *board.model.GetBlock({3, 3});
  for (auto _ : state) {
    block.SetState(block.State());
    benchmark::DoNotOptimize(board.view->Sync());
  }
}
BENCHMARK(BM_ViewSyncAfterOneChange)->Arg(9);

// Not on the game's path as such: the whole board's scan that the controller's question
// above runs, asked of the grid directly with the view unchanged.
void BM_ReadyMatchGrid(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  board.grid.Refresh();
  for (auto _ : state) benchmark::DoNotOptimize(board.grid.HasReadyMatch());
}
BENCHMARK(BM_ReadyMatchGrid)->Arg(8)->Arg(9);

// Not on the game's path: the view read afresh, as only a new level does.
void BM_ViewRebuild(benchmark::State& state) {
  FullBoard board(static_cast<std::int32_t>(state.range(0)), 5, true);
  for (auto _ : state) {
    BoardCellView view(board.model, board.context, board.held);
    benchmark::DoNotOptimize(view.Sync());
  }
}
BENCHMARK(BM_ViewRebuild)->Arg(8)->Arg(9);

// Not on the game's path (the move search finds the game's moves): every block tried as a
// swap origin toward its four neighbours, does the swap make a match.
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

// Not on the game's path: the same on the compact view.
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
