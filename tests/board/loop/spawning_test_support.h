#pragma once
// A small board with real spawners: the board model and its block counts, the cell locks,
// the spawner states, the drop animators over fake views (cell (x, y) is world (x, y)),
// a settable engine clock and clip and goal stand-ins. Step() runs one fixed step in the
// loop's order: the locks' timers, the mechanics, then the drop animators (order 3).

#include <memory>
#include <vector>

#include "app/seed_random.h"
#include "board/board_test_support.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/movement_fakes.h"
#include "board/loop/interaction_context.h"
#include "board/loop/spawning/block_spawn_animator.h"
#include "board/loop/spawning/block_spawners_mechanic.h"
#include "board/loop/spawning/block_special_spawning_mechanic.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/block_model_factory.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_model.h"

namespace spawning_test {

using namespace board;

using SettableTime = board::testing::StandClock;

class RecordingClips : public IBlockAnimationBuilder {
 public:
  void AnimateBlockSpawn(IBlockModel& block, bool up) override { spawned.push_back({&block, up}); }
  void AnimateBlockGravityStop(IBlockModel& block) override { landed.push_back(&block); }
  std::vector<std::pair<IBlockModel*, bool>> spawned;
  std::vector<IBlockModel*> landed;
};

// Goals that want `wanted` blocks of every kind.
class WantedGoals : public board::testing::GoalDataControllerStub {
 public:
  using GoalDataControllerStub::IsBlockCountToGoal;
  using GoalDataControllerStub::IsBlockToGoal;
  bool IsBlockToGoal(EBlockType, EChipType, EBombType, bool) const override { return wanted > 0; }
  bool IsBlockCountToGoal(EBlockType, EChipType, EBombType, std::int32_t needBlock, bool) const override {
    return wanted > 0 && wanted > needBlock;
  }
  std::int32_t wanted = 0;
};

inline BlockSpawningData Chip(EChipType colour, std::int32_t weight) {
  BlockSpawningData entry;
  entry.ChipType = colour;
  entry.Health = 1;
  entry.RandomWeight = weight;
  return entry;
}

// A board of `width` by `height` cells from (0, 0).
inline LevelData Board(std::int32_t width, std::int32_t height) {
  LevelData data;
  for (std::int32_t x = 0; x < width; ++x)
    for (std::int32_t y = 0; y < height; ++y) data.Frame.push_back({x, y});
  return data;
}

class SpawningBoard {
 public:
  static constexpr float kStep = 0.02f;

  SpawningBoard()
      : factory(board_test::ContentBlocks().factory),
        counts(model, nullptr),
        spawnAnimator(view, view.Progress(), model, settings, time),
        specialAnimator(view, view.Progress(), model, settings, time),
        spawners(random, &goals, factory, counts, model, clips, states, spawnAnimator, context),
        generators(factory, clips, model, specialAnimator, states, context) {
    random.SetSeed(11);
    // Every block put gets its view at once, as the level view does.
    _onPut = model.OnBlockPut.Subscribe([this](IBlockModel& block) { view.AddView(block, block.Position()); });
  }
  ~SpawningBoard() {
    spawners.Dispose();
    generators.Dispose();
    spawnAnimator.Dispose();
    specialAnimator.Dispose();
  }

  // Loads the level in the loader's order: the board, the block counts' recount, spawners,
  // then board generators.
  void Load(const LevelData& data) {
    context.Clear();
    model.InitializeLevel(data);
    counts.OnLevelLoadingEnd();
    spawners.InitializeLevel(data);
    generators.InitializeLevel(data);
  }

  void Step() {
    time.now += kStep;
    context.CustomFixedUpdate(kStep);
    spawners.Execute();
    generators.Execute();
    spawnAnimator.CustomFixedUpdate(kStep);
    specialAnimator.CustomFixedUpdate(kStep);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Steps until the cell holds a block whose drop has ended (at most `limit` steps).
  IBlockModel* SettleAt(Vector2Int cell, int limit = 50) {
    for (int i = 0; i < limit; ++i) {
      Step();
      IBlockModel* block = model.GetBlockOrDefault(cell);
      if (block != nullptr && context.GetFrameState(cell) == EModelState::Free) return block;
    }
    return model.GetBlockOrDefault(cell);
  }

  board_test::FixedTime seedTime;
  app::SeedRandom random{seedTime};
  SettableTime time;
  BlockMovementSettingDatabaseAsset settings;
  BlockModelFactory factory;
  LevelModel model;
  LevelBlocksController counts;
  InteractionContext context;
  StateSpawnersController states;
  board::testing::FakeLevelView view;
  RecordingClips clips;
  WantedGoals goals;
  BlockSpawnAnimator spawnAnimator;
  BlockSpecialSpawningAnimator specialAnimator;
  BlockSpawnersMechanic spawners;
  BlockSpecialSpawningMechanic generators;

 private:
  engine::Subscription _onPut;
};

}  // namespace spawning_test
