// The block animators' bindings in a level scope together with the board, the move engine
// and the damage door, the other areas stood in for: every binding resolves, each animator is
// one instance under all its interfaces, and a match runs through the bound pieces.
#include "board/presentation/animation/block_animation_installer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/feature_installer.h"
#include "app/main_loop.h"
#include "app/scene_context.h"
#include "app/seed_random.h"
#include "board/activation/presentation/board_activation_installer.h"
#include "board/board_test_support.h"
#include "board/core_board_installers.h"
#include "board/fakes/activation_fakes.h"
#include "board/fakes/animation_fakes.h"
#include "board/fakes/movement_fakes.h"
#include "board/loop/match/block_match.h"
#include "board/model/board_model_installer.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/presentation/animation/block_merge_animators.h"
#include "board/presentation/board_presentation_installer.h"
#include "engine/di/container.h"

namespace {

using namespace board;
using namespace board::testing;
using namespace board::animation_testing;

// The scope holds the real board model, loop, damage and explosion installers plus the animators,
// while input, swaps, audio, views and effects are fakes owned by the fixture. Tests drive it only
// through FixedStep, so nothing advances unless a test asks for it.
class AnimationScope : public ::testing::Test {
 protected:
  // One fixed step of the scope, by order.
  void FixedStep() {
    // The clock moves before the updatables run, so whatever reads ITimeSource in this step
    // already sees the new time.
    time.now += 0.02;
    auto fixed = scope.ResolveAll<app::IOrderUpdatable>();
    // The updatables come out of the scope in no promised order, so they are sorted here. The
    // stable sort leaves those with equal orders as they were resolved, which keeps a run
    // repeatable.
    std::stable_sort(fixed.begin(), fixed.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    for (auto* updatable : fixed) updatable->CustomFixedUpdate(0.02f);
  }

  void SetUp() override {
    // The instances go in ahead of the installers and are passed by reference, so the fixture
    // keeps owning them and a test can look into a fake after the scope has used it.
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance<engine::ITimeSource>(time);
    scope.BindInstance(scene);
    scope.BindInstance<ILevelViewController>(views);
    scope.BindInstance<ILevelViewTransform>(views);
    scope.BindInstance<IBlockViewProgress>(views.Progress());
    scope.BindInstance<ICoreAudioController>(audio);
    scope.BindInstance<IBlockInputController>(input);
    scope.BindInstance<ISwapMovementController>(swap);
    scope.BindInstance<IVisualEffectsAttacher>(attacher);
    scope.BindInstance<app::IFiberManager>(fibers);
    // The explosion executor of the firing services draws its blasts.
    scope.BindInstance<IVisualEffectsFactory>(effects);
    scope.BindInstance<IBlockViewFactory>(viewFactory);
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    board_test::CoreBoardLoopInstaller(scope);
    AnnouncedEffectsInstaller(scope);
    // The damage door and the explosion shapes; firing specials is not part of these tests.
    const std::string content = DINER_CONTENT_DIR;
    CoreBlockDamageInstaller(scope, LoadBlockDamageControllerConfig(content + "/board/damage.json").Value());
    CoreBlockExplosionInstaller(scope);
    // Unlike the fakes, this database is handed over as a unique_ptr, so the scope becomes its
    // owner.
    scope.BindInstance(std::make_unique<BlockExplosionDatabaseAsset>(
        LoadBlockExplosionDatabaseAsset(content + "/board/explosions.json").Value()));
    app::InstallerRegistry registry;
    app::FeatureContext context;
    context.contentDir = DINER_CONTENT_DIR;
    // The installer is reached by its registered name rather than called directly, so a renamed or
    // missing registration fails at the assertion below instead of leaving the animators unbound.
    BlockAnimationFeatureInstaller().RegisterSceneInstallers(registry, context);
    ASSERT_NE(registry.Find("CoreBlockAnimationInstaller"), nullptr);
    (*registry.Find("CoreBlockAnimationInstaller"))(scope, scene.CreateObject("root"));
    // Everything must be bound by this point, because the lines after it already resolve from the
    // scope.
    scope.Build();
    // The fake audio is connected before the initializables run, so it also hears what they may
    // announce.
    audio.Hear(scope.Resolve<BoardAnnouncements>());
    for (auto* initializable : scope.ResolveAll<app::ICommonInitializable>()) initializable->Initialize();
  }
  // Disposing here, while every fake is still alive, lets the bound services let go of them in
  // good order.
  void TearDown() override { scope.Dispose(); }

  StandClock time;
  // Declaration order matters in these members: random is built from time, scene from clock and
  // effects from scene, so each source must stand above its user.
  app::SeedRandom random{time};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  FakeLevelView views;
  FakeAudio audio;
  FakeInput input;
  FakeSwap swap;
  FakeAttacher attacher;
  FakeFibers fibers;
  RecordingEffects effects{scene};
  FakeViewFactory viewFactory;
  // Declared last and therefore destroyed first, before the instances it refers to.
  engine::di::Scope scope{"CoreLevel"};
};

TEST_F(AnimationScope, EveryAnimatorIsOneInstanceUnderAllItsInterfaces) {
  const auto animators = scope.ResolveAll<IBlockAnimator>();
  // Bulge, merge, pair merge, Bezier and the wait animator answer the mediator (beside the
  // firing services' own animators).
  auto answers = [&](auto& service) {
    // The cast goes sideways from the resolved interface to IBlockAnimator. Finding the very same
    // address in the list shows that both bindings lead to one object; a second instance would
    // have another address.
    auto* animator = dynamic_cast<IBlockAnimator*>(&service);
    return animator && std::find(animators.begin(), animators.end(), animator) != animators.end();
  };
  EXPECT_TRUE(answers(scope.Resolve<IBlockBulgeAnimator>()));
  EXPECT_TRUE(answers(scope.Resolve<IBlockMergeAnimator>()));
  EXPECT_TRUE(answers(scope.Resolve<IBlockTwoMergeAnimator>()));
  EXPECT_TRUE(answers(scope.Resolve<IBlockMovementBezieAnimator>()));
  EXPECT_TRUE(answers(scope.Resolve<IBlockWaiteAnimationAnimator>()));
  // The set drops duplicates, so equal sizes mean that no animator is listed twice.
  EXPECT_EQ(std::set<IBlockAnimator*>(animators.begin(), animators.end()).size(), animators.size());
  // The concrete type is needed to compare the one object under both IBlockAnimator and
  // IOrderUpdatable.
  auto* merge = dynamic_cast<BlockMergeAnimator*>(&scope.Resolve<IBlockMergeAnimator>());
  ASSERT_NE(merge, nullptr);
  EXPECT_NE(std::find(animators.begin(), animators.end(), static_cast<IBlockAnimator*>(merge)), animators.end());
  const auto fixed = scope.ResolveAll<app::IOrderUpdatable>();
  EXPECT_NE(std::find(fixed.begin(), fixed.end(), static_cast<app::IOrderUpdatable*>(merge)), fixed.end());
  // This number decides the place of the merge among the updatables that FixedStep sorts.
  EXPECT_EQ(merge->Order(), 4);
  // The results are dropped on purpose: the check is that resolving these succeeds.
  scope.Resolve<IBlockAnimationBuilder>();
  scope.Resolve<IBlockMovementBezieAnimator>();
}

TEST_F(AnimationScope, AFourOnTheBoardMergesIntoARocketInAFixedStep) {
  auto& model = scope.Resolve<LevelModel>();
  LevelData data;
  // The frame is one row of four cells, (0, 0) to (3, 0), so there is room for exactly the one
  // match.
  for (std::int32_t x = 0; x < 4; ++x) data.Frame.push_back({x, 0});
  model.InitializeLevel(data);
  auto& factory = scope.Resolve<IBlockModelFactory>();
  for (std::int32_t x = 0; x < 4; ++x) {
    model.PutBlock(factory.CreateBlock(EBlockType::CHIP, {x, 0}, 1, EChipType::GREEN, EBombType::NONE));
    // The merge moves views and not models, so each block gets a view on its own cell.
    views.AddView(*model.GetBlock({x, 0}), {x, 0});
  }
  ASSERT_TRUE(scope.Resolve<IBlockMatchController>().TryMatch(*model.GetBlock({0, 0}), nullptr));
  EXPECT_EQ(model.GetBlock({0, 0})->CurrentType(), EBlockType::CHIP) << "the chips wait for the merge";
  auto& merge = scope.Resolve<IBlockMergeAnimator>();
  EXPECT_TRUE(dynamic_cast<IBlockAnimator&>(merge).HaveAnimations());
  // Twenty steps of 0.02 s move the clock by 0.4 s, which must outlast the merge time from the
  // content.
  for (int step = 0; step < 20; ++step) FixedStep();
  ASSERT_NE(model.GetBlockOrDefault({0, 0}), nullptr);
  // The horizontal four leaves a vertical rocket on (0, 0), the cell the match was asked for, and
  // the far cell (3, 0) is emptied.
  EXPECT_EQ(model.GetBlock({0, 0})->Bomb(), EBombType::VERTICAL);
  EXPECT_EQ(model.GetBlockOrDefault({3, 0}), nullptr);
  EXPECT_EQ(attacher.attached.size(), 1u);
  EXPECT_FALSE(dynamic_cast<IBlockAnimator&>(merge).HaveAnimations());
}

}  // namespace
