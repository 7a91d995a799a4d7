// The board's touch input through the real pointer and camera: touches, drags and taps
// that swipe, double taps, what may be selected, the switch, and the delayed highlight.
#include <gtest/gtest.h>

#include "board/input/block_input_controller.h"
#include "board/input/block_selection_controller.h"
#include "board/input/input_scene.h"
#include "board/input/presentation/block_selection_highlight_view.h"
#include "engine/ui/key_codes.h"

namespace {

using namespace input_test;

// y = 2: R G B R
// y = 1: G h X B    h a horizontal rocket (selectable, double touch), X a box (neither)
// y = 0: R B G .
const std::vector<std::string> kBoard = {"RGBR", "GhXB", "RBG."};

// Gives a block's cell as "x,y" and "-" for null, so an event raised without a block still leaves
// a readable entry in the log, such as "Touch -".
std::string Name(const IBlockModel* block) { return block ? Cell(block->Position()) : "-"; }

// What the input controller raised, in order.
struct InputLog {
  // The handlers capture this, so the log has to stay at the address where it was built for as
  // long as it is subscribed. Events raised before it is built are not recorded.
  explicit InputLog(IBlockInputController& input) {
    subs += input.OnTouchView.Subscribe([this](IBlockModel* b) { Add("TouchView " + Name(b)); });
    subs += input.OnTouch.Subscribe([this](IBlockModel* b) { Add("Touch " + Name(b)); });
    subs +=
        input.OnSwipe.Subscribe([this](IBlockModel& b, Vector2Int d) { Add("Swipe " + Name(&b) + " dir " + Cell(d)); });
    subs += input.OnDoubleTouch.Subscribe([this](IBlockModel& b) { Add("DoubleTouch " + Name(&b)); });
    subs += input.OnSpacePressed.Subscribe([this] { Add("Space"); });
  }
  // Entries are joined with "; " and the first gets no separator, so the text can be compared with
  // one literal that fixes both the events and their order.
  void Add(const std::string& line) { text += (text.empty() ? "" : "; ") + line; }
  // Returns the text and leaves it empty, so the next check sees just the events raised after this
  // call.
  std::string Take() { return std::exchange(text, {}); }
  std::string text;
  engine::SubscriptionBag subs;
};

struct Gesture {
  enum Op { Press, Move, Release, Tap } op;
  Vector2Int cell;
};

struct TouchCase {
  // Becomes part of the gtest test name, so it must be unique in the suite and made of letters and
  // digits, without spaces or dashes.
  const char* name;
  std::vector<std::vector<Gesture>> frames;  // the gestures of each frame
  const char* expected;
};

class BlockInput : public ::testing::TestWithParam<TouchCase> {};

TEST_P(BlockInput, RaisesTheEventsOfTheGesture) {
  InputScene scene(kBoard);
  scene.input->SetEnabled(true);
  InputLog log(*scene.input);
  for (const auto& frame : GetParam().frames) {
    // The gestures of one inner list are all sent before the single Frame below. Moving a gesture
    // to its own list therefore puts it in a later frame.
    for (const Gesture& g : frame) {
      switch (g.op) {
        case Gesture::Press: scene.Press(g.cell); break;
        case Gesture::Move: scene.Move(g.cell); break;
        case Gesture::Release: scene.Release(g.cell); break;
        case Gesture::Tap: scene.Tap(g.cell); break;
      }
    }
    scene.Frame();
  }
  // The whole log is compared, so an extra event fails the case just like a missing one.
  EXPECT_EQ(log.text, GetParam().expected);
}

using G = Gesture;
// A swipe's direction is the target minus the selected cell: from 1,2 to 0,2 gives -1,0. A closing
// press on a neighbour tells whether the selection survived: it swipes after the second tap on a
// chip, but is a fresh touch after the rocket's double touch or a deselecting tap. The tap on the
// box at 2,1 names it in TouchView but gives null in Touch, as a box cannot be selected.
INSTANTIATE_TEST_SUITE_P(
    Gestures, BlockInput,
    ::testing::Values(
        TouchCase{"DragOntoANeighbourSwipes",
                  {{{G::Press, {0, 0}}}, {{G::Move, {1, 0}}}},
                  "TouchView 0,0; Touch 0,0; Swipe 0,0 dir 1,0"},
        TouchCase{"PressingANeighbourOfTheSelectedBlockSwipesWithoutTouchingIt",
                  {{{G::Press, {0, 0}}}, {{G::Release, {0, 0}}}, {{G::Press, {0, 1}}}},
                  "TouchView 0,0; Touch 0,0; Swipe 0,0 dir 0,1"},
        TouchCase{"QuickTapsSwipeAsWell",
                  {{{G::Tap, {1, 2}}}, {{G::Tap, {0, 2}}}},
                  "TouchView 1,2; Touch 1,2; Swipe 1,2 dir -1,0"},
        TouchCase{"ADiagonalWaitsForANeighbour",
                  {{{G::Press, {0, 0}}}, {{G::Move, {1, 1}}}, {{G::Move, {1, 0}}}},
                  "TouchView 0,0; Touch 0,0; Swipe 0,0 dir 1,0"},
        TouchCase{"ASecondTapOnASelectedSpecialIsADoubleTouchAndDeselects",
                  {{{G::Tap, {1, 1}}}, {{G::Tap, {1, 1}}}, {{G::Press, {1, 2}}}},
                  "TouchView 1,1; Touch 1,1; TouchView 1,1; Touch 1,1; DoubleTouch 1,1; TouchView 1,2; Touch 1,2"},
        TouchCase{"ASecondTapOnASelectedChipTouchesItAgain",
                  {{{G::Tap, {0, 0}}}, {{G::Tap, {0, 0}}}, {{G::Press, {1, 0}}}},
                  "TouchView 0,0; Touch 0,0; TouchView 0,0; Touch 0,0; Swipe 0,0 dir 1,0"},
        TouchCase{
            "AnEmptyCellACellOffTheBoardOrABoxDeselect",
            {{{G::Tap, {0, 0}}}, {{G::Tap, {3, 0}}}, {{G::Tap, {2, 1}}}, {{G::Tap, {7, 7}}}, {{G::Press, {1, 0}}}},
            "TouchView 0,0; Touch 0,0; TouchView -; Touch -; TouchView 2,1; Touch -; TouchView -; Touch -; "
            "TouchView 1,0; Touch 1,0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockInputSwitch, OffRaisesNothingButTheSpaceKeyAndForgetsTheSelection) {
  InputScene scene(kBoard);
  InputLog log(*scene.input);
  scene.Tap({0, 0});
  scene.Key(engine::keys::Space);
  scene.Frame();
  // The tap and the key went into the same frame and only the key came through, so the switch
  // holds back touches without stopping the keyboard.
  EXPECT_EQ(log.Take(), "Space") << "input starts switched off";

  scene.input->SetEnabled(true);
  scene.Tap({0, 0});
  scene.Frame();
  // Proves there is a selection to forget. Without this, the null check after the switch could
  // pass for the wrong reason.
  ASSERT_EQ(static_cast<BlockInputController*>(scene.input)->Current(), scene.board.At({0, 0}));
  // Drops the events of the first touch, so the last check covers only the switching and the new
  // press.
  log.Take();
  scene.input->SetEnabled(false);
  scene.input->SetEnabled(true);
  EXPECT_EQ(static_cast<BlockInputController*>(scene.input)->Current(), nullptr);
  scene.Press({1, 0});
  scene.Frame();
  EXPECT_EQ(log.Take(), "Touch -; Touch -; TouchView 1,0; Touch 1,0") << "the neighbour is a new touch, no swipe";
}

TEST(BlockInputSwitch, ADestroyedSelectionIsForgotten) {
  InputScene scene(kBoard);
  scene.input->SetEnabled(true);
  InputLog log(*scene.input);
  scene.Tap({0, 0});
  scene.Frame();
  scene.board.At({0, 0})->Destroy();
  // 1,0 is next to the destroyed block's cell, so a selection that was still kept would turn this
  // press into a swipe with dir 1,0. The log also shows that the destruction itself raises no
  // "Touch -".
  scene.Press({1, 0});
  scene.Frame();
  EXPECT_EQ(log.text, "TouchView 0,0; Touch 0,0; TouchView 1,0; Touch 1,0");
}

// ---- the highlight ----

struct Highlight {
  // Resolves the interfaces and casts them to the concrete classes to reach Highlighted() and
  // Highlight(). static_cast checks nothing at run time, so the scope's bindings must stay these
  // classes. The references belong to the scene, which must outlive this struct.
  explicit Highlight(InputScene& scene)
      : selection(static_cast<BlockSelectionController&>(scene.scope.Resolve<IBlockSelectionController>())),
        view(static_cast<BlockSelectionHighlightView&>(scene.scope.Resolve<IBlockSelectionHighlight>())) {}
  // A highlight object that does not exist counts as hidden, the same as an inactive one.
  bool Shown() const { return view.Highlight() && view.Highlight()->ActiveSelf(); }
  BlockSelectionController& selection;
  BlockSelectionHighlightView& view;
};

TEST(BlockSelection, ShowsOnTheTouchedBlockAfterTheDelay) {
  InputScene scene(kBoard);
  scene.input->SetEnabled(true);
  Highlight highlight(scene);
  // The effect is made once, before any touch, and stays hidden until it is needed.
  ASSERT_EQ(scene.effects->made, std::vector<EVisualEffectType>{EVisualEffectType::BLOCK_SELECTION});
  EXPECT_FALSE(highlight.Shown());
  scene.Press({1, 2});
  scene.Frame();
  scene.Release({1, 2});
  scene.Frame();
  // The block views' delay, not one of the input's own.
  const float delay = scene.scope.Resolve<BlockViewDatabaseAsset>().DelaySelectBlockTime();
  ASSERT_FLOAT_EQ(delay, 0.5f);
  // 0.5 / 0.02 is 25 frames, less 2 gives 23. With the press and release frames above, 25 frames
  // have run and the highlight must still be hidden; two more must bring it up.
  scene.Frames(static_cast<int>(delay / 0.02f) - 2);
  EXPECT_FALSE(highlight.Shown()) << "not before the delay";
  scene.Frames(2);
  ASSERT_TRUE(highlight.Shown());
  EXPECT_EQ(highlight.selection.Highlighted(), scene.board.At({1, 2}));
  EXPECT_EQ(highlight.view.Highlight()->WorldPosition().x, 1.0f);
  EXPECT_EQ(highlight.view.Highlight()->WorldPosition().y, 2.0f);
}

TEST(BlockSelection, ASwipeWithinTheDelayNeverShowsIt) {
  InputScene scene(kBoard);
  scene.input->SetEnabled(true);
  Highlight highlight(scene);
  scene.Press({0, 0});
  scene.Frame();
  scene.Move({1, 0});
  scene.Frame();
  // 30 frames of 0.02 s are 0.6 s, past the 0.5 s delay, so a highlight that was still pending
  // would have appeared by now.
  scene.Frames(30);
  EXPECT_FALSE(highlight.Shown());
  EXPECT_EQ(highlight.selection.Highlighted(), nullptr);
}

struct EndCase {
  const char* name;
  // A plain function pointer, so the lambdas of the cases cannot capture and get the scene as
  // their argument.
  void (*end)(InputScene& scene);
};

class BlockSelectionEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(BlockSelectionEnds, HidesTheHighlightAndTheInputForgetsTheBlock) {
  InputScene scene(kBoard);
  scene.input->SetEnabled(true);
  Highlight highlight(scene);
  scene.Tap({2, 0});
  scene.Frames(30);
  ASSERT_TRUE(highlight.Shown());
  // No frame follows this call, so destroying, moving or swapping the block must hide the
  // highlight and clear the input's selection at once. Only the swipe case runs frames, inside its
  // own lambda.
  GetParam().end(scene);
  EXPECT_FALSE(highlight.Shown());
  EXPECT_EQ(highlight.selection.Highlighted(), nullptr);
  EXPECT_EQ(static_cast<BlockInputController*>(scene.input)->Current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ends, BlockSelectionEnds,
                         ::testing::Values(EndCase{"Destroyed",
                                                   [](InputScene& s) {
                                                     s.board.At({2, 0})->Destroy();
                                                   }},
                                           EndCase{"Moved",
                                                   [](InputScene& s) {
                                                     // 3,0 is the empty cell of the bottom row, so the
                                                     // block moves without meeting another one.
                                                     s.board.At({2, 0})->SetPosition({3, 0});
                                                   }},
                                           EndCase{"Swapped",
                                                   [](InputScene& s) {
                                                     s.board.model.SwapBlocks(*s.board.At({2, 0}), *s.board.At({1, 0}));
                                                   }},
                                           EndCase{"Swiped",
                                                   [](InputScene& s) {
                                                     // The block is already selected by the tap, so this
                                                     // press touches it again and the drag to 2,1, the
                                                     // cell above, starts from it.
                                                     s.Press({2, 0});
                                                     s.Frame();
                                                     s.Move({2, 1});
                                                     s.Frame();
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlockSelection, ATouchedBlockGoneBeforeTheDelayIsNeverHighlighted) {
  InputScene scene(kBoard);
  scene.input->SetEnabled(true);
  Highlight highlight(scene);
  scene.Tap({2, 0});
  scene.Frame();
  // The block still exists but has left the touched cell after one frame, while the highlight is
  // pending. The wait has to be dropped, not only a highlight that is already shown.
  scene.board.At({2, 0})->SetPosition({3, 0});
  scene.Frames(30);
  EXPECT_FALSE(highlight.Shown());
}

}  // namespace
