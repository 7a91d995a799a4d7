// The activation bindings of a level scene together with the board and the move engine, and
// the cups' rocket obstacles on that scene.
#include <gtest/gtest.h>

#include "board/activation/activation_test_support.h"
#include "board/activation/chain/bomb_damage_bomb.h"
#include "board/activation/double_activation.h"
#include "board/activation/explosion/bomb_explosion_controller.h"
#include "board/activation/explosion/explosion_shapes.h"
#include "board/activation/presentation/board_activation_installer.h"
#include "board/activation/presentation/rocket_obstacles.h"
#include "board/activation/single_activation.h"
#include "board/core_board_installers.h"
#include "board/fakes/activation_fakes.h"
#include "board/fakes/board_view_fakes.h"
#include "board/loop/loop_installer.h"
#include "board/model/board_model_installer.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"

namespace {

using namespace activation_test;

class ActivationScope : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance(scene);
    standIns.Bind(scope);
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    // The match controller is a stand-in that matches nothing.
    CoreMechanicLoopInstaller(scope);
    CoreBlockMatchSearchInstaller(scope);
    board_test::BombActivationInstallers(scope, DINER_CONTENT_DIR);
    scope.Build();
    standIns.Listen(scope);
    // The level is one row of four cells, (0,0) to (3,0). The tests place and move their blocks
    // within it.
    LevelData data;
    for (std::int32_t x = 0; x < 4; ++x) data.Frame.push_back({x, 0});
    scope.Resolve<LevelModel>().InitializeLevel(data);
  }
  void TearDown() override { scope.Dispose(); }

  // The frame update of the scene.
  void Frame(float dt) {
    // Only the frame updatables run here. The ordered fixed updates are never called by this
    // fixture, so a test that needs them has to drive them itself.
    for (auto* u : scope.ResolveAll<app::IUpdatable>()) u->CustomUpdate(dt);
  }

  // The order of these members matters: each one is built from members above it, as random from
  // time and standIns from scene. The scope stands last so that it is destroyed before the objects
  // bound into it.
  board_test::FixedTime time;
  app::SeedRandom random{time};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  board::testing::ActivationStandIns standIns{scene};
  engine::di::Scope scope{"CoreLevel"};
};

TEST_F(ActivationScope, BindsTheDoorTheShapesAndTheTablesFromContent) {
  auto& door = scope.Resolve<IBlockDamageController>();
  auto& model = scope.Resolve<ILevelModel>();
  auto& factory = scope.Resolve<IBlockModelFactory>();
  model.PutBlock(factory.CreateBlock(EBlockType::BOX, {1, 0}, 2, EChipType::NONE, EBombType::NONE));
  auto& holds = scope.Resolve<IBlockStateDamageController>();
  // The hold is added and released within the one DealDamage call, so afterwards IsBlockDamage is
  // already false. Counting the event is what proves that it was there, and the subscription has
  // to come before the damage.
  int held = 0;
  auto heldCount = holds.OnAddBlockStateDamage.Subscribe([&](IBlockModel&, EBlockType) { ++held; });
  door.DealDamage(model.GetBlock({1, 0}), 1);
  EXPECT_EQ(held, 1);
  EXPECT_FALSE(holds.IsBlockDamage(*model.GetBlock({1, 0}))) << "a block without a view is let go at once";
  EXPECT_TRUE(scope.Resolve<IInteractionContext>().IsLockFrameOnTime({1, 0})) << "the cell lock service is live";

  const auto& provider = scope.Resolve<IBlockExplosionPatternProvider>();
  // GetPattern returns a reference, so a type without a shape of its own still gets an object:
  // Hammer receives the one that calls itself None. The other types in 1 to 11 must each get the
  // shape that carries their own type.
  for (std::int32_t t = 1; t <= 11; ++t) {
    const auto type = static_cast<EBlockExplosionPatternType>(t);
    EXPECT_EQ(provider.GetPattern(type).PatternType(),
              type == EBlockExplosionPatternType::Hammer ? EBlockExplosionPatternType::None : type)
        << ExplosionPatternTypeName(type);
  }
  const ExplosionData* rocket = scope.Resolve<IBlockExplosionDataProvider>().GetExplosionData(EBombType::HORIZONTAL);
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(rocket->ExplosionPattern, EBlockExplosionPatternType::Horizontal);
}

TEST_F(ActivationScope, TheFiringServicesJoinTheFixedStepTheBusyListAndTheAnimators) {
  auto& model = scope.Resolve<ILevelModel>();
  model.PutBlock(
      scope.Resolve<IBlockModelFactory>().CreateBlock(EBlockType::BOMB, {1, 0}, 1, EChipType::NONE, EBombType::SMALL));
  EXPECT_TRUE(scope.Resolve<IBlockSingleActivationController>().CanActivate(*model.GetBlock({1, 0})));
  EXPECT_EQ(scope.ResolveAll<IBlockActivationController>().size(), 2u) << "the single and the double controller";

  // The services are resolved by concrete class and then looked for by address in the interface
  // lists. This proves that the lists hold the same instance, not a second one with its own state.
  auto& executor = scope.Resolve<BombExplosionController>();
  auto& rotation = scope.Resolve<BombRotationController>();
  // Lower orders run first in a fixed step, so the explosions advance before the rotation does.
  EXPECT_EQ(static_cast<app::IOrderUpdatable&>(executor).Order(), 4);
  EXPECT_EQ(static_cast<app::IOrderUpdatable&>(rotation).Order(), 10);
  const auto busy = scope.ResolveOwn<IStateContextMechanic>();
  EXPECT_NE(std::find(busy.begin(), busy.end(), &executor), busy.end());
  const auto animators = scope.ResolveAll<IBlockAnimator>();
  EXPECT_NE(std::find(animators.begin(), animators.end(), &executor), animators.end());
  EXPECT_NE(std::find(animators.begin(), animators.end(), &rotation), animators.end());
  // The counts are exact, so binding another behaviour, or binding one twice, has to be matched
  // here.
  EXPECT_EQ(scope.ResolveOwn<IBlockDoubleActivationBehaviour>().size(), 2u) << "two bombs, two rainbows";
  EXPECT_EQ(scope.Resolve<IBlockSingleActivationBehaviourStorage>().All().size(), 1u)
      << "the bomb behaviour; the airplane's is filed by kind";
}

// The delays are checked by stepping to just before and just after each of them, so the frame
// lengths below belong together and can't be changed one at a time.
TEST_F(ActivationScope, ACupCarriesAnObstacleThatFollowsItAndGoesWithIt) {
  auto& model = scope.Resolve<ILevelModel>();
  auto& factory = scope.Resolve<IBlockModelFactory>();
  auto& obstacles = scope.Resolve<RocketExplosionObstacleController>();
  auto cup = factory.CreateBlock(EBlockType::CUP, {0, 0}, 1, EChipType::NONE, EBombType::NONE);
  model.PutBlock(cup);
  Frame(0.15f);
  EXPECT_EQ(obstacles.ObstacleOf(*cup), nullptr) << "placed after 0.2 s";
  // The frames add up: 0.15 is short of the 0.2 s delay, and 0.15 + 0.1 = 0.25 is past it.
  Frame(0.1f);
  engine::GameObject* obstacle = obstacles.ObstacleOf(*cup);
  ASSERT_NE(obstacle, nullptr);
  EXPECT_EQ(obstacle->Parent()->Name(), "_ColliderContainer");
  ASSERT_FALSE(standIns.effects.requested.empty());
  EXPECT_EQ(standIns.effects.requested.back(), EVisualEffectType::ROCKET_COLLIDER) << "a pooled effect";

  // No frame runs between the move and the check, so the obstacle must follow when the position
  // changes and not at the next update.
  cup->SetPosition({2, 0});
  EXPECT_EQ(obstacle->GetTransform().localPosition.x, 2.0f);

  // The obstacle goes off at once and comes back by itself. It is still off after 0.3 s and on
  // again by 0.6 s, so the pause ends somewhere between the two.
  obstacles.DisableTime(*cup);
  EXPECT_FALSE(obstacle->ActiveSelf());
  Frame(0.3f);
  EXPECT_FALSE(obstacle->ActiveSelf());
  Frame(0.3f);
  EXPECT_TRUE(obstacle->ActiveSelf());

  // The obstacle outlives its cup for a moment: it is still there at 0.05 s and gone at 0.05 +
  // 0.06 = 0.11 s. The pointer taken earlier can still be read after that because the object is
  // switched off and kept, not deleted.
  cup->Destroy();
  Frame(0.05f);
  EXPECT_NE(obstacles.ObstacleOf(*cup), nullptr) << "removed after 0.1 s";
  Frame(0.06f);
  EXPECT_EQ(obstacles.ObstacleOf(*cup), nullptr);
  EXPECT_FALSE(obstacle->ActiveSelf()) << "switched off, back to its pool";
}

TEST_F(ActivationScope, ACupDestroyedBeforeItsObstacleIsPlacedGetsNone) {
  auto& model = scope.Resolve<ILevelModel>();
  auto cup =
      scope.Resolve<IBlockModelFactory>().CreateBlock(EBlockType::CUP, {0, 0}, 1, EChipType::NONE, EBombType::NONE);
  model.PutBlock(cup);
  cup->Destroy();
  // One frame of 0.3 s goes past the 0.2 s placing delay, so a placement that was still pending
  // would show up here.
  Frame(0.3f);
  EXPECT_EQ(scope.Resolve<RocketExplosionObstacleController>().ObstacleOf(*cup), nullptr);
}

// Registering reads no content: the registry is filled even for a folder that does not exist, and
// errors come only when an installer is run. The context ends with this function, so an installer
// must keep its own copy of the folder path.
app::InstallerRegistry ActivationInstallers(const std::string& contentDir) {
  app::InstallerRegistry registry;
  app::FeatureContext context;
  context.contentDir = contentDir;
  BoardActivationFeatureInstaller().RegisterSceneInstallers(registry, context);
  return registry;
}

// Runs the installers one by one against an absent folder. Those that read a file must fail with
// their own name and that file's path, and the others must not notice.
TEST(ActivationInstaller, EachNamedInstallerReadsItsOwnFileAndMissingContentNamesIt) {
  const app::InstallerRegistry registry = ActivationInstallers("/nonexistent-content");
  struct Case {
    const char* installer;
    const char* file;  // nullptr: it reads nothing
  };
  for (const Case& c :
       {Case{"CoreBlockDamageInstaller", "/board/damage.json"}, Case{"CoreBlockExplosionInstaller", nullptr},
        Case{"CoreBlockActivationInstaller", "/board/explosions.json"}, Case{"BombDamageBombInstaller", nullptr},
        Case{"CoreBackLightInstaller", "/board/back_light.json"},
        Case{"CoreBlockPriorityInstaller", "/board/priority.json"}}) {
    const app::SceneInstaller* install = registry.Find(c.installer);
    ASSERT_NE(install, nullptr) << c.installer;
    // Each installer gets a new scene and scope, so bindings left by one can neither help nor
    // disturb the next.
    engine::FrameClock clock;
    engine::Scene scene{clock};
    engine::di::Scope scope("CoreLevel");
    if (c.file == nullptr) {
      EXPECT_NO_THROW((*install)(scope, scene.CreateObject("root"))) << c.installer;
      continue;
    }
    // Only std::runtime_error is accepted. An exception of another type passes this handler and
    // fails the test.
    try {
      (*install)(scope, scene.CreateObject("root"));
      ADD_FAILURE() << c.installer << ": no error";
    } catch (const std::runtime_error& e) {
      const std::string text = e.what();
      // Searching backwards from position 0 can match only at the start, so this checks a prefix.
      // For the first case the text must begin with "CoreBlockDamageInstaller" and contain
      // "/nonexistent-content/board/damage.json".
      EXPECT_EQ(text.rfind(c.installer, 0), 0u) << text;
      EXPECT_NE(text.find(std::string("/nonexistent-content") + c.file), std::string::npos) << text;
    }
  }
}

// Nothing but this installer has been run in the scope, so the test resolves just the content
// assets and none of the services that need a board or a loop.
TEST(ActivationInstaller, TheActivationInstallerBindsTheExplosionSettingsAndTheFlightCurves) {
  const app::InstallerRegistry registry = ActivationInstallers(DINER_CONTENT_DIR);
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::di::Scope scope("CoreLevel");
  (*registry.Find("CoreBlockActivationInstaller"))(scope, scene.CreateObject("root"));
  scope.Build();
  EXPECT_FALSE(scope.Resolve<BlockExplosionDatabaseAsset>()._singleExplosions.empty());
  // The count follows the content, so adding or removing an airplane curve changes it.
  EXPECT_EQ(scope.Resolve<LoopAnimationCurveDatabaseAsset>().Airplanes().size(), 6u);
  EXPECT_GT(scope.Resolve<AirplaneSettingsAsset>()._flightSpeed, 0.0f);
  scope.Dispose();
}

}  // namespace
