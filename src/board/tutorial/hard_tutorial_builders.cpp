/*
 * Writes the scripted tutorials as lists of steps. Each builder hands a script to
 * HardTutorialScriptBuilder, whose Build points the helper at a fresh list, runs the script and
 * returns the list. The script's calls on the helper all end in Append, which adds one step of a
 * type with its data, so the order of the calls is the order of the steps. Nothing here touches
 * the board: the steps only describe what executors do later. Some scripts also ask Segment which
 * of their parts the configuration enables.
 */
#include "board/tutorial/hard_tutorial_builders.h"

#include "board/tutorial/hard_tutorial_config.h"

namespace board {

using Type = EHardTutorialStepExecutorType;
using Hand = ETutorialHandAnimationType;
using Element = ETutorialTargetUIElementType;

namespace {
constexpr Vector2Int Down{0, -1};
constexpr Vector2Int Left{-1, 0};
constexpr Vector2Int Right{1, 0};
// For taps: the hint's SwipeDirection is then set but zero, which differs from leaving the
// optional empty.
constexpr Vector2Int None{0, 0};
// The scripts use the right arrow for the goals and the moves, and the left one for the tool
// buttons.
constexpr engine::Vec2 ArrowRight{1.0f, 0.0f};
constexpr engine::Vec2 ArrowLeft{-1.0f, 0.0f};
}  // namespace

// ---- helper ----

HardTutorialBuildingHelper& HardTutorialBuildingHelper::SetOutput(std::vector<HardTutorialStepData>& chain) {
  // Only the address is kept, so the list must outlive the calls that add to it, and this call has
  // to come before them.
  _output = &chain;
  return *this;
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::Append(EHardTutorialStepExecutorType type,
                                                               std::shared_ptr<HardTutorialStepExecutorData> data) {
  // Without an output list the step is dropped silently, and the chained calls go on as usual.
  if (_output) _output->push_back(HardTutorialStepData{type, std::move(data)});
  return *this;
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::SetAutomaticTips(bool isEnabled) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  // Flag also serves SetUIElementsEnabled; the step's type decides what it switches. Every step
  // gets a data object of its own, so changing one leaves the others as they are.
  data->Flag = isEnabled;
  return Append(Type::SET_AUTOMATIC_TIPS_ENABLED, std::move(data));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::SetAllowedTools(std::vector<EToolType> tools) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  data->Tools = std::move(tools);
  return Append(Type::SET_ALLOWED_TOOLS, std::move(data));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::SetUIElementsEnabled(bool isEnabled) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  data->Flag = isEnabled;
  return Append(Type::SET_UI_ELEMENTS_ENABLED, std::move(data));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::SetFreeTools(std::vector<EToolType> tools) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  data->Tools = std::move(tools);
  return Append(Type::SET_FREE_TOOLS, std::move(data));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::Add(EHardTutorialStepExecutorType executor) {
  // The step carries no data at all, so this suits only types whose executor can work with a null
  // pointer.
  return Append(executor, nullptr);
}

namespace {
std::shared_ptr<HardTutorialStepExecutorData> WithPositions(std::vector<Vector2Int> blocks) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  // The steps about cells share this one field, and again the step's type tells whether the cells
  // are opened for a swap, a double tap or a tool, or are outlined.
  data->Positions = std::move(blocks);
  return data;
}
}  // namespace

HardTutorialBuildingHelper& HardTutorialBuildingHelper::AllowBlocksSwap(std::vector<Vector2Int> blocks) {
  return Append(Type::ALLOW_BLOCKS_SWAP, WithPositions(std::move(blocks)));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::AllowBlocksDoubleTap(std::vector<Vector2Int> blocks) {
  return Append(Type::ALLOW_BLOCKS_DOUBLE_TAP, WithPositions(std::move(blocks)));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::AllowToolUsageOverBlocks(std::vector<Vector2Int> blocks) {
  return Append(Type::ALLOW_TOOL_USAGE_OVER_BLOCKS, WithPositions(std::move(blocks)));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::OutlineBlocks(std::vector<Vector2Int> blocks) {
  return Append(Type::OUTLINE_BLOCKS, WithPositions(std::move(blocks)));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::OutlineUIElement(ETutorialTargetUIElementType element,
                                                                         engine::Vec2 arrowAnchor) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  data->UIElement = element;
  data->Anchor = arrowAnchor;
  return Append(Type::OUTLINE_UI_ELEMENT, std::move(data));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::ShowText(const std::string& lvlName, std::int32_t step) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  data->LvlName = lvlName;
  // This is the number of the text within its level, counted from 1 by the scripts, and not the
  // place of the step in the chain. The text itself is not stored: TextLocalizationID stays empty.
  data->Step = step;
  return Append(Type::SET_HELPING_TEXT, std::move(data));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::ShowHand(Vector2Int position,
                                                                 ETutorialHandAnimationType animation) {
  // The hand has a single cell, stored as the only entry of Positions.
  auto data = WithPositions({position});
  data->HandAnimation = animation;
  return Append(Type::SHOW_HAND, std::move(data));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::ShowBlockSwipeTip(Vector2Int blockToSwipe, Vector2Int direction,
                                                                          std::vector<Vector2Int> relatedBlocks) {
  auto data = std::make_shared<HardTutorialStepExecutorData>();
  // The hint lives wholly in BlockTip; Positions stays empty for this step.
  data->BlockTip.BlockToSwipe = blockToSwipe;
  data->BlockTip.SwipeDirection = direction;
  data->BlockTip.RelatedBlocks = std::move(relatedBlocks);
  return Append(Type::SET_BLOCK_TIP, std::move(data));
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::WaitUntilBlockActionPerformed() {
  // The wait has to come first, or the text, outline and hand set up before it would be removed
  // without the player having seen them. Input is closed last, so the next segment starts from a
  // closed board and opens just its own cells. One call adds five steps.
  Add(Type::WAIT_UNTIL_BLOCK_ACTION);
  Add(Type::REMOVE_HELPING_TEXT);
  Add(Type::REMOVE_OUTLINE);
  Add(Type::REMOVE_HAND);
  return Add(Type::DISABLE_ALL_BLOCKS_INPUT);
}

HardTutorialBuildingHelper& HardTutorialBuildingHelper::WaitUntilIndexTouchedWithTool(Vector2Int index) {
  return Append(Type::WAIT_UNTIL_TOOL_TOUCH, WithPositions({index}));
}

// ---- builders ----

std::vector<HardTutorialStepData> HardTutorialScriptBuilder::Build() {
  std::vector<HardTutorialStepData> chain;
  // The helper must be redirected before the script runs, since it may still point at the list of
  // an earlier Build.
  _helper.SetOutput(chain);
  _script(_helper, *this);
  return chain;
}

bool HardTutorialScriptBuilder::Segment(const std::string& segmentName) const {
  // Without a configuration provider every segment counts as disabled. The tool tutorials pass
  // none and never ask, so their scripts are always complete.
  return _configProvider && _configProvider->CheckTutorialStepEnabled(_name, segmentName);
}

namespace {

void OpenSwapScript(IHardTutorialBuildingHelper& h) {
  // An empty tool list is passed on purpose: these levels teach moves on the board, and no tool is
  // to be allowed meanwhile.
  h.SetAutomaticTips(false).SetAllowedTools({}).Add(Type::DISABLE_ALL_BLOCKS_INPUT).SetUIElementsEnabled(false);
}

void OpenLaterSwapScript(IHardTutorialBuildingHelper& h) {
  // The same four steps as in OpenSwapScript, but the interface elements are switched off first
  // instead of last.
  h.SetUIElementsEnabled(false).SetAutomaticTips(false).SetAllowedTools({}).Add(Type::DISABLE_ALL_BLOCKS_INPUT);
}

void OpenToolScript(IHardTutorialBuildingHelper& h, EToolType tool) {
  // The taught tool is put on both lists, the allowed and the free one, before block input is
  // closed.
  h.SetUIElementsEnabled(false).SetAutomaticTips(false).SetAllowedTools({tool}).SetFreeTools({tool}).Add(
      Type::DISABLE_ALL_BLOCKS_INPUT);
}

// A swap shown on the board: the two cells open, the rest dark, the text, the hint and
// the hand; then the wait for the player's move.
void SwapSegment(IHardTutorialBuildingHelper& h, std::vector<Vector2Int> allowed, std::vector<Vector2Int> outlined,
                 const std::string& name, std::int32_t text, Vector2Int block, Vector2Int direction,
                 std::vector<Vector2Int> related, Hand hand) {
  // The block starts at block and lands at block + direction, and both cells must be in allowed:
  // {2, 2} with Down lands on {2, 1}. The hand's animation is passed separately and has to be kept
  // in step with the direction. With the closing steps a segment adds ten.
  h.AllowBlocksSwap(std::move(allowed))
      .OutlineBlocks(std::move(outlined))
      .ShowText(name, text)
      .ShowBlockSwipeTip(block, direction, std::move(related))
      .ShowHand(block, hand)
      .WaitUntilBlockActionPerformed();
}

void DoubleTapSegment(IHardTutorialBuildingHelper& h, const std::string& name, std::int32_t text, Vector2Int block) {
  // One cell serves as the opened, the outlined and the pointed-at one. The hint has no direction
  // and no related blocks.
  h.AllowBlocksDoubleTap({block})
      .OutlineBlocks({block})
      .ShowText(name, text)
      .ShowBlockSwipeTip(block, None, {})
      .ShowHand(block, Hand::DOUBLE_TAP)
      .WaitUntilBlockActionPerformed();
}

void ToolScript(IHardTutorialBuildingHelper& h, const std::string& name, EToolType tool, Element element,
                Vector2Int cell) {
  OpenToolScript(h, tool);
  // The script has two halves, divided by the wait for the tool to be selected. The first points
  // at the button with text 1. The second opens the target cell, replaces the button's outline
  // with the cell's and shows text 2. Waiting for the tool's use is the last step, so this script
  // adds no clean-up of the text or the hand.
  h.OutlineUIElement(element, ArrowLeft)
      .ShowText(name, 1)
      .Add(Type::WAIT_UNTIL_TOOL_SELECTED)
      .SetAllowedTools({})
      .AllowToolUsageOverBlocks({cell})
      .Add(Type::REMOVE_OUTLINE)
      .OutlineBlocks({cell})
      .ShowText(name, 2)
      .ShowBlockSwipeTip(cell, None, {})
      .ShowHand(cell, Hand::TAP)
      .Add(Type::WAIT_UNTIL_TOOL_USED);
}

}  // namespace

TutorialBuilder_QZ_1::TutorialBuilder_QZ_1(IHardTutorialBuildingHelper& helper,
                                           const IHardTutorialConfigProvider& configProvider)
    : HardTutorialScriptBuilder("QZ_1", helper, &configProvider, [](IHardTutorialBuildingHelper& h, const auto& self) {
        OpenSwapScript(h);
        // The block from {2, 2} drops to {2, 1}, between {1, 1} and {3, 1}, and completes three in
        // a row at y 1.
        if (self.Segment("Match3"))
          SwapSegment(h, {{2, 1}, {2, 2}}, {{1, 1}, {2, 1}, {3, 1}, {2, 2}}, "QZ_1", 1, {2, 2}, Down, {{1, 1}, {3, 1}},
                      Hand::SWIPE_DOWN);
        // Segments are enabled one by one. With both on, the chain has 4 opening steps, 10 for the
        // swap and 3 here, 17 in all; with both off only the opening steps remain.
        if (self.Segment("ShowGoal"))
          h.OutlineUIElement(Element::GOALS, ArrowRight).ShowText("QZ_1", 2).Add(Type::WAIT_UNTIL_TOUCH_DOWN);
      }) {}

TutorialBuilder_QZ_2::TutorialBuilder_QZ_2(IHardTutorialBuildingHelper& helper,
                                           const IHardTutorialConfigProvider& configProvider)
    : HardTutorialScriptBuilder("QZ_2", helper, &configProvider, [](IHardTutorialBuildingHelper& h, const auto& self) {
        OpenSwapScript(h);
        // The block from {4, 6} lands on {4, 5} and fills the square of columns 3 to 4 and rows 4
        // to 5. The double tap is then asked at {4, 4}, one cell below the landing place. Both
        // parts share one condition, because the tap builds on the swap.
        if (self.Segment("DynamiteLeft")) {
          SwapSegment(h, {{4, 5}, {4, 6}}, {{3, 4}, {3, 5}, {4, 4}, {4, 5}, {4, 6}}, "QZ_2", 1, {4, 6}, Down,
                      {{4, 4}, {3, 4}, {3, 5}}, Hand::SWIPE_DOWN);
          DoubleTapSegment(h, "QZ_2", 2, {4, 4});
        }
        // Here the square is columns 7 to 8 and rows 3 to 4, and the follow-up is a swap from {7,
        // 3} to {6, 3}. The text numbers are fixed, so this half shows texts 3 and 4 even when the
        // left one is disabled.
        if (self.Segment("DynamiteRight")) {
          SwapSegment(h, {{7, 5}, {7, 4}}, {{7, 5}, {7, 4}, {7, 3}, {8, 4}, {8, 3}}, "QZ_2", 3, {7, 5}, Down,
                      {{7, 3}, {8, 4}, {8, 3}}, Hand::SWIPE_DOWN);
          SwapSegment(h, {{7, 3}, {6, 3}}, {{7, 3}, {6, 3}}, "QZ_2", 4, {7, 3}, Left, {}, Hand::SWIPE_LEFT);
        }
      }) {}

TutorialBuilder_QZ_3::TutorialBuilder_QZ_3(IHardTutorialBuildingHelper& helper,
                                           const IHardTutorialConfigProvider& configProvider)
    : HardTutorialScriptBuilder("QZ_3", helper, &configProvider, [](IHardTutorialBuildingHelper& h, const auto& self) {
        OpenSwapScript(h);
        // Landing on {6, 1} completes four in a row, x 4 to 7 at y 1. The double tap is asked at
        // that same landing cell.
        if (self.Segment("RocketRight")) {
          SwapSegment(h, {{6, 1}, {6, 2}}, {{4, 1}, {5, 1}, {6, 1}, {7, 1}, {6, 2}}, "QZ_3", 1, {6, 2}, Down,
                      {{4, 1}, {5, 1}, {7, 1}}, Hand::SWIPE_DOWN);
          DoubleTapSegment(h, "QZ_3", 2, {6, 1});
        }
        // The upright counterpart: the block from {0, 5} enters column 1 and completes four cells,
        // y 3 to 6. The second swap moves {1, 4} down to {1, 3}, inside that column.
        if (self.Segment("RocketLeft")) {
          SwapSegment(h, {{0, 5}, {1, 5}}, {{0, 5}, {1, 6}, {1, 5}, {1, 4}, {1, 3}}, "QZ_3", 3, {0, 5}, Right,
                      {{1, 6}, {1, 4}, {1, 3}}, Hand::SWIPE_RIGHT);
          SwapSegment(h, {{1, 4}, {1, 3}}, {{1, 4}, {1, 3}}, "QZ_3", 4, {1, 4}, Down, {}, Hand::SWIPE_DOWN);
        }
      }) {}

TutorialBuilder_QZ_4::TutorialBuilder_QZ_4(IHardTutorialBuildingHelper& helper,
                                           const IHardTutorialConfigProvider& configProvider)
    : HardTutorialScriptBuilder("QZ_4", helper, &configProvider, [](IHardTutorialBuildingHelper& h, const auto& self) {
        OpenLaterSwapScript(h);
        // The block from {8, 1} lands on {7, 1}, where a row of x 5 to 7 meets a column of y 0 to
        // 2: five blocks in a T shape. The tap follows on the crossing cell.
        if (self.Segment("BombRight")) {
          SwapSegment(h, {{8, 1}, {7, 1}}, {{7, 0}, {8, 1}, {7, 1}, {6, 1}, {5, 1}, {7, 2}}, "QZ_4", 1, {8, 1}, Left,
                      {{6, 1}, {5, 1}, {7, 0}, {7, 2}}, Hand::SWIPE_LEFT);
          DoubleTapSegment(h, "QZ_4", 2, {7, 1});
        }
        // The five blocks form a corner this time: x 2 to 4 at y 6 and y 4 to 6 at x 2, meeting at
        // the landing cell {2, 6}. The next swap starts from that corner.
        if (self.Segment("BombLeft")) {
          SwapSegment(h, {{1, 6}, {2, 6}}, {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {2, 5}, {2, 4}}, "QZ_4", 3, {1, 6}, Right,
                      {{3, 6}, {4, 6}, {2, 5}, {2, 4}}, Hand::SWIPE_RIGHT);
          SwapSegment(h, {{2, 6}, {2, 5}}, {{2, 6}, {2, 5}}, "QZ_4", 4, {2, 6}, Down, {}, Hand::SWIPE_DOWN);
        }
      }) {}

TutorialBuilder_QZ_5::TutorialBuilder_QZ_5(IHardTutorialBuildingHelper& helper,
                                           const IHardTutorialConfigProvider& configProvider)
    : HardTutorialScriptBuilder("QZ_5", helper, &configProvider, [](IHardTutorialBuildingHelper& h, const auto& self) {
        OpenLaterSwapScript(h);
        if (self.Segment("ShowMoves"))
          h.OutlineUIElement(Element::MOVES, ArrowRight).ShowText("QZ_5", 1).Add(Type::WAIT_UNTIL_TOUCH_DOWN);
        // This is SwapSegment written out with one more step: the wait in ShowMoves cleans nothing
        // up, so the outline of the moves counter has to be removed before the cells are outlined.
        // The block from {4, 1} lands on {4, 0} and completes five in a row, x 2 to 6.
        if (self.Segment("Rainbow")) {
          h.AllowBlocksSwap({{4, 1}, {4, 0}})
              .Add(Type::REMOVE_OUTLINE)
              .OutlineBlocks({{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {4, 1}})
              .ShowText("QZ_5", 2)
              .ShowBlockSwipeTip({4, 1}, Down, {{2, 0}, {3, 0}, {5, 0}, {6, 0}})
              .ShowHand({4, 1}, Hand::SWIPE_DOWN)
              .WaitUntilBlockActionPerformed();
          // The partner cell {5, 3} is also given as a related block, unlike in the other two-cell
          // swaps, which pass none.
          SwapSegment(h, {{4, 3}, {5, 3}}, {{4, 3}, {5, 3}}, "QZ_5", 3, {4, 3}, Right, {{5, 3}}, Hand::SWIPE_RIGHT);
        }
      }) {}

TutorialBuilder_QZ_9::TutorialBuilder_QZ_9(IHardTutorialBuildingHelper& helper)
    : HardTutorialScriptBuilder("QZ_9", helper, nullptr, [](IHardTutorialBuildingHelper& h, const auto&) {
        ToolScript(h, "QZ_9", EToolType::SHOVEL, Element::SHOVEL, {4, 4});
      }) {}

TutorialBuilder_QZ_25::TutorialBuilder_QZ_25(IHardTutorialBuildingHelper& helper)
    : HardTutorialScriptBuilder("QZ_25", helper, nullptr, [](IHardTutorialBuildingHelper& h, const auto&) {
        // ToolScript does not fit here because the tongs need two touches. Tool use is opened for
        // {7, 7} alone, and for {8, 7} only after the first touch, which fixes the order. The hint
        // and the hand move along with it, while both cells are outlined from the start. The cells
        // are side neighbours in one row, so the tongs' check for lifting a block does not come
        // into play.
        OpenToolScript(h, EToolType::TONGS);
        h.OutlineUIElement(Element::TONGS, ArrowLeft)
            .ShowText("QZ_25", 1)
            .Add(Type::WAIT_UNTIL_TOOL_SELECTED)
            .SetAllowedTools({})
            .Add(Type::REMOVE_OUTLINE)
            .OutlineBlocks({{7, 7}, {8, 7}})
            .AllowToolUsageOverBlocks({{7, 7}})
            .AllowBlocksSwap({{7, 7}, {8, 7}})
            .ShowText("QZ_25", 2)
            .ShowBlockSwipeTip({7, 7}, None, {})
            .ShowHand({7, 7}, Hand::TAP)
            .WaitUntilIndexTouchedWithTool({7, 7})
            .AllowToolUsageOverBlocks({{8, 7}})
            .ShowHand({8, 7}, Hand::TAP)
            .ShowBlockSwipeTip({8, 7}, None, {})
            .Add(Type::WAIT_UNTIL_TOOL_USED);
      }) {}

TutorialBuilder_QZ_33::TutorialBuilder_QZ_33(IHardTutorialBuildingHelper& helper)
    : HardTutorialScriptBuilder("QZ_33", helper, nullptr, [](IHardTutorialBuildingHelper& h, const auto&) {
        ToolScript(h, "QZ_33", EToolType::HAMMER, Element::HAMMER, {5, 4});
      }) {}

}  // namespace board
