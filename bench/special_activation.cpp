// One special fired on a full 9x9 board of chips and the fixed steps until the board has
// settled: the executor, the shapes, the damage door, the cell locks and the chain reaction
// of a level scene bound by their installers, the presentation stood in for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/block_activation.h"
#include "board/activation/presentation/board_activation_installer.h"
#include "board/loop/loop_installer.h"
#include "board/loop/match/block_match.h"
#include "board/loop/mechanic.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "tests/board/core_board_installers.h"
#include "tests/board/fakes/activation_fakes.h"

namespace {

using namespace board;

const std::filesystem::path kContent = std::filesystem::path(DINER_CONTENT_DIR);
constexpr float kStep = 0.02f;
constexpr std::int32_t kSize = 9;

const BlockDatabases& Blocks() {
  static const BlockDatabases databases = LoadBlockDatabases((kContent / "board" / "blocks.json").string()).Value();
  return databases;
}

// A full board of chips in four colours with one special in the centre.
class Level {
 public:
  explicit Level(EBombType special) : factory(Blocks().factory), settings(Blocks().settings) {
    LevelData data;
    for (std::int32_t x = 0; x < kSize; ++x)
      for (std::int32_t y = 0; y < kSize; ++y) data.Frame.push_back({x, y});
    model.InitializeLevel(data);
    std::mt19937 random(17);
    std::uniform_int_distribution<std::int32_t> colour(0, 3);
    for (Vector2Int cell : data.Frame)
      model.PutBlock(
          factory.CreateBlock(EBlockType::CHIP, cell, 1, static_cast<EChipType>(colour(random)), EBombType::NONE));
    model.PutBlock(factory.CreateBlock(EBlockType::BOMB, {kSize / 2, kSize / 2}, 1, EChipType::NONE, special));

    scope.BindInstance(scene);
    scope.BindInstance<ILevelModel>(model);
    scope.BindInstance<IBlockModelFactory>(factory);
    scope.BindInstance(settings);
    standIns.Bind(scope);
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    CoreMechanicLoopInstaller(scope);
    board_test::BombActivationInstallers(scope, kContent.string());
    scope.Build();
    fixed = scope.ResolveAll<app::IOrderUpdatable>();
    std::stable_sort(fixed.begin(), fixed.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    frame = scope.ResolveAll<app::IUpdatable>();
    busy = scope.ResolveOwn<IStateContextMechanic>();
    single = &scope.Resolve<IBlockSingleActivationController>();
  }
  ~Level() { scope.Dispose(); }

  // Fires the special and steps until nothing works; the steps taken.
  int FireAndSettle() {
    single->TryActivate(*model.GetBlock({kSize / 2, kSize / 2}));
    int steps = 0;
    while (std::any_of(busy.begin(), busy.end(), [](auto* b) { return b->IsWorkContext(); }) && steps < 1000) {
      for (auto* u : fixed) u->CustomFixedUpdate(kStep);
      for (auto* u : frame) u->CustomUpdate(kStep);
      ++steps;
    }
    return steps;
  }

  BlockModelFactory factory;
  BlockModelSettingsDatabaseAsset settings;
  LevelModel model;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  testing::ActivationStandIns standIns{scene};
  engine::di::Scope scope{"CoreLevel"};
  std::vector<app::IOrderUpdatable*> fixed;
  std::vector<app::IUpdatable*> frame;
  std::vector<IStateContextMechanic*> busy;
  IBlockSingleActivationController* single = nullptr;
};

void BM_FireOneSpecialUntilSettled(benchmark::State& state) {
  const auto special = static_cast<EBombType>(state.range(0));
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<Level>(special);
    state.ResumeTiming();
    steps = level->FireAndSettle();
    benchmark::DoNotOptimize(steps);
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
  state.counters["fixed_steps"] = steps;
}
// Vertical and horizontal rocket, small and big bomb.
BENCHMARK(BM_FireOneSpecialUntilSettled)
    ->Arg(static_cast<int>(EBombType::VERTICAL))
    ->Arg(static_cast<int>(EBombType::HORIZONTAL))
    ->Arg(static_cast<int>(EBombType::SMALL))
    ->Arg(static_cast<int>(EBombType::BIG))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
