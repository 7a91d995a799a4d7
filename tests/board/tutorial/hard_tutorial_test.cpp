// The scripted tutorial on a small real board: the step executors, the chain and its
// waits, completion and clean-up, and the eight scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/outcome_fakes.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/block_model.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/tutorial/hard_tutorial_builders.h"
#include "board/tutorial/hard_tutorial_controller.h"
#include "board/tutorial/hard_tutorial_executors.h"
#include "board/tutorial/hard_tutorial_fakes.h"
#include "engine/app/application.h"

namespace board {
namespace {

using testing::HardTutorialRows;
using Type = EHardTutorialStepExecutorType;

// Tests tutorial step executors, the controller that chains them and the eight script builders
// against a real level model, with fakes for tools, pointer, hand, texts, goals and victory.
// Instant steps go through Run, which advances the routine once and expects it to be over; waits
// are advanced by hand with MoveNext between changes to a fake. Chain tests add a row, call
// TryStartTutorial, then alternate fake input with Frames, which steps the application that drives
// the controller's routine. The fakes are shared by the executors and the test, so a value set on
// one, such as the current tool or the pointer, stays until the test resets it.
constexpr EBlockState kInput =
    EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED | EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT;

// Sets just the positions and leaves the other fields at their defaults. An empty list still gives
// a data object, which is not the same input as nullptr: some steps treat the two alike, others do
// not.
std::shared_ptr<HardTutorialStepExecutorData> Cells(std::vector<Vector2Int> cells) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  data->Positions = std::move(cells);
  return data;
}

// A 10 by 10 board of red chips with every input flag, the real executors over stand-ins,
// the real controller on a frame-driven routine runner.
class HardTutorialTest : public ::testing::Test {
 protected:
  // The frame must list its 100 cells before the level is initialized, and the blocks go in after
  // that. The allowed-tools step is initialized here too, before any test asks which tools can be
  // selected.
  HardTutorialTest() {
    LevelData data;
    for (std::int32_t x = 0; x < 10; ++x)
      for (std::int32_t y = 0; y < 10; ++y) data.Frame.push_back({x, y});
    level.InitializeLevel(data);
    for (std::int32_t x = 0; x < 10; ++x)
      for (std::int32_t y = 0; y < 10; ++y) Put({x, y}, kInput);
    allowedTools.Initialize();
  }
  // The controller finds executors through the storage built from this list, so a new executor has
  // to be added here as well as declared below. The call comes from the storage's own initializer,
  // which is why the executors are declared ahead of it.
  std::vector<IHardTutorialStepExecutor*> AllExecutors() {
    return {&disableAll, &allowSwap,  &allowDoubleTap, &enableAll,     &toolCells,      &allowedTools,
            &freeTools,  &autoTips,   &blockTip,       &outlineBlocks, &outlineElement, &removeOutline,
            &setText,    &removeText, &showHand,       &removeHand,    &toolSelected,   &toolUsed,
            &touchDown,  &toolTouch,  &uiElements,     &blockAction};
  }
  // This body runs before any member is destroyed, so both Dispose calls still find the fakes and
  // the level alive.
  ~HardTutorialTest() override {
    controller.Dispose();
    toolTouch.Dispose();
  }

  // Putting a block on an occupied cell replaces the one there. The returned reference relies on
  // the level to keep the block, because the local pointer ends with this call.
  IBlockModel& Put(Vector2Int cell, EBlockState state) {
    auto block = std::make_shared<BlockModel>(EBlockType::CHIP, state, EChipType::RED, cell, EBombType::NONE, 1);
    level.PutBlock(block);
    return *block;
  }
  // Dereferences without a check, so use it just for cells known to hold a block; an emptied cell
  // gives a null pointer.
  IBlockModel& At(Vector2Int cell) { return *level.GetBlockOrDefault(cell); }
  // Every call passes the same model, so what one step records, such as the blocks whose input was
  // taken, is there for the next step. Waits do not belong here, since they may need more than one
  // advance.
  void Run(IHardTutorialStepExecutor& executor, std::shared_ptr<HardTutorialStepExecutorData> data = nullptr) {
    auto routine = executor.Execute(model, std::move(data));
    EXPECT_FALSE(routine.MoveNext()) << "an instant step finishes in its first advance";
  }
  void Frames(int n) { app.Step(n); }

  // Members are built in declaration order and destroyed in reverse. The fiber manager takes its
  // scene from the application, and later members hold references to earlier ones, so moving a
  // line can break construction.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fiberManager{app.GetScene()};
  app::FibersController fibers{fiberManager};
  LevelModel level;
  // Used by tests that run steps directly. The controller below is not given this object, so its
  // lists say nothing about a chain the controller runs.
  HardTutorialModel model{"QZ_1"};
  // Stands for the board's activity: tests set RunContext for a busy board and Not for a quiet
  // one. The automatic-tips step and the block-action wait both read this same object.
  InteractionContext context;
  StateMechanicController loop;
  testing::FakeLevelGoalModel goals;
  testing::FakeVictoryController victory;
  testing::FakeLevelView view;
  testing::HardTutorialTools tools;
  testing::HardTutorialTipAnalyzer analyzer;
  testing::HardTutorialTipVisuals tips;
  testing::HardTutorialPointer pointer;
  testing::HardTutorialToolTouches toolInput;
  testing::HardTutorialDarkening darkening;
  testing::HardTutorialPanelOutline panelOutline;
  testing::HardTutorialHand hand;
  testing::HardTutorialTexts text;
  testing::HardTutorialGoalPanel goalPanel;
  // The show and remove steps share one wrapper, so a remove step can tell whether a show step
  // ever created the view. TryGet returns null until then.
  HardTutorialLazy<IHardTutorialText> lazyText{[this]() -> IHardTutorialText& { return text; }};
  HardTutorialLazy<IHardTutorialHandView> lazyHand{[this]() -> IHardTutorialHandView& { return hand; }};

  DisableAllBlockInputExecutor disableAll{level};
  AllowBlockSwapExecutor allowSwap{level};
  AllowBlockDoubleTapExecutor allowDoubleTap{level};
  // Takes no level: it works from the blocks recorded in the model, which is why it gives back
  // input that was taken and nothing else.
  EnableAllBlockInputExecutor enableAll;
  AllowToolUsageOverBlocks toolCells;
  SetAllowedToolsToSelectExecutor allowedTools{tools};
  SetFreeToolsExecutor freeTools{tools};
  SetAutomaticTipsEnabledExecutor autoTips{&analyzer, &tips, tools, context};
  SetBlockTipExecutor blockTip{level, &tips};
  OutlineBlocksExecutor outlineBlocks{darkening};
  OutlineUIElementExecutor outlineElement{panelOutline, goalPanel, goals, tools};
  RemoveHightlightExecutor removeOutline{darkening, panelOutline};
  SetHelpingTextExecutor setText{lazyText};
  RemoveHelpingTextExecutor removeText{lazyText};
  ShowHandExecutor showHand{view, lazyHand};
  RemoveHandExecutor removeHand{lazyHand};
  WaitUntilToolSelectedExecutor toolSelected{tools};
  WaitUntilToolUsedExecutor toolUsed{tools};
  WaitUntilTouchDownExecutor touchDown{pointer};
  WaitUntilToolTouchExecutor toolTouch{toolInput};
  SetUIElementsEnabledExecutor uiElements;
  WaitUntilBlockActionExecutor blockAction{goals, context, loop, level, &analyzer};
  // Must follow the executors and precede the controller, which holds on to it for its lookups.
  HardTutorialStepExecutorsStorage storage{AllExecutors()};
  HardTutorialRows rows;
  testing::HardTutorialSavedState saved;
  HardTutorialLevelNameParser parser;
  HardTutorialBuildingHelper helper;
  TutorialBuilder_QZ_1 qz1{helper, rows};
  TutorialBuilder_QZ_2 qz2{helper, rows};
  TutorialBuilder_QZ_3 qz3{helper, rows};
  TutorialBuilder_QZ_4 qz4{helper, rows};
  TutorialBuilder_QZ_5 qz5{helper, rows};
  // These last three builders take no rows, so unlike the first five their chains do not depend on
  // which segments a row lists.
  TutorialBuilder_QZ_9 qz9{helper};
  TutorialBuilder_QZ_25 qz25{helper};
  TutorialBuilder_QZ_33 qz33{helper};
  HardTutorialBuilderStorage builders{{&qz1, &qz2, &qz3, &qz4, &qz5, &qz9, &qz25, &qz33}};
  // Declared last, so it is built after everything it refers to and destroyed before it.
  HardTutorialController controller{fibers,   storage, DefaultHardTutorialProgressActions(), saved, rows, parser,
                                    builders, victory};
};

// ---- block input ----

TEST_F(HardTutorialTest, TakingInputRecordsOnlyTheFlagsABlockHadAndGivesBackOnlyThose) {
  // Replaces the fixture's fully enabled block at this cell. It can be selected but not swapped,
  // which is why the swap list below has 99 entries and the selection list 100.
  IBlockModel& plain = Put({1, 1}, EBlockState::ALLOW_SELECTION_FROM_INPUT);
  Run(disableAll);
  EXPECT_EQ(plain.State(), EBlockState::NONE);
  EXPECT_EQ(model.BlocksWithBlockedSelection().size(), 100u);
  EXPECT_EQ(model.BlocksWithBlockedSwap().size(), 99u) << "the plain block had no swap flag";
  EXPECT_EQ(At({0, 0}).State(), EBlockState::NONE);
  Run(enableAll);
  EXPECT_EQ(plain.State(), EBlockState::ALLOW_SELECTION_FROM_INPUT) << "given nothing it did not have";
  EXPECT_EQ(At({0, 0}).State(), kInput);
  EXPECT_TRUE(model.BlocksWithBlockedSelection().empty());
  EXPECT_TRUE(model.BlocksWithBlockedSwap().empty());
  EXPECT_TRUE(model.BlocksWithBlockedDoubleTap().empty());
  // The first call emptied the lists, so a repeat has nothing to give back.
  Run(enableAll);
  EXPECT_EQ(At({0, 0}).State(), kInput) << "with empty lists nothing changes";
}

TEST_F(HardTutorialTest, TakingInputAgainTakesWhatWasGivenBackAndNewBlocksButRecordsNoBlockTwice) {
  Run(disableAll);
  // Giving input back also takes the block off the lists: 100 recorded swaps less the two cells on
  // the board leave 98. The third cell lies outside the 10 by 10 board and is skipped.
  Run(allowSwap, Cells({{2, 2}, {2, 3}, {12, 12}}));
  EXPECT_TRUE(HasFlags(At({2, 2}).State(), EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED));
  EXPECT_FALSE(HasFlags(At({2, 2}).State(), EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT));
  EXPECT_EQ(model.BlocksWithBlockedSwap().size(), 98u);
  // Takes the place of a block that is already recorded. The old block stays in the lists, while
  // the new one is unknown to them.
  IBlockModel& spawned = Put({4, 4}, kInput);
  Run(allowSwap, Cells({{4, 4}}));
  EXPECT_EQ(spawned.State(), kInput) << "a block that came later was never recorded";
  // The second pass adds the two blocks given back and the spawned one to the 98 still listed,
  // which makes 101. Blocks still on the lists are not added again.
  Run(disableAll);
  EXPECT_EQ(At({2, 2}).State(), EBlockState::NONE);
  EXPECT_EQ(spawned.State(), EBlockState::NONE);
  // The block the new one replaced has left the board but stays listed.
  EXPECT_EQ(model.BlocksWithBlockedSelection().size(), 101u);
  EXPECT_EQ(model.BlocksWithBlockedSwap().size(), 101u);
}

TEST_F(HardTutorialTest, ADoubleTapGivesSelectionAndTheSecondTouchBackButNotTheSwap) {
  Run(disableAll);
  Run(allowDoubleTap, Cells({{3, 3}}));
  EXPECT_EQ(At({3, 3}).State(), EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT);
  // The swap flag was still recorded after the double-tap step, so this call returns it and the
  // block has its full input again.
  Run(enableAll);
  EXPECT_EQ(At({3, 3}).State(), kInput);
}

// ---- tools ----

TEST_F(HardTutorialTest, ToolCellsAToolMayTouch) {
  // The expected answers are for cell {1, 2} and for its mirror {2, 1}, so a check that mixed up x
  // and y would fail.
  struct Case {
    std::shared_ptr<HardTutorialStepExecutorData> data;
    bool chosen, other;
  };
  // The restricting case comes first, so the null case also shows that an earlier restriction is
  // lifted. Null and an empty list both mean that any cell may be touched.
  for (const Case& c : {Case{Cells({{1, 2}}), true, false}, Case{nullptr, true, true}, Case{Cells({}), true, true}}) {
    Run(toolCells, c.data);
    EXPECT_EQ(toolCells.CheckCanTouch({1, 2}), c.chosen);
    EXPECT_EQ(toolCells.CheckCanTouch({2, 1}), c.other);
  }
}

TEST_F(HardTutorialTest, SelectableAndFreeTools) {
  EXPECT_TRUE(tools.CanSelect(EToolType::TONGS)) << "outside a tutorial nothing is restricted";
  auto shovel = std::make_shared<HardTutorialStepExecutorData>();
  shovel->Tools = {EToolType::SHOVEL};
  Run(allowedTools, shovel);
  EXPECT_TRUE(tools.CanSelect(EToolType::SHOVEL));
  EXPECT_FALSE(tools.CanSelect(EToolType::TONGS));
  EXPECT_FALSE(tools.CanSelect(EToolType::HAMMER));
  // An empty tool list forbids every tool, the reverse of the cell step, where an empty list lifts
  // the limit.
  Run(allowedTools, std::make_shared<HardTutorialStepExecutorData>());
  EXPECT_FALSE(tools.CanSelect(EToolType::SHOVEL));

  // For free tools null and empty differ: null keeps the current list, which the fake starts with
  // the hammer, while an empty list clears it.
  Run(freeTools, nullptr);
  EXPECT_EQ(tools.freeTools, std::vector<EToolType>{EToolType::HAMMER}) << "no data leaves the free tools";
  Run(freeTools, shovel);
  EXPECT_EQ(tools.freeTools, std::vector<EToolType>{EToolType::SHOVEL});
  Run(freeTools, std::make_shared<HardTutorialStepExecutorData>());
  EXPECT_TRUE(tools.freeTools.empty());
}

// ---- hints ----

TEST_F(HardTutorialTest, AutomaticHintsScanOnlyOnAQuietBoardWithoutATool) {
  auto on = std::make_shared<HardTutorialStepExecutorData>();
  on->Flag = true;
  auto off = std::make_shared<HardTutorialStepExecutorData>();
  // Switching hints off also stops the one being shown, hence the single stop.
  Run(autoTips, off);
  EXPECT_EQ(analyzer.switches, std::vector<bool>{false});
  EXPECT_EQ(tips.stops, 1);
  context.SetStateMechanic(EStateMechanic::RunContext);
  Run(autoTips, on);
  EXPECT_EQ(analyzer.scans, 0) << "enabled, but the board is busy";
  context.SetStateMechanic(EStateMechanic::Not);
  // A tool in play holds back the scan just as a busy board does, even though the board itself is
  // quiet here.
  tools.playing = true;
  Run(autoTips, on);
  EXPECT_EQ(analyzer.scans, 0);
  tools.playing = false;
  Run(autoTips, on);
  EXPECT_EQ(analyzer.scans, 1);
  // The switch is passed on in all four runs, including the two where the scan was held back, so
  // enabling and scanning are separate effects.
  EXPECT_EQ(analyzer.switches, (std::vector<bool>{false, true, true, true}));
}

TEST_F(HardTutorialTest, TheChosenHintLeavesOutEmptyAndOuterCellsAndNeedsItsMainBlock) {
  // Empties the cell for the rest of the test, where it serves first as a related cell and then as
  // the main one.
  level.GetBlockOrDefault({1, 0})->Destroy();
  ASSERT_EQ(level.GetBlockOrDefault({1, 0}), nullptr);
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  data->BlockTip.BlockToSwipe = Vector2Int{2, 2};
  data->BlockTip.SwipeDirection = Vector2Int{0, -1};
  // Of these four cells {1, 0} is empty and {40, 1} is off the board, so the hint gets {1, 1} and
  // {3, 1}, in the order given.
  data->BlockTip.RelatedBlocks = {{1, 1}, {1, 0}, {3, 1}, {40, 1}};
  Run(blockTip, data);
  ASSERT_EQ(tips.played.size(), 1u);
  EXPECT_EQ(tips.played[0].MainBlock, &At({2, 2}));
  EXPECT_EQ(tips.played[0].SwipeDirection, (Vector2Int{0, -1}));
  EXPECT_EQ(tips.played[0].SecondBlocks, (std::vector<IBlockModel*>{&At({1, 1}), &At({3, 1})}));
  data->BlockTip.BlockToSwipe = Vector2Int{1, 0};
  Run(blockTip, data);
  EXPECT_EQ(tips.played.size(), 1u) << "no main block, no hint";
}

// ---- presentation ----

TEST_F(HardTutorialTest, OutlinesTextsAndTheHand) {
  // The remove steps have to run before any show step here, because the first show creates the
  // view and TryGet would no longer be null.
  Run(removeText);
  Run(removeHand);
  EXPECT_EQ(lazyText.TryGet(), nullptr) << "nothing is made to be hidden";
  EXPECT_EQ(lazyHand.TryGet(), nullptr);

  Run(outlineBlocks, Cells({}));
  EXPECT_TRUE(darkening.dark);
  EXPECT_TRUE(darkening.highlighted.empty()) << "no cell: the whole board is dark";
  struct Case {
    ETutorialTargetUIElementType element;
    engine::Vec3 at;
  };
  goals.moves = 3;
  // Goals and the cast value 9 both expect the origin although the anchor is {1, 0}, so the anchor
  // does not move the outline for them.
  for (const Case& c :
       {Case{ETutorialTargetUIElementType::MOVES, {-3, 8, 0}}, Case{ETutorialTargetUIElementType::TONGS, {11, -5, 0}},
        Case{ETutorialTargetUIElementType::GOALS, {0, 0, 0}},
        Case{static_cast<ETutorialTargetUIElementType>(9), {0, 0, 0}}}) {
    auto data = std::make_shared<HardTutorialStepExecutorData>();
    data->UIElement = c.element;
    data->Anchor = {1, 0};
    Run(outlineElement, data);
    EXPECT_TRUE(panelOutline.shown);
    EXPECT_EQ(panelOutline.position.x, c.at.x);
    EXPECT_EQ(panelOutline.position.y, c.at.y);
  }
  Run(removeOutline);
  EXPECT_FALSE(darkening.dark);
  EXPECT_FALSE(panelOutline.shown) << "one step takes both away";

  auto words = std::make_shared<HardTutorialStepExecutorData>();
  words->LvlName = "QZ_2";
  words->Step = 3;
  Run(setText, words);
  EXPECT_EQ(text.texts, (std::vector<std::pair<std::string, int>>{{"QZ_2", 3}}));
  Run(removeText);
  EXPECT_FALSE(text.shown);

  // The fake view places a cell at its own coordinates, so {4, 1} appears at x 4 and y 1. The
  // second cell is there to show that it is ignored.
  auto twoCells = Cells({{4, 1}, {0, 0}});
  twoCells->HandAnimation = ETutorialHandAnimationType::DOUBLE_TAP;
  Run(showHand, twoCells);
  ASSERT_EQ(hand.shows.size(), 1u);
  EXPECT_EQ(hand.shows[0].first.x, 4.0f) << "the first cell only";
  EXPECT_EQ(hand.shows[0].first.y, 1.0f);
  EXPECT_EQ(hand.shows[0].second, ETutorialHandAnimationType::DOUBLE_TAP);
  // Without a cell there is nowhere to point, so the hand is not shown again and the count stays
  // at 1.
  Run(showHand, Cells({}));
  EXPECT_EQ(hand.shows.size(), 1u);
  Run(removeHand);
  EXPECT_FALSE(hand.shown);
}

// ---- waits ----

TEST_F(HardTutorialTest, WaitsFinishInTheAdvanceTheirConditionHolds) {
  // The condition is set before the routine is first advanced, so a wait that always let one frame
  // pass would return true here and fail.
  tools.current = EToolType::HAMMER;
  EXPECT_FALSE(toolSelected.Execute(model, nullptr).MoveNext()) << "already selected: no frame's delay";
  pointer.down = true;
  EXPECT_FALSE(touchDown.Execute(model, nullptr).MoveNext());
  pointer.down = false;

  auto used = toolUsed.Execute(model, nullptr);
  EXPECT_TRUE(used.MoveNext());
  tools.playing = true;
  EXPECT_FALSE(used.MoveNext());

  EXPECT_FALSE(toolTouch.Execute(model, nullptr).MoveNext()) << "no cell: finished at once";
  auto touch = toolTouch.Execute(model, Cells({{2, 3}}));
  EXPECT_TRUE(touch.MoveNext());
  // The mirrored cell again guards against swapped coordinates. Raising the event does not advance
  // the routine; the result shows at the next MoveNext.
  toolInput.OnIndexTouch.Raise({3, 2});
  EXPECT_TRUE(touch.MoveNext()) << "another cell keeps it waiting";
  toolInput.OnIndexTouch.Raise({2, 3});
  EXPECT_FALSE(touch.MoveNext());
}

TEST_F(HardTutorialTest, TheBlockActionWaitRunsTheBoardAndEndsWhenTheMoveHasSettled) {
  auto wait = blockAction.Execute(model, nullptr);
  EXPECT_TRUE(wait.MoveNext());
  EXPECT_TRUE(loop.IsRun()) << "the player's move needs the board's loop";
  // The move alone is not enough. With the board busy the wait holds, and it ends once the move is
  // made and the context is back to Not.
  goals.MakeMove();
  context.SetStateMechanic(EStateMechanic::RunContext);
  EXPECT_TRUE(wait.MoveNext());
  context.SetStateMechanic(EStateMechanic::Not);
  EXPECT_FALSE(wait.MoveNext());
}

TEST_F(HardTutorialTest, TheBlockActionWaitPassesWhenThePlayerHasNoMoveLeft) {
  // The analyzer now reports no matching swap, so what the wait does from here on depends on the
  // special blocks on the board.
  analyzer.hasMove = false;
  EXPECT_FALSE(blockAction.Execute(model, nullptr).MoveNext()) << "no allowed swap makes a match";
  auto bomb =
      std::make_shared<BlockModel>(EBlockType::BOMB, kInput, EChipType::NONE, Vector2Int{3, 3}, EBombType::SMALL, 1);
  level.PutBlock(bomb);
  EXPECT_TRUE(blockAction.Execute(model, nullptr).MoveNext()) << "a special the player may tap twice";
  // Allowing the swap for the bomb's cell alone leaves it without an allowed neighbour and without
  // its second touch, so no action remains and the wait passes.
  Run(disableAll);
  Run(allowSwap, Cells({{3, 3}}));
  EXPECT_FALSE(blockAction.Execute(model, nullptr).MoveNext()) << "its second touch is not allowed";
}

TEST_F(HardTutorialTest, TheBlockActionWaitHoldsForASpecialToBeSwappedWithItsAllowedNeighbour) {
  analyzer.hasMove = false;
  level.PutBlock(
      std::make_shared<BlockModel>(EBlockType::BOMB, kInput, EChipType::NONE, Vector2Int{3, 3}, EBombType::SMALL, 1));
  Run(disableAll);
  // Allowing the adjacent cell {3, 2} as well is what differs from the previous test: the bomb now
  // has a partner to swap with, so the wait holds.
  Run(allowSwap, Cells({{3, 3}, {3, 2}}));
  EXPECT_TRUE(blockAction.Execute(model, nullptr).MoveNext()) << "the swap fires the special";
}

// ---- the chain ----

TEST(HardTutorialLevelNames, TheTutorialNameIsTheFirstPrefixWithAllItsDigits) {
  HardTutorialLevelNameParser parser;
  // In QZ_QZ_3 the first prefix has no digits, so the search goes on to the second. QZ_100 keeps
  // all three digits instead of stopping at QZ_1, and the prefix is case-sensitive.
  for (const auto& [level, name] : std::vector<std::pair<std::string, std::string>>{{"QZ_1", "QZ_1"},
                                                                                    {"QZ_1mod2", "QZ_1"},
                                                                                    {"abcQZ_1x", "QZ_1"},
                                                                                    {"QZ_100", "QZ_100"},
                                                                                    {"QZ_25", "QZ_25"},
                                                                                    {"QZ_", ""},
                                                                                    {"QZ_QZ_3", "QZ_3"},
                                                                                    {"qz_1", ""},
                                                                                    {"Level7", ""}})
    EXPECT_EQ(parser.GetName(level), name) << level;
}

TEST_F(HardTutorialTest, TheFirstScriptPausesAtTheMoveAndAtTheTouchThenFinishesAndIsSaved) {
  // Condition 1 saves completion when the chain ends, so no win is needed in this test.
  rows.Add("QZ_1", "QZ_1", ETutorialType::MATCH3_BASICS, 1, {"Match3", "ShowGoal"});
  std::vector<HardTutorialProgressData> reports;
  auto sub = controller.OnTutorialProgress.Subscribe([&](const HardTutorialProgressData& p) { reports.push_back(p); });
  int finished = 0;
  auto fin = controller.OnTutorialFinish.Subscribe([&] { ++finished; });
  ASSERT_TRUE(controller.TryStartTutorial("QZ_1"));
  EXPECT_FALSE(controller.TryStartTutorial("QZ_1")) << "one at a time";
  // The instant steps run through within these frames and the chain then rests at the swipe, so
  // the checks below see one stable state.
  Frames(3);
  EXPECT_EQ(At({0, 0}).State(), EBlockState::NONE);
  EXPECT_EQ(At({2, 2}).State(), EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED);
  EXPECT_EQ(darkening.highlighted, (std::vector<Vector2Int>{{1, 1}, {2, 1}, {3, 1}, {2, 2}}));
  EXPECT_TRUE(text.shown);
  EXPECT_TRUE(hand.shown);
  ASSERT_EQ(tips.played.size(), 1u);
  // The awaited swipe goes from {2, 2} by {0, -1} to {2, 1}, the middle cell of the highlighted
  // row {1, 1} to {3, 1}.
  auto awaited = controller.AwaitedAction();
  ASSERT_TRUE(awaited);
  EXPECT_EQ(awaited->kind, HardTutorialAwaitedAction::Kind::Swipe);
  EXPECT_EQ(awaited->cell, (Vector2Int{2, 2}));
  EXPECT_EQ(awaited->direction, (Vector2Int{0, -1}));

  // The context was never set to busy, so the move counts as settled and the chain goes straight
  // on to the goals segment.
  goals.MakeMove();
  Frames(2);
  EXPECT_FALSE(hand.shown);
  EXPECT_EQ(At({2, 2}).State(), EBlockState::NONE) << "the input is taken again after the move";
  EXPECT_TRUE(panelOutline.shown) << "now the goals";
  EXPECT_EQ(text.texts.back(), (std::pair<std::string, int>{"QZ_1", 2}));
  EXPECT_EQ(controller.AwaitedAction()->kind, HardTutorialAwaitedAction::Kind::TouchDown);
  EXPECT_EQ(finished, 0);

  pointer.down = true;
  Frames(2);
  pointer.down = false;
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(controller.IsRunning());
  EXPECT_EQ(At({0, 0}).State(), kInput) << "the clean-up gives every flag back";
  EXPECT_FALSE(panelOutline.shown);
  EXPECT_FALSE(text.shown);
  EXPECT_EQ(saved.state, ETutorialType::MATCH3_BASICS);
  // The swipe raises no report, so there are three and not four. A report's step is not the text's
  // step: the touch reports 1 while the text on screen is number 2.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].Action, "TutorialStart");
  EXPECT_EQ(reports[1].Action, "TouchDown");
  EXPECT_EQ(reports[1].Step, 1);
  EXPECT_EQ(reports[2].Action, "TutorialFinish");
  EXPECT_EQ(reports[2].Step, 2);
  EXPECT_EQ(reports[2].LevelName, "QZ_1");

  EXPECT_FALSE(controller.TryStartTutorial("QZ_1")) << "completed: not shown again";
}

TEST_F(HardTutorialTest, CompletionIsSavedByTheRowsConditions) {
  struct Case {
    std::int32_t conditions;
    bool afterChain, afterWin;
  };
  // The conditions act as flags: 1 saves at the end of the chain, 2 on a win, 3 on either and 0
  // not at all. With 2 the state is still unset after the chain and is set by the win.
  for (const Case& c : {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}, Case{3, true, true}}) {
    // Without this reset the type saved by one case would count as completed and the next start
    // would be refused.
    saved.state = ETutorialType::NONE;
    rows.Add("QZ_33", "QZ_33", ETutorialType::HAMMER, c.conditions);
    ASSERT_TRUE(controller.TryStartTutorial("QZ_33")) << c.conditions;
    Frames(2);
    tools.current = EToolType::HAMMER;
    Frames(2);
    tools.playing = true;
    Frames(2);
    // The fake tools outlive the case, so a hammer left selected and playing would satisfy the
    // next chain's waits at once.
    tools.current = EToolType::NONE;
    tools.playing = false;
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(saved.state == ETutorialType::HAMMER, c.afterChain) << c.conditions;
    victory.ForceWin();
    EXPECT_EQ(saved.state == ETutorialType::HAMMER, c.afterWin) << c.conditions;
  }
}

TEST_F(HardTutorialTest, RowsThatNeverStart) {
  rows.Add("QZ_2", "QZ_2", ETutorialType::DYNAMITE, 3);
  rows.Add("QZ_3", "QZ_3", ETutorialType::NONE, 3);
  rows.Add("QZ_4", "NoSuchScript", ETutorialType::BOMB, 3);
  rows.Add("QZ_5", "QZ_5", ETutorialType::RAINBOW_AND_MOVES, 3)._enable = false;
  saved.state = ETutorialType::DYNAMITE;
  // The reasons in order: type already saved, type NONE, no script of that name, row disabled, no
  // row at all, and a level name that yields no tutorial name.
  for (const char* name : {"QZ_2", "QZ_3", "QZ_4", "QZ_5", "QZ_77", "Level_3"})
    EXPECT_FALSE(controller.TryStartTutorial(name)) << name;
  // The rejected rows differ from this one, which is valid and enabled; it is refused purely
  // because the saved state covers every type.
  saved.state = ETutorialType::ALL;
  rows.Add("QZ_1", "QZ_1", ETutorialType::MATCH3_BASICS, 3);
  EXPECT_FALSE(controller.TryStartTutorial("QZ_1")) << "everything completed";
}

TEST_F(HardTutorialTest, AWinWhileARowIsHeldFinishesEvenWithoutATutorial) {
  rows.Add("QZ_5", "QZ_5", ETutorialType::RAINBOW_AND_MOVES, 2)._enable = false;
  int finished = 0;
  auto fin = controller.OnTutorialFinish.Subscribe([&] { ++finished; });
  // The start is refused because the row is disabled, yet the row that was found is kept, and its
  // condition 2 lets the win below save it.
  EXPECT_FALSE(controller.TryStartTutorial("QZ_5"));
  victory.ForceWin();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(saved.state, ETutorialType::RAINBOW_AND_MOVES) << "a found row is marked on a win";
  victory.ForceWin();
  EXPECT_EQ(finished, 1) << "the row was dropped";
}

TEST_F(HardTutorialTest, ALossDuringAToolTouchRestoresEverythingAndTheOldWaitIsDead) {
  rows.Add("QZ_25", "QZ_25", ETutorialType::TONGS, 3);
  std::vector<std::string> actions;
  auto sub =
      controller.OnTutorialProgress.Subscribe([&](const HardTutorialProgressData& p) { actions.push_back(p.Action); });
  int finished = 0;
  auto fin = controller.OnTutorialFinish.Subscribe([&] { ++finished; });
  ASSERT_TRUE(controller.TryStartTutorial("QZ_25"));
  Frames(2);
  EXPECT_TRUE(panelOutline.shown);
  EXPECT_FALSE(tools.CanSelect(EToolType::SHOVEL));
  EXPECT_TRUE(tools.CanSelect(EToolType::TONGS));
  EXPECT_EQ(tools.freeTools, std::vector<EToolType>{EToolType::TONGS});
  // Selecting the tongs moves the chain on: no further tool may be picked, other cells are closed
  // to the tool, and the wait is for a touch on {7, 7}.
  tools.current = EToolType::TONGS;
  Frames(2);
  EXPECT_FALSE(tools.CanSelect(EToolType::TONGS));
  EXPECT_TRUE(toolCells.CheckCanTouch({3, 3}) == false);
  ASSERT_TRUE(toolTouch.WaitingForTouch());
  EXPECT_EQ(*toolTouch.WaitingForTouch(), (Vector2Int{7, 7}));
  EXPECT_EQ(controller.AwaitedAction()->kind, HardTutorialAwaitedAction::Kind::ToolTouch);

  // No frame is stepped between the loss and the checks, so the clean-up has to happen inside this
  // call and not in a later advance.
  victory.ForceLose();
  EXPECT_FALSE(controller.IsRunning());
  EXPECT_EQ(finished, 0) << "a loss raises no finish";
  EXPECT_TRUE(toolCells.CheckCanTouch({3, 3}));
  EXPECT_TRUE(tools.CanSelect(EToolType::SHOVEL) && tools.CanSelect(EToolType::HAMMER));
  EXPECT_TRUE(tools.freeTools.empty());
  EXPECT_EQ(analyzer.switches.back(), true);
  EXPECT_FALSE(darkening.dark);
  EXPECT_FALSE(text.shown);
  EXPECT_FALSE(hand.shown);
  EXPECT_EQ(At({0, 0}).State(), kInput);
  EXPECT_EQ(saved.state, ETutorialType::NONE);
  // Raises the very cell the old wait was for. If that wait were still alive, the list below would
  // also contain ToolUsed.
  toolInput.OnIndexTouch.Raise({7, 7});
  Frames(3);
  EXPECT_EQ(actions, (std::vector<std::string>{"TutorialStart", "ToolSelected"})) << "no report after the loss";

  // The loss saved nothing, so the row still counts as open and the same script can start again.
  controller.OnLevelLoadingEnd();
  ASSERT_TRUE(controller.TryStartTutorial("QZ_25")) << "a replay starts it again";
}

TEST_F(HardTutorialTest, AStepWithoutExecutorEndsTheChainWithoutItsFinish) {
  // The first step is valid and takes the board's input, so the test can also show that it is
  // given back when the second step finds no executor. Name returns a reference, hence the stored
  // string.
  struct OneStep : IHardTutorialBuilder {
    std::string name = "Broken";
    const std::string& Name() const override { return name; }
    std::vector<HardTutorialStepData> Build() override {
      return {{Type::DISABLE_ALL_BLOCKS_INPUT, nullptr}, {static_cast<Type>(99), nullptr}};
    }
  } broken;
  HardTutorialBuilderStorage only{{&broken}};
  // A second controller over the same storage, rows, saved state and victory fake as the
  // fixture's. It has its own builder list, which is where the row's script name is looked up.
  HardTutorialController lone{fibers, storage, DefaultHardTutorialProgressActions(), saved, rows, parser,
                              only,   victory};
  rows.Add("QZ_7", "Broken", ETutorialType::BOMB, 1);
  int finished = 0;
  auto fin = lone.OnTutorialFinish.Subscribe([&] { ++finished; });
  ASSERT_TRUE(lone.TryStartTutorial("QZ_7"));
  Frames(2);
  EXPECT_FALSE(lone.IsRunning());
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(saved.state, ETutorialType::BOMB) << "the routine's own end still completes it";
  EXPECT_EQ(At({0, 0}).State(), kInput);
  // The fixture's destructor disposes its own controller, not this local one, so it has to be done
  // here while the builder is still alive.
  lone.Dispose();
}

// ---- the scripts ----

std::vector<Type> Types(const std::vector<HardTutorialStepData>& chain) {
  // Compares chains by kind alone, because the execution data is held by pointer and would differ
  // between two builds.
  std::vector<Type> types;
  for (const auto& step : chain) types.push_back(step.ExecutorType);
  return types;
}

TEST_F(HardTutorialTest, SegmentsComeOnlyWhenTheirOwnRowEnablesThem) {
  // The row lists no segments, so the script consists of its four opening steps.
  rows.Add("QZ_2", "QZ_2", ETutorialType::DYNAMITE, 3);
  const std::vector<Type> opening{Type::SET_AUTOMATIC_TIPS_ENABLED, Type::SET_ALLOWED_TOOLS,
                                  Type::DISABLE_ALL_BLOCKS_INPUT, Type::SET_UI_ELEMENTS_ENABLED};
  EXPECT_EQ(Types(qz2.Build()), opening);
  // Changing the row after the builder was made still takes effect, because Build reads the rows
  // on each call. The segment adds 20 steps to the opening 4, so index 4 is its first step.
  rows.rows["QZ_2"]._steps = {"DynamiteRight"};
  const auto right = qz2.Build();
  ASSERT_EQ(right.size(), opening.size() + 2 * 10);
  EXPECT_EQ(right[4].ExecutorType, Type::ALLOW_BLOCKS_SWAP);
  EXPECT_EQ(right[4].ExecutionData->Positions, (std::vector<Vector2Int>{{7, 5}, {7, 4}}));
  // Another level's row that names this script gets this script's segments.
  rows.Add("QZ_40", "QZ_3", ETutorialType::ROCKET, 3, {"RocketRight", "RocketLeft"});
  rows.Add("QZ_3", "QZ_3", ETutorialType::ROCKET, 3, {});
  // The builder reads the row stored under its own name, which lists no segments, so the two on
  // the QZ_40 row add nothing and the size stays 4.
  EXPECT_EQ(qz3.Build().size(), opening.size());
  auto first = qz2.Build();
  first[4].ExecutorType = Type::REMOVE_HAND;
  EXPECT_EQ(qz2.Build()[4].ExecutorType, Type::ALLOW_BLOCKS_SWAP) << "every build is a new list";
}

TEST_F(HardTutorialTest, EveryScriptRunsToItsEndWithItsReports) {
  struct Case {
    const char* name;
    ETutorialType type;
    std::vector<std::string> steps;
    std::vector<std::string> reports;
  };
  // Swaps leave no trace in the reports; just touches, tool selection and tool use come between
  // start and finish.
  const std::vector<std::string> swapOnly{"TutorialStart", "TutorialFinish"};
  const std::vector<std::string> withTouch{"TutorialStart", "TouchDown", "TutorialFinish"};
  const std::vector<std::string> withTool{"TutorialStart", "ToolSelected", "ToolUsed", "TutorialFinish"};
  for (const Case& c :
       {Case{"QZ_1", ETutorialType::MATCH3_BASICS, {"Match3", "ShowGoal"}, withTouch},
        Case{"QZ_2", ETutorialType::DYNAMITE, {"DynamiteLeft", "DynamiteRight"}, swapOnly},
        Case{"QZ_3", ETutorialType::ROCKET, {"RocketRight", "RocketLeft"}, swapOnly},
        Case{"QZ_4", ETutorialType::BOMB, {"BombRight", "BombLeft"}, swapOnly},
        Case{"QZ_5", ETutorialType::RAINBOW_AND_MOVES, {"ShowMoves", "Rainbow"}, withTouch},
        Case{"QZ_9", ETutorialType::SHOVEL, {}, withTool}, Case{"QZ_25", ETutorialType::TONGS, {}, withTool},
        Case{"QZ_33", ETutorialType::HAMMER, {}, withTool}}) {
    rows.Add(c.name, c.name, c.type, 1, c.steps);
    std::vector<std::string> reports;
    // Declared after the vector its handler writes to, so the subscription handle is destroyed
    // first at the end of each case.
    auto sub = controller.OnTutorialProgress.Subscribe(
        [&](const HardTutorialProgressData& p) { reports.push_back(p.Action); });
    ASSERT_TRUE(controller.TryStartTutorial(c.name)) << c.name;
    // Play along: every wait is answered as the player would, one frame at a time.
    for (int frame = 0; frame < 200 && controller.IsRunning(); ++frame) {
      // Read afresh every frame, since the previous frame may have moved the chain to another
      // wait. The limit of 200 frames turns a stuck script into a failed check instead of an
      // endless loop.
      const auto awaited = controller.AwaitedAction();
      // Assigned on every frame, not just set, so the pointer is released as soon as the chain
      // waits for something else.
      pointer.down = awaited && awaited->kind == HardTutorialAwaitedAction::Kind::TouchDown;
      // The fake goals see both gestures simply as a move; the check before it makes sure the
      // script has really opened the awaited cell.
      if (awaited && (awaited->kind == HardTutorialAwaitedAction::Kind::Swipe ||
                      awaited->kind == HardTutorialAwaitedAction::Kind::DoubleTap)) {
        EXPECT_TRUE(HasFlags(At(awaited->cell).State(), EBlockState::ALLOW_SELECTION_FROM_INPUT)) << c.name;
        goals.MakeMove();
      }
      if (awaited && awaited->kind == HardTutorialAwaitedAction::Kind::SelectTool) {
        EXPECT_TRUE(tools.CanSelect(awaited->tool)) << c.name;
        tools.current = awaited->tool;
      }
      if (awaited && awaited->kind == HardTutorialAwaitedAction::Kind::ToolTouch) {
        EXPECT_TRUE(toolCells.CheckCanTouch(awaited->cell)) << c.name;
        toolInput.OnIndexTouch.Raise(awaited->cell);
        // The tool starts playing only after the awaited touch was accepted, which then lets the
        // wait for tool use end.
        if (!toolTouch.WaitingForTouch()) tools.playing = true;
      }
      Frames(1);
    }
    pointer.down = false;
    tools.current = EToolType::NONE;
    tools.playing = false;
    EXPECT_FALSE(controller.IsRunning()) << c.name;
    EXPECT_EQ(reports, c.reports) << c.name;
    // The saved state gathers one flag per finished script over the loop, so the check masks out
    // this script's flag instead of comparing the whole value.
    EXPECT_NE(static_cast<std::int32_t>(saved.state) & static_cast<std::int32_t>(c.type), 0) << c.name;
  }
}

}  // namespace
}  // namespace board
