// The airplane and rainbow bindings of a level scene, on the board, the move engine and the
// activation bindings, with stand-ins for the presentation and the other activations.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/activation/activation_test_support.h"
#include "board/activation/block_activation.h"
#include "board/activation/presentation/board_activation_installer.h"
#include "board/activation/rainbow/rainbow_effect.h"
#include "board/core_board_installers.h"
#include "board/fakes/airplane_rainbow_fakes.h"
#include "board/fakes/animation_fakes.h"
#include "board/fakes/board_view_fakes.h"
#include "board/loop/match/block_match.h"
#include "board/model/board_model_installer.h"
#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/di/container.h"

namespace {

using namespace activation_test;
using namespace board::testing;

// Composes a level scope from the core installers plus fakes, then checks what the airplane and
// rainbow installer puts into it. SetUp binds everything, builds the scope and only then resolves
// the model to lay out an empty 5 by 5 board. The test first reads the behaviour tables, then adds
// a box and an airplane and drives time itself through FixedStep until the airplane controller and
// the cell locks are idle. The single activation here refuses every block, so the airplane is
// fired straight through its own controller.
struct NoActivation : IBlockSingleActivationController {
  bool CanActivate(const IBlockModel&) const override { return false; }
  bool TryActivate(IBlockModel&) override { return false; }
};

// The match controller is the engine's own; its merges never run here (no chips).
struct NoMerge : IBlockMergeAnimator {
  // The completion callback is dropped, so a merge that did start would never report its end.
  void AnimateMerge(engine::Vec3, const std::vector<IBlockModel*>&, bool, std::function<void()>) override {}
};

class AirplaneRainbowScope : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance<engine::IRandomSource>(unseeded);
    scope.BindInstance(scene);
    // One fake view stands behind both view interfaces and supplies the progress object, so all
    // three bindings share the same state.
    scope.BindInstance<ILevelViewController>(view);
    scope.BindInstance<ILevelViewTransform>(view);
    scope.BindInstance<IBlockViewProgress>(view.Progress());
    scope.BindInstance<IBlockTwoMergeAnimator>(merge);
    scope.BindInstance<IBlockSingleActivationController>(activation);
    scope.BindInstance<IBlockMergeAnimator>(merges);
    scope.BindInstance<ICoreAudioController>(audio);
    scope.BindInstance<IVisualEffectsAttacher>(attacher);
    scope.BindInstance<app::IFiberManager>(fibers);
    // One timer object is reached two ways: services ask for the event interface, while FixedStep
    // finds it among the order-sorted listeners. Without the second interface no timer would
    // advance in this test.
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    board_test::CoreBoardLoopInstaller(scope);
    // The damage door and the explosion shapes; the single activation is the stand-in above.
    const std::string content = DINER_CONTENT_DIR;
    CoreBlockDamageInstaller(scope, LoadBlockDamageControllerConfig(content + "/board/damage.json").Value());
    CoreBlockExplosionInstaller(scope);
    scope.BindInstance(std::make_unique<BlockExplosionDatabaseAsset>(BlockActivationContent(content).explosions));
    board_test::AirplaneRainbowInstallers(scope, content);
    // Bindings come before this call and resolving comes after it.
    scope.Build();
    audio.Hear(scope.Resolve<BoardAnnouncements>());
    LevelData data;
    for (std::int32_t x = 0; x < 5; ++x)
      for (std::int32_t y = 0; y < 5; ++y) data.Frame.push_back({x, y});
    scope.Resolve<LevelModel>().InitializeLevel(data);
  }
  void TearDown() override { scope.Dispose(); }

  // One fixed step of the scene's order-sorted listeners.
  void FixedStep() {
    // Resolved anew at each step, then sorted by Order(), lowest first. The sort is stable, so
    // listeners of equal order keep the order in which the scope returned them.
    auto listeners = scope.ResolveAll<app::IOrderUpdatable>();
    std::stable_sort(listeners.begin(), listeners.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    for (auto* listener : listeners) listener->CustomFixedUpdate(kStep);
  }

  // Declaration order matters from here on: random takes time in its constructor and scene takes
  // clock, so each must follow what it uses.
  board_test::FixedTime time;
  app::SeedRandom random{time};
  engine::SharedRandom unseeded{5};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  FakeLevelView view;
  FakeTwoMerge merge;
  NoActivation activation;
  NoMerge merges;
  animation_testing::FakeAudio audio;
  animation_testing::FakeAttacher attacher;
  animation_testing::FakeFibers fibers;
  // Declared last so that it is destroyed first, while the fakes bound into it still exist.
  engine::di::Scope scope{"CoreLevel"};
};

TEST_F(AirplaneRainbowScope, BindsEveryBehaviourUnderItsPairAndFliesAnAirplaneToTheBox) {
  std::vector<DoubleActivationKey> keys;
  for (auto* behaviour : scope.ResolveAll<IBlockDoubleActivationBehaviour>())
    for (const auto& key : behaviour->TargetBlocks()) keys.push_back(key);
  using T = EBlockType;
  using K = EBombType;
  // A count of exactly 1 catches both a pair that was not bound and a pair claimed by two
  // behaviours.
  for (const DoubleActivationKey key : {DoubleActivationKey{T::RAINBOW, K::NONE, T::CHIP, K::NONE},
                                        DoubleActivationKey{T::RAINBOW, K::NONE, T::MARK, K::NONE},
                                        DoubleActivationKey{T::RAINBOW, K::NONE, T::BOMB, K::NONE},
                                        DoubleActivationKey{T::RAINBOW, K::NONE, T::BOMB, K::AIRPLANE},
                                        DoubleActivationKey{T::BOMB, K::AIRPLANE, T::BOMB, K::NONE},
                                        DoubleActivationKey{T::BOMB, K::AIRPLANE, T::BOMB, K::AIRPLANE}})
    EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1);
  const auto singles = scope.ResolveAll<IBlockSingleActivationBehaviour>();
  EXPECT_TRUE(
      std::any_of(singles.begin(), singles.end(), [](auto* b) { return b->TargetBlock() == EBlockType::RAINBOW; }));

  auto& model = scope.Resolve<ILevelModel>();
  auto& factory = scope.Resolve<IBlockModelFactory>();
  // The box starts with 2 health in the corner opposite the airplane, out of reach of the
  // explosion at take-off. The 1 health expected at the end is therefore the work of the landing
  // alone.
  model.PutBlock(factory.CreateBlock(EBlockType::BOX, {4, 4}, 2, EChipType::NONE, EBombType::NONE));
  model.PutBlock(factory.CreateBlock(EBlockType::BOMB, {0, 0}, 1, EChipType::NONE, EBombType::AIRPLANE));
  scope.Resolve<IBlockAirplaneActivationController>().Activate(*model.GetBlock({0, 0}));
  // The airplane and the cell locks; the match mechanic waits for a level start we do not run.
  const auto& airplanes =
      dynamic_cast<const IStateContextMechanic&>(scope.Resolve<IBlockAirplaneActivationController>());
  const auto& context = scope.Resolve<IInteractionContext>();
  const auto working = [&] { return airplanes.IsWorkContext() || !context.LockedFrames().empty(); };
  int steps = 0;
  // The limit is 500 steps of 0.02, or 10 seconds of fixed time. A flight that never ends leaves
  // working() true and fails the check below instead of hanging the test.
  while (working() && steps < 500) {
    FixedStep();
    ++steps;
  }
  EXPECT_FALSE(working());
  EXPECT_EQ(model.GetBlock({4, 4})->TotalHealth(), 1);
}

}  // namespace
