// The movement, portal and despawn bindings of a level scene over the board model and the
// damage services, with stand-ins for the views, sounds, spawners and animators of the
// other areas; a fall runs through the bound pieces in the fixed step's order.
#include "board/loop/movement/presentation/movement_installer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_loop.h"
#include "board/activation/presentation/board_activation_installer.h"
#include "board/fakes/announced_sounds.h"
#include "board/fakes/movement_fakes.h"
#include "board/model/board_model_installer.h"
#include "board/objects/portal/portals.h"
#include "board/objects/portal/presentation/portal_installer.h"
#include "board/objects/portal/presentation/portal_views.h"
#include "board/ports/core_audio.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/sorting_layers.h"

namespace board {
namespace {

// Only the two direct play calls are silent. The `announcements` inherited from the base are still
// bound in SetUp, so a service that announces a sound finds what it asks for.
class SilentAudio : public testing::HearsAnnouncedSounds {
 public:
  void PlaySound(ECoreAudio) override {}
  void PlaySoundWithMusicMute(ECoreAudio) override {}
};

// SetUp binds the fakes under the interfaces the installed services ask for, runs the installers
// over the content directory, then builds the scope. The tests read the fakes' members after a
// run, so the scope has to work on these very objects and not on others of the same type.
class MovementScope : public ::testing::Test {
 protected:
  void SetUp() override {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance<engine::ITimeSource>(clock);
    scope.BindInstance(templates);
    scope.BindInstance(view.ViewRoot().GetScene());
    scope.BindInstance<ILevelViewController>(view);
    scope.BindInstance<ILevelViewTransform>(view);
    scope.BindInstance<IBlockViewProgress>(view.Progress());
    scope.BindInstance<IBlockAnimatorMediator>(animators);
    scope.BindInstance<IStateSpawnersController>(spawners);
    scope.BindInstance<IBlockAnimationBuilder>(builder);
    scope.BindInstance<ICoreAudioController>(audio);
    scope.BindInstance<BoardAnnouncements>(audio.announcements);
    // Bound under two interfaces, so that one service answers lock queries and also appears in the
    // list of updatables that Step ticks. Without the second interface Step would not update it.
    scope.Bind<InteractionContext>().As<IInteractionContext, app::IOrderUpdatable>();
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    // The damage door and the explosion shapes; firing specials is not part of these tests.
    const std::string content = DINER_CONTENT_DIR;
    CoreBlockDamageInstaller(scope, LoadBlockDamageControllerConfig(content + "/board/damage.json").Value());
    CoreBlockExplosionInstaller(scope);
    scope.BindInstance(std::make_unique<BlockExplosionDatabaseAsset>(
        LoadBlockExplosionDatabaseAsset(content + "/board/explosions.json").Value()));
    CoreBlockMovementInstaller(scope, DINER_CONTENT_DIR);
    CoreBlockPortalInstaller(scope, std::string(DINER_CONTENT_DIR));
    CoreBlockDespawnInstallerFromContent(scope, DINER_CONTENT_DIR);
    scope.Build();
  }
  // The fixture's members are destroyed after TearDown, so the fakes are still alive while the
  // scope is disposed.
  void TearDown() override { scope.Dispose(); }

  // The fixed step: the clock moves, then every fixed-step service by its order, with the
  // scope's mechanics standing in for the mechanic loop at order 1.
  void Step() {
    // Time moves before any service runs, so whatever reads the clock within one step sees the
    // same value.
    clock.now += 0.02;
    auto updatables = scope.ResolveAll<app::IOrderUpdatable>();
    // The stable sort leaves services of equal order as the scope returned them, which keeps a run
    // repeatable.
    std::stable_sort(updatables.begin(), updatables.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    auto mechanics = scope.ResolveOwn<IMechanic>();
    std::stable_sort(mechanics.begin(), mechanics.end(),
                     [](auto* a, auto* b) { return a->OrderExecute() < b->OrderExecute(); });
    bool ran = false;
    for (auto* u : updatables) {
      // The mechanics run once, just before the first service whose order is above 0: with orders
      // 0, 0 and 5 they follow both zeros and precede the 5. With no order above 0 they would not
      // run at all.
      if (!ran && u->Order() > 0) {
        for (auto* m : mechanics) m->Execute();
        ran = true;
      }
      u->CustomFixedUpdate(0.02f);
    }
  }

  testing::StandClock clock;
  app::SeedRandom random{clock};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  testing::FakeLevelView view;
  testing::FakeAnimatorMediator animators;
  testing::FakeSpawners spawners;
  testing::FakeAnimationBuilder builder;
  SilentAudio audio;
  // Declared last and so destroyed first, which lets the bound fakes outlive it. For a similar
  // reason `clock` stands before `random`, whose initialiser takes it.
  engine::di::Scope scope{"CoreLevel"};
};

TEST_F(MovementScope, BindsEveryPieceOnceAndAFallRunsThroughTheScope) {
  std::vector<OrderExecuteMechanic> orders;
  // The list is not sorted here, so the comparison pins the order in which the scope hands out the
  // mechanics as well as the set. A piece bound twice would show as an extra entry.
  for (IMechanic* m : scope.ResolveOwn<IMechanic>()) orders.push_back(m->OrderExecute());
  EXPECT_EQ(orders, (std::vector<OrderExecuteMechanic>{OrderExecuteMechanic::GravitationDown,
                                                       OrderExecuteMechanic::GravitationUp,
                                                       OrderExecuteMechanic::BlockMovementData, kPortalMechanicOrder,
                                                       OrderExecuteMechanic::BlockDespawnMechanic}));
  auto& chains = scope.Resolve<IBlockMovementPredicateChainStorage>();
  for (auto type : {EBlockMovementPredicateChainType::VerticalGravity,
                    EBlockMovementPredicateChainType::DiagonalGravity, EBlockMovementPredicateChainType::Swap})
    ASSERT_NE(chains.Get(type), nullptr);
  EXPECT_EQ(chains.Get(EBlockMovementPredicateChainType::None), nullptr);
  // The interface and the concrete class must lead to one object, or a move started through one
  // would be unknown to the other. The cast gives both sides the same pointer type before the
  // addresses are compared.
  EXPECT_EQ(&scope.Resolve<IBlockMovementAnimator>(),
            static_cast<IBlockMovementAnimator*>(&scope.Resolve<BlockMovementAnimator>()));
  EXPECT_EQ(scope.ResolveAll<ILevelViewInitialize>().size(), 2u);
  EXPECT_EQ(scope.ResolveAll<IBlockAnimator>().size(), 2u)
      << "the portal animator and the damage installer's wait for destroyed blocks' clips";

  LevelData data;
  data.Frame = {{0, 0}, {0, 1}, {0, 2}};
  auto& level = scope.Resolve<LevelModel>();
  level.InitializeLevel(data);
  auto chip =
      scope.Resolve<IBlockModelFactory>().CreateBlock(EBlockType::CHIP, {0, 2}, 1, EChipType::RED, EBombType::NONE);
  level.PutBlock(chip);
  view.AddView(*chip, {0, 2});
  // No level loader runs here, so the test raises the end of loading itself, once the block and
  // its view are in place.
  for (ILevelLoadingEnd* end : scope.ResolveOwn<ILevelLoadingEnd>()) end->OnLevelLoadingEnd();
  // The model takes a cell when a move begins, ahead of the view. This loop therefore waits only
  // for the last cell to be taken, and the 30 further steps (0.6 s) let the view arrive and the
  // locks go.
  for (int i = 0; i < 100 && chip->Position() != Vector2Int{0, 0}; ++i) Step();
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(chip->Position(), (Vector2Int{0, 0}));
  EXPECT_EQ(view.View(*chip)->Position(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
  // The chip falls two cells but stops once, because a landing is played only at the end of the
  // last move.
  EXPECT_EQ(builder.stops, (std::vector<const IBlockModel*>{chip.get()}));
  EXPECT_TRUE(scope.Resolve<IInteractionContext>().LockedFrames().empty());
}

TEST_F(MovementScope, ASlideIsDrawnOnTheGameSortingLayerDiagonalMove) {
  LevelData data;
  data.Frame = {{0, 0}, {0, 1}, {1, 0}};
  auto& level = scope.Resolve<LevelModel>();
  level.InitializeLevel(data);
  auto& factory = scope.Resolve<IBlockModelFactory>();
  // The box fills the cell under the chip, which leaves (1, 0) as the only free cell of the frame
  // and the diagonal as the only way on.
  level.PutBlock(factory.CreateBlock(EBlockType::BOX, {0, 0}, 1, EChipType::NONE, EBombType::NONE));
  auto chip = factory.CreateBlock(EBlockType::CHIP, {0, 1}, 1, EChipType::RED, EBombType::NONE);
  level.PutBlock(chip);
  view.AddView(*chip, {0, 1});
  for (ILevelLoadingEnd* end : scope.ResolveOwn<ILevelLoadingEnd>()) end->OnLevelLoadingEnd();
  Step();
  EXPECT_EQ(chip->Position(), (Vector2Int{1, 0}));
  EXPECT_EQ(view.View(*chip)->SortingLayerID(), ui::SortingLayers::DiagonalMove);
}

}  // namespace
}  // namespace board
