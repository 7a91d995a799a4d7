#pragma once
// A stand for the move engine's movement: a board drawn as text with the real rules,
// animator, controller, kept speeds, gravity mechanics and swap movement over fake views,
// stepped like the level scene's fixed step (locks count down, the mechanics run in their
// order, the animators advance) on a clock that moves 0.02 s per step.

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/seed_random.h"
#include "board/board_test_support.h"
#include "board/fakes/board_view_fakes.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/engine_test_support.h"
#include "board/loop/interaction_context.h"
#include "board/loop/movement/block_movement_animator.h"
#include "board/loop/movement/gravity_mechanics.h"
#include "board/loop/movement/movement_chains.h"
#include "board/loop/movement/presentation/diagonal_move_layer.h"
#include "board/loop/movement/swap_movement.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/ports/block_animation_builder.h"
#include "engine/app/application.h"
#include "engine/core/event.h"

namespace board::testing {

class StandClock : public engine::ITimeSource {
 public:
  double TimeSinceStart() const override { return now; }
  double RealTimeSinceStart() const override { return now; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
  double now = 0.0;
};

// Only the switched-off cells matter to the movement rules.
class FakeSpawners : public IStateSpawnersController {
 public:
  void SetStateWork(Vector2Int, bool, bool) override {}
  bool GetStateWork(Vector2Int) const override { return false; }
  bool GetIsDisable(Vector2Int cell) const override { return disabled.count(cell) != 0; }
  void Clear() override { disabled.clear(); }
  void SpawnPostion(Vector2Int) override {}
  std::unordered_set<Vector2Int> disabled;
};

class FakeAnimationBuilder : public IBlockAnimationBuilder {
 public:
  void AnimateBlockSpawn(IBlockModel&, bool) override {}
  void AnimateBlockGravityStop(IBlockModel& block) override { stops.push_back(&block); }
  std::vector<const IBlockModel*> stops;
};

// Rows top first; y grows upwards, x to the right:
//   R G B Y  chips     X  a box (no gravity)   D  a donut   M  a marshmallow
//   .        an empty board cell               #  no board cell
class MovementStand {
 public:
  static constexpr float kStep = 0.02f;

  explicit MovementStand(const std::vector<std::string>& rows, const std::function<void(LevelData&)>& edit = {},
                         BlockMovementSettingDatabaseAsset movement = Settings())
      : settings(movement), factory(board_test::ContentBlocks().factory), random(clock) {
    LevelData data;
    const auto height = static_cast<std::int32_t>(rows.size());
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (rows[row][x] != '#') data.Frame.push_back({x, height - 1 - row});
    if (edit) edit(data);
    level.InitializeLevel(data);
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (auto block = Make(rows[row][x], {x, height - 1 - row})) Put(block);
    random.SetSeed(17);
    mechanics = {&down, &water};
  }

  // Unhurried values that make one move last several steps.
  static BlockMovementSettingDatabaseAsset Settings() {
    BlockMovementSettingDatabaseAsset s;
    s._swapSpeed = 5.0f;
    s._startSpeed = 5.0f;
    s._maxSpeed = 20.0f;
    s._acceleration = 50.0f;
    s._startDelay = 0.05f;
    return s;
  }

  std::shared_ptr<IBlockModel> Make(char c, Vector2Int cell) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'R': return factory.CreateBlock(EBlockType::CHIP, cell, 1, EChipType::RED, EBombType::NONE);
      case 'G': return factory.CreateBlock(EBlockType::CHIP, cell, 1, EChipType::GREEN, EBombType::NONE);
      case 'B': return factory.CreateBlock(EBlockType::CHIP, cell, 1, EChipType::BLUE, EBombType::NONE);
      case 'Y': return factory.CreateBlock(EBlockType::CHIP, cell, 1, EChipType::YELLOW, EBombType::NONE);
      case 'X': return factory.CreateBlock(EBlockType::BOX, cell, 1, EChipType::NONE, EBombType::NONE);
      case 'D': return factory.CreateBlock(EBlockType::DONUT, cell, health, EChipType::NONE, EBombType::NONE);
      case 'M': return factory.CreateBlock(EBlockType::MARSHMALLOW, cell, health, EChipType::NONE, EBombType::NONE);
      default: return nullptr;
    }
  }

  // Puts the block with a view on its cell.
  IBlockModel& Put(const std::shared_ptr<IBlockModel>& block) {
    level.PutBlock(block);
    view.AddView(*block, block->Position());
    return *block;
  }

  IBlockModel* At(Vector2Int cell) const { return level.GetBlockOrDefault(cell); }
  engine::Vec3 ViewOf(const IBlockModel& block) const { return view.View(block)->Position(); }

  // The end of level loading: every mechanic has a pass pending.
  void Start() {
    for (ILevelLoadingEnd* end : loadingEnds) end->OnLevelLoadingEnd();
  }

  // One frame of one fixed step: the clock moves, then the fixed step runs in the level
  // scene's order, then the frame update.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      clock.now += kStep;
      context.CustomFixedUpdate(kStep);
      for (IMechanic* mechanic : mechanics) mechanic->Execute();
      dataMechanic.Execute();
      animator.CustomFixedUpdate(kStep);
      for (app::IOrderUpdatable* more : animators) more->CustomFixedUpdate(kStep);
      animator.CustomUpdate(kStep);
    }
  }

  bool Busy() const {
    return !context.LockedFrames().empty() || down.IsWorkContext() || water.IsWorkContext() ||
           std::any_of(busy.begin(), busy.end(), [](const IStateContextMechanic* m) { return m->IsWorkContext(); });
  }

  // Steps until nothing is busy; false when that takes more than `limit` steps.
  bool Settle(int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (!Busy()) return true;
    }
    return false;
  }

  // The board as rows, top first, in the letters of the constructor.
  std::vector<std::string> Rows() const {
    const RectInt size = level.Size();
    std::vector<std::string> rows;
    for (std::int32_t y = size.max().y - 1; y >= size.min().y; --y) {
      std::string row;
      for (std::int32_t x = size.min().x; x < size.max().x; ++x) row += Letter({x, y});
      rows.push_back(row);
    }
    return rows;
  }

  char Letter(Vector2Int cell) const {
    if (!level.HasFrameAt(cell)) return '#';
    const IBlockModel* b = level.GetBlock(cell);
    if (b == nullptr) return '.';
    switch (b->CurrentType()) {
      case EBlockType::BOX: return 'X';
      case EBlockType::DONUT: return 'D';
      case EBlockType::MARSHMALLOW: return 'M';
      default: break;
    }
    switch (b->Chip()) {
      case EChipType::RED: return 'R';
      case EChipType::GREEN: return 'G';
      case EChipType::BLUE: return 'B';
      case EChipType::YELLOW: return 'Y';
      default: return '?';
    }
  }

  std::int32_t health = 1;  // of donuts and marshmallows made by the constructor
  BlockMovementSettingDatabaseAsset settings;
  StandClock clock;
  BlockModelFactory factory;
  LevelModel level;
  InteractionContext context;
  FakeLevelView view;
  FakeAnimatorMediator animatorMediator;
  FakeSpawners spawners;
  engine_test::FakeDamageHold hold;
  BlockIgnoreDamageController ignore;
  app::SeedRandom random;
  FakeAnimationBuilder builder;
  VerticalGravityChain vertical{level, context};
  DiagonalGravityChain diagonal{level, animatorMediator, context, spawners};
  SwapChain swapChain{level};
  BlockMovementPredicateChainStorage chains{{&vertical, &diagonal, &swapChain}};
  MoveDistanceCalculator distance{chains};
  BlockMovementDataController speeds;
  BlockMovementAnimator animator{level, view, view.Progress(), context, speeds, settings, clock};
  BlockMovementController movement{distance, animator};
  BlockDiagonalMoveBehaviour diagonalLayer{view, 7};
  BlockGravityDownMechanic down{level, movement, chains, diagonalLayer, context, hold, random, builder};
  BlockGravityWaterMechanic water{level, movement, chains, diagonalLayer, context, hold, random, builder};
  BlockMovementDataMechanic dataMechanic{level, context, speeds};
  SwapMovementController swap{settings, level, animator, distance, ignore, context};
  // The mechanics before the data mechanic, in their order; tests add theirs.
  std::vector<IMechanic*> mechanics;
  std::vector<ILevelLoadingEnd*> loadingEnds{&down, &water, &diagonalLayer};
  std::vector<app::IOrderUpdatable*> animators;
  std::vector<const IStateContextMechanic*> busy;
};

}  // namespace board::testing
