// Gravity over a 9 x 9 board: one pass over a settled board (every block tried straight and
// on both diagonals, with its seeded draw), and the refill of a board whose lower rows were
// cleared, step by step until it rests. The board's rules alone, on the null ports: no
// block has a view, so each one-cell move lands at the next fixed step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/seed_random.h"
#include "board/activation/damage/block_state_damage.h"
#include "board/loop/interaction_context.h"
#include "board/loop/movement/block_movement_animator.h"
#include "board/loop/movement/gravity_mechanics.h"
#include "board/loop/movement/movement_chains.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/ports/block_animation_builder.h"
#include "board/ports/block_animator.h"
#include "board/ports/block_view_progress.h"
#include "board/presentation/level_view/null_level_view.h"
#include "engine/app/application.h"

namespace {

using namespace board;

// Times the board's gravity rules through one GravityBoard, which owns the level, the interaction
// context and the mechanics that share them. Fill places chips and OnLevelLoadingEnd must follow
// it before gravity runs. The settled benchmark then calls the downward mechanic directly, while
// the refill benchmark repeats Step until Busy turns false. Time comes from a hand-driven Clock,
// so simulated time does not depend on how fast the machine runs.
const std::filesystem::path kContent = std::filesystem::path(DINER_CONTENT_DIR);

// Time moves only when a caller changes now. Scaled and real time are the same value, and
// SetTimeScale is ignored, so the scale stays 1.
struct Clock : engine::ITimeSource {
  double TimeSinceStart() const override { return now; }
  double RealTimeSinceStart() const override { return now; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
  double now = 0.0;
};

class GravityBoard {
 public:
  static constexpr std::int32_t kSize = 9;

  // The members are already wired to the level when this body runs; InitializeLevel then gives
  // that same level its 81 frame cells.
  GravityBoard() : factory(LoadBlockDatabases((kContent / "board" / "blocks.json").string()).Value().factory) {
    LevelData data;
    for (std::int32_t x = 0; x < kSize; ++x)
      for (std::int32_t y = 0; y < kSize; ++y) data.Frame.push_back({x, y});
    level.InitializeLevel(data);
    // A fixed seed starts every new board from the same random state, which keeps refill
    // iterations comparable.
    random.SetSeed(17);
  }

  // Chips on every cell from row `fromRow` up.
  void Fill(std::int32_t fromRow) {
    for (std::int32_t x = 0; x < kSize; ++x)
      for (std::int32_t y = fromRow; y < kSize; ++y) {
        // The colour steps by 1 along a row and by 2 up a column, modulo 5, so no two side-by-side
        // chips match: (0,4) gives 3, (1,4) gives 4 and (0,5) gives 0.
        auto chip =
            factory.CreateBlock(EBlockType::CHIP, {x, y}, 1, static_cast<EChipType>((x + 2 * y) % 5), EBombType::NONE);
        level.PutBlock(chip);
      }
  }

  void Step() {
    // The clock advances by the same 0.02 that is passed to the context and the animator, so both
    // measures of time agree within a step.
    clock.now += 0.02;
    context.CustomFixedUpdate(0.02f);
    down.Execute();
    water.Execute();
    data.Execute();
    animator.CustomFixedUpdate(0.02f);
  }

  // Locked cells count as work too, so the refill continues while any remain, even if the downward
  // mechanic reports none.
  bool Busy() const { return down.IsWorkContext() || !context.LockedFrames().empty(); }

  // Members are constructed in declaration order and later ones take earlier ones as arguments:
  // down needs movement, which needs distance and animator. Keep each below what it uses.
  Clock clock;
  BlockModelFactory factory;
  LevelModel level;
  InteractionContext context;
  NullLevelView view;
  NullBlockAnimatorMediator animators;
  StateSpawnersController spawners;  // no cell registered: none switched off
  BlockStateDamageController hold;
  app::SeedRandom random{clock};
  NullBlockAnimationBuilder clips;
  BlockMovementSettingDatabaseAsset settings;
  VerticalGravityChain vertical{level, context};
  DiagonalGravityChain diagonal{level, animators, context, spawners};
  BlockMovementPredicateChainStorage chains{{&vertical, &diagonal}};
  MoveDistanceCalculator distance{chains};
  BlockMovementDataController speeds;
  NullBlockViewProgress progress;
  BlockMovementAnimator animator{level, view, progress, context, speeds, settings, clock};
  BlockMovementController movement{distance, animator};
  NullBlockDiagonalMoveBehaviour diagonalLayer;
  BlockGravityDownMechanic down{level, movement, chains, diagonalLayer, context, hold, random, clips};
  BlockGravityWaterMechanic water{level, movement, chains, diagonalLayer, context, hold, random, clips};
  BlockMovementDataMechanic data{level, context, speeds};
};

void BM_GravityPassOverASettledBoard(benchmark::State& state) {
  GravityBoard board;
  board.Fill(0);
  for (auto _ : state) {
    board.down.OnLevelLoadingEnd();
    board.down.Execute();
  }
  // Each iteration counts 81 items, so the reported rate is cells per second.
  state.SetItemsProcessed(state.iterations() * GravityBoard::kSize * GravityBoard::kSize);
}
BENCHMARK(BM_GravityPassOverASettledBoard);

void BM_GravityRefillsFourClearedRows(benchmark::State& state) {
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto board = std::make_unique<GravityBoard>();
    // Rows 0 to 3 stay empty and rows 4 to 8 receive 45 chips.
    board->Fill(4);
    board->down.OnLevelLoadingEnd();
    state.ResumeTiming();
    while (board->Busy() && steps < 1000000) {
      board->Step();
      ++steps;
    }
    state.PauseTiming();
    // Freed while the timer is paused; left to the end of the scope, the destruction would be
    // timed.
    board.reset();
    state.ResumeTiming();
  }
  // The count runs on across iterations, and kAvgIterations divides it back into steps per refill.
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GravityRefillsFourClearedRows);

}  // namespace
