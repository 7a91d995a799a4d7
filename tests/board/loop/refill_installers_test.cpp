// The spawners', board generators', collectors' and conveyors' bindings in a level scene,
// with the board model and the damage door: a level loads through their hooks and the
// fixed steps refill the spawner cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/core_board_installers.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/template_views.h"
#include "board/level_load_support.h"
#include "board/loop/interaction_context.h"
#include "board/loop/spawning/presentation/spawning_installer.h"
#include "board/mechanics/conveyors/presentation/conveyor_animator.h"
#include "board/mechanics/conveyors/presentation/conveyor_views.h"
#include "board/mechanics/conveyors/presentation/conveyors_installer.h"
#include "board/model/board_model_installer.h"
#include "board/model/level_goal_model.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/collector/collector_mechanic.h"
#include "board/objects/collector/presentation/collector_views.h"
#include "board/objects/collector/presentation/collectors_installer.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/anim/anim_templates.h"
#include "engine/di/container.h"
#include "spawning_test_support.h"

namespace {

using namespace board;

// Scene-level fixture that builds one dependency scope from real installers and fake services,
// then drives it by hand. SetUp binds the fakes by reference, runs the installers, builds the
// scope and hooks views to block puts. A test then calls Load once and Step as often as it needs,
// and reads the results back through the same scope. The mechanics, the fixed-step listeners and
// the test share the fixture's settable clock, so time moves only inside Step.
class RefillScope : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance(scene);
    scope.BindInstance<engine::ITimeSource>(time);
    scope.BindInstance(settings);
    scope.BindInstance<IBlockAnimationBuilder>(clips);
    scope.BindInstance<ILevelViewController>(view);
    // The same fake view answers for several interfaces, so a block view added through one is seen
    // through the others.
    scope.BindInstance<ILevelViewTransform>(view);
    scope.BindInstance<IBlockViewProgress>(view.Progress());
    scope.BindInstance<ICoreAudioController>(audio);
    scope.BindInstance<BoardAnnouncements>(audio.announcements);
    scope.BindInstance<IVisualEffectsFactory>(effects);
    scope.BindInstance<IBlockViewFactory>(factory);
    engine::RegisterAnimComponents(factory.Library());
    RegisterCollectorViewComponents(factory.Library());
    RegisterConveyorViewComponents(factory.Library());
    RegisterChipGeneratorComponents(factory.Library());
    scope.BindInstance<ITilemapTileProvider>(tiles);
    scope.BindInstance<ITileMapLayerFactory>(tileLayers);
    scope.BindInstance<contracts::IFetchablesAtlasedController>(sprites);
    scope.BindInstance<ILevelGoalModel>(moves);
    scope.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    // One binding serves four roles: cell locks for the mechanics, a state context, a fixed-step
    // listener that Step ticks, and a hook for clearing on level load.
    scope.Bind<InteractionContext>()
        .As<IInteractionContext, IStateContextMechanic, app::IOrderUpdatable, ILevelLoaderClearData>();
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    board_test::BombActivationInstallers(scope, DINER_CONTENT_DIR);
    CoreSpawningInstaller(scope);
    CoreSpecialSpawningInstaller(scope, std::string(DINER_CONTENT_DIR));
    CoreHoleInstaller(scope, std::string(DINER_CONTENT_DIR));
    CoreConveyorInstaller(scope, std::string(DINER_CONTENT_DIR));
    // Everything above has to be bound before this point; the resolves start right after it.
    scope.Build();
    for (auto* v : scope.ResolveAll<ILevelViewInitialize>()) v->InitView(view);
    // Subscribed before any Load, because loading already puts blocks on the board (the collector,
    // for one) and each put needs its view.
    _onPut = scope.Resolve<ILevelModel>().OnBlockPut.Subscribe(
        [this](IBlockModel& block) { view.AddView(block, block.Position()); });
  }
  void TearDown() override { scope.Dispose(); }

  // The loader's hooks in their order.
  void Load(const LevelData& data) { board_test::LoadLevel(scope, data); }
  // One fixed step: the mechanics in their order (as the loop runs them), then the
  // fixed-step listeners in theirs.
  void Step() {
    // The clock moves first, so mechanics and listeners in this step both read the new time.
    time.now += 0.02;
    auto mechanics = scope.ResolveAll<IMechanic>();
    // The sort is stable, so mechanics of equal order keep the order in which the scope returned
    // them.
    std::stable_sort(mechanics.begin(), mechanics.end(),
                     [](auto* a, auto* b) { return a->OrderExecute() < b->OrderExecute(); });
    for (auto* m : mechanics) m->Execute();
    auto fixed = scope.ResolveAll<app::IOrderUpdatable>();
    std::stable_sort(fixed.begin(), fixed.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    // The interaction context is among these listeners, so its update comes after the mechanics
    // here, while SpawningBoard::Step runs it before them.
    for (auto* f : fixed) f->CustomFixedUpdate(0.02f);
  }

  // Members are built in declaration order: the seed time before the generator that takes it, the
  // clock before the scene, and the view before the factory and tile layers that ask it for its
  // scene.
  board_test::FixedTime seedTime;
  app::SeedRandom random{seedTime};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  spawning_test::SettableTime time;
  BlockMovementSettingDatabaseAsset settings;
  spawning_test::RecordingClips clips;
  board::testing::FakeLevelView view;
  board::testing::RecordingAudio audio;
  board::testing::NoEffects effects;
  board::testing::TemplateViews factory{view.ViewRoot().GetScene()};
  presentation_test::NumberedTiles tiles;
  presentation_test::CodeLayers tileLayers{view.ViewRoot().GetScene()};
  board::testing::BuiltinSprites sprites;
  board::testing::CountedMoves moves;
  // Declared after the fakes it refers to, so it is destroyed before them.
  engine::di::Scope scope{"CoreLevel"};
  engine::Subscription _onPut;
};

TEST_F(RefillScope, ALevelLoadsThroughTheHooksAndTheSpawnerCellsFillAndFree) {
  // Cells run from (0, 0) to (3, 2), so y = 2 is the top row, where all three spawn cells lie.
  LevelData data = spawning_test::Board(4, 3);
  data.Spawners = {{{0, 2}, 0, false}, {{1, 2}, 0, false}};
  data.Generators = {{{spawning_test::Chip(EChipType::RED, 1), spawning_test::Chip(EChipType::BLUE, 1)}, {}}};
  data.SpecialSpawning = {{EIconType::Donut, {3, 2}, 0, 1, false}};
  data.SpecialGenerators = {{{{EBlockType::DONUT, EChipType::NONE, EBombType::NONE, 1}}}};
  data.Of<CollectorLevelData>().Holes = {{{{0, 0}, {1, 0}, {2, 0}}}};
  data.Conveyors = {{{{3, 0}, {3, 1}}}};
  Load(data);

  const auto mechanics = scope.ResolveAll<IMechanic>();
  // Exactly one of each: zero would mean a binding is missing, and a second would be executed
  // again in every Step.
  for (auto order : {OrderExecuteMechanic::SpawnBlocks, OrderExecuteMechanic::SpecialSpawnBlocks,
                     kCollectorMechanicOrder, OrderExecuteMechanic::Conveyor})
    EXPECT_EQ(
        std::count_if(mechanics.begin(), mechanics.end(), [order](auto* m) { return m->OrderExecute() == order; }), 1);
  auto& model = scope.Resolve<ILevelModel>();
  ASSERT_NE(model.GetBlockOrDefault({0, 0}), nullptr);
  EXPECT_EQ(model.GetBlockOrDefault({0, 0})->CurrentType(), EBlockType::COLLECTOR);

  // 30 steps of 0.02 s make 0.6 s, three times the 0.2 s drop.
  for (int i = 0; i < 30; ++i) Step();  // a spawn at the initial speed takes a fifth of a second
  auto& context = scope.Resolve<IInteractionContext>();
  for (Vector2Int cell : {Vector2Int{0, 2}, Vector2Int{1, 2}, Vector2Int{3, 2}}) {
    ASSERT_NE(model.GetBlockOrDefault(cell), nullptr) << cell.x;
    // A block being there is not enough: its cell stays locked while it drops, so Free shows that
    // it has landed.
    EXPECT_EQ(context.GetFrameState(cell), EModelState::Free) << cell.x;
  }
  EXPECT_EQ(model.GetBlockOrDefault({3, 2})->CurrentType(), EBlockType::DONUT);
  EXPECT_NE(scope.Resolve<IConveyorViewController>().GetConveyorView(
                **scope.Resolve<ILevelDataModel<IConveyorModel>>().AllData().begin()),
            nullptr);
  // A cell that was never set reads as not disabled, so true here means the state was really
  // written.
  EXPECT_EQ(scope.Resolve<IStateSpawnersController>().GetIsDisable({3, 2}), true);  // its one round is done
}

}  // namespace
