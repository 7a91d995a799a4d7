// The reshuffle of a full 9x9 board of waiting chips, from TryShuffle to the new layout
// shown: the clearing pause and the set-up frame are empty frames of the scene, the
// attempts place every chip with the placement test and ask the move search's check.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/hints/block_shuffle.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/model/position_patterns.h"
#include "engine/app/application.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "support/move_search.h"

namespace {

using namespace board;

// Times whole reshuffles on one board that lives for the entire benchmark. Building it lays a
// fixed chip pattern and subscribes a counter to the regenerated event; each timed pass then
// requests a shuffle and drives the clock and scene frame by frame until that counter moves. The
// layout carries over from pass to pass.
const std::string kContent = DINER_CONTENT_DIR;

struct NoTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

class ShuffledBoard {
 public:
  // Members are built in declaration order, whatever the order of this list: shuffle takes
  // references to most of the others, so it has to stay declared after them.
  explicit ShuffledBoard(std::int32_t size)
      : scene(clock),
        factory(LoadBlockDatabases(kContent + "/board/blocks.json").Value().factory),
        search(model),
        fibers(scene),
        canPosition({&square, &line}),
        seedRandom(noTime),
        shuffle(model, factory, nullptr, search.analyzer, canPosition, context, mechanics, fibers, seedRandom) {
    seedRandom.SetSeed(9);
    LevelData level;
    for (std::int32_t x = 0; x < size; ++x)
      for (std::int32_t y = 0; y < size; ++y) level.Frame.push_back({x, y});
    model.InitializeLevel(level);
    // Neighbours differ by 1 along x and by 2 along y, modulo 5, so the start has no two equal
    // chips side by side: (0,0) gets 0, (1,0) gets 1, (0,1) gets 2 and (3,1) wraps to 0.
    for (std::int32_t y = 0; y < size; ++y)
      for (std::int32_t x = 0; x < size; ++x)
        model.PutBlock(
            factory.CreateBlock(EBlockType::CHIP, {x, y}, 1, static_cast<EChipType>((x + 2 * y) % 5), EBombType::NONE));
    done = shuffle.OnLevelRegenerated.Subscribe([this] { ++regenerated; });
  }
  ~ShuffledBoard() {
    shuffle.Dispose();
    fibers.Dispose();
  }

  void Shuffle() {
    const int before = regenerated;
    shuffle.TryShuffle();
    // The cap of 600 frames, ten simulated seconds, ends the wait if the event does not come.
    for (int i = 0; i < 600 && regenerated == before; ++i) {
      ++clock.frame;
      clock.deltaTime = clock.unscaledDeltaTime = 1.0f / 60.0f;
      clock.time += clock.deltaTime;
      clock.unscaledTime += clock.deltaTime;
      scene.Update(clock.deltaTime);
      scene.TickRoutines();
    }
    // Unlocked again and shown; the next run starts from this layout.
  }

  engine::FrameClock clock;
  engine::Scene scene;
  BlockModelFactory factory;
  LevelModel model;
  bench_support::MoveSearch search;
  InteractionContext context;
  StateMechanicController mechanics;
  app::FiberManager fibers;
  SquarePositionPattern square;
  LinePositionPattern line;
  CanPositionController canPosition;
  NoTime noTime;
  app::SeedRandom seedRandom;
  BlockShuffleController shuffle;
  engine::Subscription done;
  int regenerated = 0;
};

void BM_ReshuffleFullBoard(benchmark::State& state) {
  ShuffledBoard board(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) board.Shuffle();
  // No failed attempts reports 1. Read once after the loop, so it is not an average over the
  // passes.
  state.counters["attempts"] = static_cast<double>(board.shuffle.FailedAttempts() + 1);
}
BENCHMARK(BM_ReshuffleFullBoard)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
