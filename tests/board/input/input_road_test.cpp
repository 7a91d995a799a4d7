// The main road of a move from the finger to the board: a drag on the window goes through
// the camera, the touch input, the mechanic loop's swipe mechanic and the swap chains, and
// the settled board reports that the player acted.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/fakes/swap_fakes.h"
#include "board/goals/level_goals.h"
#include "board/input/presentation/input_installer.h"
#include "board/input/input_scene.h"
#include "board/loop/engine_test_support.h"
#include "board/loop/loop_installer.h"
#include "board/loop/mechanic_controller.h"

namespace {

using namespace input_test;
using namespace board::testing;

struct Road {
  Road()
      : scene({"RGB", "GBR"}, 540, 960, [this](engine::di::Scope& s) {
          // The scene's board is made first of its members.
          movement = std::make_unique<FakeSwapMovement>(scene.board.model, journal);
          s.BindInstance<IBlockStateDamageController>(holds);
          s.BindInstance<ISwapMovementController>(*movement);
          s.BindInstance<IBlockMatchController>(*match);
          s.BindInstance<IBlockSingleActivationController>(*single);
          s.BindInstance<IBlockDoubleActivationController>(*pair);
          s.BindInstance<ICoreAudioController>(*audio);
          CoreMechanicLoopInstaller(s);
          CoreSwapChainsInstaller(s);
        }) {
    LevelData data;
    data.Moves = 10;
    scene.scope.Resolve<LevelGoalModel>().InitializeLevel(data);
    scene.scope.Resolve<IStateMechanicController>().SetStateMechanicController(true, false);
    scene.input->SetEnabled(true);
    audio->Hear(scene.scope.Resolve<BoardAnnouncements>());
    for (auto* u : scene.scope.ResolveAll<app::IOrderUpdatable>()) fixed.push_back(u);
    std::stable_sort(fixed.begin(), fixed.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    auto& context = scene.scope.Resolve<IInteractionContext>();
    movement->locks = &context;
    subs += context.OnFreeMechanics.Subscribe([this](bool acted) { journal.Add(acted ? "Settled acted" : "Settled"); });
    subs += scene.scope.Resolve<ILevelGoalModel>().OnMakeMove.Subscribe([this] { journal.Add("Move"); });
    subs += context.OnActionInput.Subscribe([this](bool a) { journal.Add(a ? "Input true" : "Input false"); });
  }
  void FixedStep() {
    for (auto* u : fixed) u->CustomFixedUpdate(0.02f);
  }

  Journal journal;
  engine_test::FakeDamageHold holds;
  // Made before the scene, which binds them.
  std::unique_ptr<FakeSwapMovement> movement;
  std::unique_ptr<FakeMatch> match = std::make_unique<FakeMatch>(journal);
  std::unique_ptr<FakeSingleActivation> single = std::make_unique<FakeSingleActivation>(journal);
  std::unique_ptr<FakeDoubleActivation> pair = std::make_unique<FakeDoubleActivation>(journal);
  std::unique_ptr<FakeAudio> audio = std::make_unique<FakeAudio>(journal);
  InputScene scene;
  std::vector<app::IOrderUpdatable*> fixed;
  engine::SubscriptionBag subs;
};

TEST(InputRoad, ADragBecomesACountedMoveInTheNextFixedStep) {
  Road road;
  road.match->matchAt = {{1, 1}};
  road.scene.Press({0, 1});
  road.scene.Frame();
  road.scene.Move({1, 1});
  road.scene.Frame();
  EXPECT_EQ(road.journal.text, "") << "input waits for the fixed step";
  road.FixedStep();
  road.movement->Land();
  EXPECT_EQ(road.journal.text,
            "Sound SWIPE; Interact 0,1 1,1; TrySwap 0,1 dir 1,0; Land; Match 1,1; Match 0,1; Activate 1,1; "
            "Activate 0,1; Move; Input true");
  road.journal.text.clear();
  road.FixedStep();  // the match mechanic tries the landed blocks again
  road.FixedStep();
  EXPECT_EQ(road.journal.text, "Match 1,1; Match 0,1; Settled acted");
  EXPECT_EQ(road.scene.scope.Resolve<ILevelGoalModel>().Moves(), 9);
}

}  // namespace
