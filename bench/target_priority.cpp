// The airplane's target choice on a full board: one priority request per take-off, each
// scanning every cell, every layer and the locks. Says whether the scan needs a compact view.
#include "board/activation/airplane/target_priority.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/seed_random.h"
#include "board/activation/damage/block_state_damage.h"
#include "board/activation/explosion/explosion_pattern.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "engine/app/application.h"

namespace {

using namespace board;

const std::filesystem::path kContent = std::filesystem::path(DINER_CONTENT_DIR);

struct FixedTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

// A size x size board of chips with a box in every fifth cell, some cells locked.
void BM_GetPriorityBlock(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  BlockModelFactory factory(LoadBlockDatabases((kContent / "board" / "blocks.json").string()).Value().factory);
  const auto priorities = LoadBlockPriorityDatabaseAsset((kContent / "board" / "priority.json").string()).Value();
  LevelModel model;
  LevelData data;
  for (std::int32_t x = 0; x < size; ++x)
    for (std::int32_t y = 0; y < size; ++y) data.Frame.push_back({x, y});
  model.InitializeLevel(data);
  std::mt19937 random(5);
  InteractionContext context;
  for (Vector2Int cell : data.Frame) {
    const bool box = random() % 5 == 0;
    model.PutBlock(
        box ? factory.CreateBlock(EBlockType::BOX, cell, 2, EChipType::NONE, EBombType::NONE)
            : factory.CreateBlock(EBlockType::CHIP, cell, 1, static_cast<EChipType>(random() % 6), EBombType::NONE));
    if (random() % 9 == 0) context.SetFrameState(cell, EModelState::Lock, nullptr);
  }
  BlockStateDamageController holds;
  BlockIgnoreDamageController ignores;
  BlockExplosionPatternProvider patterns({});
  TargetBlockPriorityController targets(patterns);
  FixedTime time;
  app::SeedRandom seed(time);
  BlockPriorityController priority(model, {}, ignores, holds, context, targets, seed, priorities);
  for (auto _ : state) benchmark::DoNotOptimize(priority.GetPriorityBlock(nullptr, {0, 0}, false));
}
BENCHMARK(BM_GetPriorityBlock)->Arg(9)->Arg(12);

}  // namespace
