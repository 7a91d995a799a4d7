// The road of a swipe and of a double tap through the mechanics and the swap chains, over
// stand-ins of the swap movement, the match controller, the activations and the sounds
// that write what they are asked into one journal.
#include "board/activation/swap_chains.h"

#include <gtest/gtest.h>

#include <set>

#include "board/activation/block_activation.h"
#include "board/fakes/swap_fakes.h"
#include "board/goals/level_goals.h"
#include "board/goals/presentation/level_goal_installer.h"
#include "board/input/block_input.h"
#include "board/input/presentation/input_installer.h"
#include "board/input/swipe_mechanics.h"
#include "board/loop/match/block_match.h"
#include "board/loop/movement/block_movement.h"
#include "board/ports/core_audio.h"
#include "engine/di/container.h"

namespace {

using namespace board;
using activation_test::Cell;
using namespace board::testing;

// The swap chains' installer over the stand-ins, a real interaction context and moves.
class SwapScene {
 public:
  // Everything the installers resolve is bound before Build, and the level gets its moves before
  // the journal subscribes, so a journal starts with what the test itself causes. Tests raise
  // events on the fake input, call Step to run the mechanics and Land to finish a movement.
  explicit SwapScene(const std::vector<std::string>& rows, std::int32_t moves = 5)
      : board(rows), movement(board.model, journal), match(journal), single(journal), pair(journal), audio(journal) {
    scope.BindInstance<ILevelModel>(board.model);
    scope.BindInstance<IBlockInputController>(input);
    scope.BindInstance<ISwapMovementController>(movement);
    scope.BindInstance<IBlockMatchController>(match);
    scope.BindInstance<IBlockSingleActivationController>(single);
    scope.BindInstance<IBlockDoubleActivationController>(pair);
    scope.BindInstance<ICoreAudioController>(audio);
    // Binds the fake audio's own announcements object, so sounds announced by the mechanics and
    // chains end up in the journal among the other entries.
    scope.BindInstance<BoardAnnouncements>(audio.announcements);
    scope.Bind<InteractionContext>().As<IInteractionContext>();
    CoreLevelGoalModelInstaller(scope);
    CoreSwapChainsInstaller(scope);
    scope.Build();
    LevelData data;
    data.Moves = moves;
    scope.Resolve<LevelGoalModel>().InitializeLevel(data);
    mechanics = scope.ResolveAll<IMechanic>();
    auto& goals = scope.Resolve<ILevelGoalModel>();
    auto& context = scope.Resolve<IInteractionContext>();
    subs += goals.OnMakeMove.Subscribe([this] { journal.Add("Move"); });
    subs += context.OnActionInput.Subscribe([this](bool a) { journal.Add(a ? "Input true" : "Input false"); });
    subs += context.OnActionData.Subscribe([this](const ActionData& d) {
      journal.Add("Data " + Cell(d.FirstPosition) + "->" + Cell(d.SecondPosition) + (d.OneAction ? " alone" : " pair"));
    });
  }
  ~SwapScene() { scope.Dispose(); }

  // One fixed step of the loop's input mechanics.
  void Step() {
    // Runs the mechanics in the order the scope returned them, with no sorting here.
    for (IMechanic* m : mechanics) m->Execute();
  }
  // True as soon as one mechanic has work waiting. The cast is to a reference, so a mechanic
  // without IStateContextMechanic throws and fails the test instead of being passed over.
  bool Busy() {
    for (IMechanic* m : mechanics)
      if (dynamic_cast<IStateContextMechanic&>(*m).IsWorkContext()) return true;
    return false;
  }
  IInteractionContext& Context() { return scope.Resolve<IInteractionContext>(); }
  ILevelGoalModel& Goals() { return scope.Resolve<ILevelGoalModel>(); }
  // The cell must hold a block, because the result is dereferenced without a check; in "R." the
  // cell (1, 0) may not be asked for.
  IBlockModel& At(Vector2Int p) { return *board.At(p); }

  Journal journal;
  activation_test::TextBoard board;
  FakeBlockInput input;
  FakeSwapMovement movement;
  FakeMatch match;
  FakeSingleActivation single;
  FakeDoubleActivation pair;
  FakeAudio audio;
  engine::di::Scope scope{"CoreLevel"};
  std::vector<IMechanic*> mechanics;
  engine::SubscriptionBag subs;
};

struct SwipeCase {
  const char* name;
  std::vector<std::string> rows;  // one row; the swipe is from (0, 0) to the right
  std::set<Vector2Int> matchAt;   // cells where a match forms (after the swap)
  const char* expected;
  std::int32_t movesLeft;
};

class SwipeRoad : public ::testing::TestWithParam<SwipeCase> {};

// Raising the swipe only queues it; Step starts the swap and Land ends it, which sets off the
// checks that follow a swap. The whole journal is compared, so an extra, missing or reordered call
// fails the case.
TEST_P(SwipeRoad, DecidesByThePair) {
  SwapScene scene(GetParam().rows);
  scene.match.matchAt = GetParam().matchAt;
  scene.input.OnSwipe.Raise(scene.At({0, 0}), {1, 0});
  EXPECT_TRUE(scene.Busy()) << "a queued swipe keeps the board busy";
  scene.Step();
  scene.movement.Land();
  EXPECT_EQ(scene.journal.text, GetParam().expected);
  EXPECT_EQ(scene.Goals().Moves(), GetParam().movesLeft);
  EXPECT_FALSE(scene.Busy());
}

// Each level starts with 5 moves, so 4 left means the swipe counted. In "hs" the pair combines
// before any TrySwap, and the closing Land is just the test's own call. For "RG" with a match on
// (1, 0), both cells are matched and activated, the swiped block's new cell first. Without a match
// the same calls lead to a swap back. In "R." one block exists, so one cell is checked and the way
// back starts at (1, 0). In "wX" the w has moved to (1, 0), and that cell gets no Activate.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SwipeRoad,
    ::testing::Values(
        SwipeCase{"TwoSpecialsCombineBeforeAnyMovement",
                  {"hs"},
                  {},
                  "Sound SWIPE; Interact 0,0 1,0; Move; Input true; Data 0,0->1,0 pair; Land",
                  4},
        SwipeCase{"ARainbowWithAChipCombinesAfterTheMove",
                  {"wR"},
                  {},
                  "Sound SWIPE; TrySwap 0,0 dir 1,0; Land; Interact 1,0 0,0; Move; Data 0,0->1,0 pair; Input true",
                  4},
        SwipeCase{"AMatchCountsAMove",
                  {"RG"},
                  {{1, 0}},
                  "Sound SWIPE; Interact 0,0 1,0; TrySwap 0,0 dir 1,0; Land; Match 1,0; Match 0,0; Activate 1,0; "
                  "Activate 0,0; Move; "
                  "Data 0,0->1,0 pair; Input true",
                  4},
        SwipeCase{"ARocketSwappedWithAChipFiresWithoutAMatch",
                  {"hR"},
                  {},
                  "Sound SWIPE; Interact 0,0 1,0; TrySwap 0,0 dir 1,0; Land; Match 1,0; Match 0,0; Activate 1,0; "
                  "Activate 0,0; Move; Data 0,0->1,0 pair; Input true",
                  4},
        SwipeCase{"NothingSwapsBackWithoutAMove",
                  {"RG"},
                  {},
                  "Sound SWIPE; Interact 0,0 1,0; TrySwap 0,0 dir 1,0; Land; Match 1,0; Match 0,0; Activate 1,0; "
                  "Activate 0,0; "
                  "TrySwap 0,0 dir 1,0 back; Sound WRONG_SWIPE; Input false",
                  5},
        SwipeCase{"AnEmptyCellMovesBackWithoutTheWrongSound",
                  {"R."},
                  {},
                  "Sound SWIPE; TrySwap 0,0 dir 1,0; Land; Match 1,0; Activate 1,0; TrySwap 1,0 dir -1,0 back; "
                  "Input false",
                  5},
        SwipeCase{"ARainbowIsNeverFiredAloneByASwap",
                  {"wX"},
                  {},
                  "Sound SWIPE; Interact 0,0 1,0; TrySwap 0,0 dir 1,0; Land; Match 1,0; Match 0,0; Activate 0,0; "
                  "TrySwap 0,0 dir 1,0 back; Sound WRONG_SWIPE; Input false",
                  5}),
    [](const auto& info) { return std::string(info.param.name); });

// The preparation runs on a finished scene just before the swipe, and each case spoils one
// condition while the others stay good.
struct RefusalCase {
  const char* name;
  void (*prepare)(SwapScene& scene);
};

class SwipeRefused : public ::testing::TestWithParam<RefusalCase> {};

// The empty journal shows that the refusal comes before the swipe sound, not just before the swap.
// A refused swipe also leaves the queue at once, unlike a double tap on a locked cell, which
// waits.
TEST_P(SwipeRefused, IsDroppedSilentlyWithoutAMove) {
  SwapScene scene({"RG"});
  GetParam().prepare(scene);
  scene.input.OnSwipe.Raise(scene.At({0, 0}), {1, 0});
  scene.Step();
  EXPECT_EQ(scene.journal.text, "");
  EXPECT_FALSE(scene.Busy()) << "not retried";
  EXPECT_EQ(scene.Goals().UsedMoves(), 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SwipeRefused,
                         ::testing::Values(RefusalCase{"TheBlocksCellIsLocked",
                                                       [](SwapScene& s) {
                                                         s.Context().SetFrameState({0, 0}, EModelState::Lock, nullptr);
                                                       }},
                                           RefusalCase{"TheTargetCellIsLocked",
                                                       [](SwapScene& s) {
                                                         // The swiped block's own cell is free here, so the
                                                         // mechanic has to look at the target cell as well.
                                                         s.Context().SetFrameState({1, 0}, EModelState::Lock, nullptr);
                                                       }},
                                           RefusalCase{"TheBlockMayNotMoveThere",
                                                       [](SwapScene& s) { s.movement.canSwap = false; }},
                                           RefusalCase{"NoMovesAreLeft",
                                                       [](SwapScene& s) {
                                                         // Starts the level again with Moves left at its
                                                         // default, which replaces the five moves given by
                                                         // the constructor.
                                                         LevelData data;
                                                         s.scope.Resolve<LevelGoalModel>().InitializeLevel(data);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows are listed from the top, so R stands at (0, 1) above B at (0, 0). The queue keeps the block
// and not its cell: the position is read when the step runs, and the swap therefore starts from
// (0, 0). The direction 1,0 in the journal shows that the first swipe was kept.
TEST(SwipeMechanic, CarriesASwipeOutFromTheCellTheBlockFellTo) {
  SwapScene scene({"R.", "BG"});
  IBlockModel& red = scene.At({0, 1});
  scene.input.OnSwipe.Raise(red, {1, 0});
  scene.input.OnSwipe.Raise(red, {0, -1});  // the block's second swipe before the step is ignored
  // B leaves (0, 0) first, so that the red block can take over the cell.
  scene.At({0, 0}).Destroy();
  red.SetPosition({0, 0});
  scene.Step();
  EXPECT_EQ(scene.journal.text, "Sound SWIPE; Interact 0,0 1,0; TrySwap 0,0 dir 1,0");
}

// A lock on the tapped cell delays the tap without spending it. After the cell is freed the
// journal holds one activation, for (0, 0), so the tap on (1, 0) was not stored behind the first.
// Here the move is counted last, after the input and data events, whereas a swipe counts it before
// them.
TEST(DoubleTouchMechanic, WaitsForTheCellThenFiresAndCountsAMove) {
  SwapScene scene({"hR"});
  scene.Context().SetFrameState({0, 0}, EModelState::Lock, nullptr);
  scene.input.OnDoubleTouch.Raise(scene.At({0, 0}));
  scene.input.OnDoubleTouch.Raise(scene.At({1, 0}));  // ignored while one waits
  scene.Step();
  EXPECT_EQ(scene.journal.text, "");
  EXPECT_TRUE(scene.Busy());
  scene.Context().SetFrameState({0, 0}, EModelState::Free, nullptr);
  scene.Step();
  EXPECT_EQ(scene.journal.text, "Activate 0,0; Input true; Data 0,0->0,0 alone; Move");
  EXPECT_FALSE(scene.Busy());
  EXPECT_EQ(scene.Goals().Moves(), 4);
}

// A failed activation is kept or dropped depending on the rest of the board. While (1, 0) is
// locked the tap is tried again at each step and costs no move; with no lock left, one failed try
// removes it.
TEST(DoubleTouchMechanic, ATapThatCannotFireYetWaitsWhileTheBoardWorks) {
  SwapScene scene({"hR"});
  scene.single.refuse = true;
  scene.Context().SetFrameState({1, 0}, EModelState::Lock, nullptr);  // the board is still at work
  scene.input.OnDoubleTouch.Raise(scene.At({0, 0}));
  scene.Step();
  scene.Step();
  EXPECT_TRUE(scene.Busy()) << "kept in the queue";
  EXPECT_EQ(scene.Goals().UsedMoves(), 0);
  scene.single.refuse = false;
  // Drops whatever the refused tries wrote, so that the comparison below covers the successful
  // step alone.
  scene.journal.text.clear();
  scene.Step();
  EXPECT_EQ(scene.journal.text, "Activate 0,0; Input true; Data 0,0->0,0 alone; Move");
  EXPECT_FALSE(scene.Busy());
  // Once nothing on the board runs, a tap that still cannot fire never will.
  scene.single.refuse = true;
  scene.Context().SetFrameState({1, 0}, EModelState::Free, nullptr);
  scene.input.OnDoubleTouch.Raise(scene.At({0, 0}));
  scene.Step();
  EXPECT_FALSE(scene.Busy());
  // The one used move belongs to the tap that fired earlier; the dropped one adds nothing.
  EXPECT_EQ(scene.Goals().UsedMoves(), 1);
}

// No cell is locked here, so a tap that fails has nothing to wait for. The rocket is destroyed
// between the tap and the step, so the mechanic must notice that its queued block is gone and
// empty the queue; otherwise Busy would stay true and later taps would be ignored.
TEST(DoubleTouchMechanic, ATapWhoseBlockIsGoneOrCannotFireIsDropped) {
  SwapScene scene({"hR"});
  scene.input.OnDoubleTouch.Raise(scene.At({1, 0}));  // a chip: it cannot fire
  scene.Step();
  EXPECT_FALSE(scene.Busy());
  IBlockModel& rocket = scene.At({0, 0});
  scene.input.OnDoubleTouch.Raise(rocket);
  rocket.Destroy();
  scene.Step();
  EXPECT_FALSE(scene.Busy()) << "the board is not kept busy for good";
  EXPECT_EQ(scene.Goals().UsedMoves(), 0);
  scene.input.OnDoubleTouch.Raise(scene.At({1, 0}));
  EXPECT_TRUE(scene.Busy()) << "the next tap is taken";
}

}  // namespace

namespace {

// Both mechanics report the same OrderExecute, so that value cannot put one before the other and
// the order of binding has to. Swapping the bindings in the installer would change which gesture
// is handled first within a step.
TEST(SwapChainsInstaller, BindsTheDoubleTapBeforeTheSwipesInTheSameTurnOfTheStep) {
  SwapScene scene({"RG"});
  // Stops the test on a wrong count, since the lines below index both elements.
  ASSERT_EQ(scene.mechanics.size(), 2u);
  EXPECT_NE(dynamic_cast<DoubleTouchMechanic*>(scene.mechanics[0]), nullptr);
  EXPECT_NE(dynamic_cast<SwipeMechanic*>(scene.mechanics[1]), nullptr);
  for (IMechanic* m : scene.mechanics) EXPECT_EQ(m->OrderExecute(), OrderExecuteMechanic::OnInputHandler);
}

}  // namespace
