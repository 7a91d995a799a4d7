/*
 * Carries out a tutorial script step by step: it locks and unlocks block input, limits the tools,
 * shows hints, outlines, text and the hand, and holds the script until the player acts. One-shot
 * steps pass a lambda to InstantStep; waiting steps give HardTutorialStepRoutine a predicate that
 * returns true while the step must go on and false once it is done. The input steps share lists in
 * IHardTutorialModel that record which blocks lost a flag, so that a later step gives back just
 * those. The lambdas refer to the executor or the model, which must therefore outlive the routine.
 */
#include "board/tutorial/hard_tutorial_executors.h"

#include <algorithm>

#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/goal_panel.h"
#include "board/ports/level_view.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "engine/app/input.h"

namespace board {

namespace {

using Blocks = std::vector<std::shared_ptr<IBlockModel>>;

// Compares addresses, so two different blocks with equal contents are not taken for one another.
bool Holds(const Blocks& list, const IBlockModel& block) {
  return std::any_of(list.begin(), list.end(), [&block](const auto& b) { return b.get() == &block; });
}

// A block that lacks the flag is not recorded, so a later restore does not give it an ability it
// did not have. The check for an existing entry keeps the list free of duplicates when the
// disabling step runs twice.
void TryRemoveFlag(IBlockModel& block, EBlockState flag, Blocks& list) {
  if (Holds(list, block) || !HasFlags(block.State(), flag)) return;
  // Clears this flag alone: a state of 0b111 with a flag of 0b010 becomes 0b101, and the other
  // abilities stay.
  block.SetState(block.State() & ~flag);
  // The list keeps a shared pointer, so a recorded block stays alive, and can still be written to,
  // even if the board has dropped it meanwhile.
  list.push_back(block.shared_from_this());
}

// A block without an entry is left as it is. The entry is erased together with the restore, so a
// cell named twice is handled once, and a later disabling step can take the flag from the block
// again.
void TryRestoreFlag(IBlockModel& block, EBlockState flag, Blocks& list) {
  const auto it = std::find_if(list.begin(), list.end(), [&block](const auto& b) { return b.get() == &block; });
  if (it == list.end()) return;
  block.SetState(block.State() | flag);
  list.erase(it);
}

// Leaves the list unchanged; the caller has to clear it.
void SetOnAll(const Blocks& list, EBlockState flag) {
  for (const auto& block : list) block->SetState(block->State() | flag);
}

}  // namespace

HardTutorialStepRoutine DisableAllBlockInputExecutor::Execute(IHardTutorialModel& model,
                                                              std::shared_ptr<const HardTutorialStepExecutorData>) {
  return InstantStep([this, &model] {
    for (IBlockModel* block : _levelModel.IterateLevel()) {
      if (!block) continue;
      // Each ability has its own list, so a block that could be selected but not swapped is
      // recorded for selection only and gets back only that.
      TryRemoveFlag(*block, EBlockState::ALLOW_SELECTION_FROM_INPUT, model.BlocksWithBlockedSelection());
      TryRemoveFlag(*block, EBlockState::CAN_BE_SWAPPED, model.BlocksWithBlockedSwap());
      TryRemoveFlag(*block, EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT, model.BlocksWithBlockedDoubleTap());
    }
  });
}

HardTutorialStepRoutine AllowBlockInputExecutor::Execute(IHardTutorialModel& model,
                                                         std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, &model, data] {
    if (!data) return;
    const bool swap = _type == EHardTutorialStepExecutorType::ALLOW_BLOCKS_SWAP;
    // A position that holds no block when the step runs unlocks nothing; the remaining positions
    // are still handled.
    for (const Vector2Int cell : data->Positions) {
      IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
      if (!block) continue;
      // Selection comes back for both step types, because neither a swap nor a double touch is of
      // use without it: PlayerHasAMove also asks for selection together with one of the other two
      // flags.
      TryRestoreFlag(*block, EBlockState::ALLOW_SELECTION_FROM_INPUT, model.BlocksWithBlockedSelection());
      if (swap)
        TryRestoreFlag(*block, EBlockState::CAN_BE_SWAPPED, model.BlocksWithBlockedSwap());
      else
        TryRestoreFlag(*block, EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT, model.BlocksWithBlockedDoubleTap());
    }
  });
}

HardTutorialStepRoutine EnableAllBlockInputExecutor::Execute(IHardTutorialModel& model,
                                                             std::shared_ptr<const HardTutorialStepExecutorData>) {
  return InstantStep([&model] {
    SetOnAll(model.BlocksWithBlockedDoubleTap(), EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT);
    SetOnAll(model.BlocksWithBlockedSelection(), EBlockState::ALLOW_SELECTION_FROM_INPUT);
    SetOnAll(model.BlocksWithBlockedSwap(), EBlockState::CAN_BE_SWAPPED);
    // Clearing matters as much as setting the flags: a block left in a list would be passed over
    // by TryRemoveFlag, and the next disabling step would not lock it.
    model.BlocksWithBlockedDoubleTap().clear();
    model.BlocksWithBlockedSelection().clear();
    model.BlocksWithBlockedSwap().clear();
  });
}

HardTutorialStepRoutine AllowToolUsageOverBlocks::Execute(IHardTutorialModel&,
                                                          std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    // Null data and an empty position list have the same effect: the list ends up empty and the
    // restriction is lifted.
    _allowedBlocks.clear();
    if (data) _allowedBlocks = data->Positions;
  });
}

// With (2,3) and (2,4) in the list, a touch on (2,3) is accepted and one on (5,5) is refused.
bool AllowToolUsageOverBlocks::CheckCanTouch(Vector2Int cell) const {
  return _allowedBlocks.empty() ||
         std::find(_allowedBlocks.begin(), _allowedBlocks.end(), cell) != _allowedBlocks.end();
}

void SetAllowedToolsToSelectExecutor::Initialize() {
  // The callback reads _allowedTools each time it is called, so a later Execute changes its answer
  // without a new registration. It answers true for a listed tool. It captures this, so the
  // executor must live as long as the controller may call it.
  _toolController.RegisterToolSelectionBlocker([this](EToolType tool) {
    return std::find(_allowedTools.begin(), _allowedTools.end(), tool) != _allowedTools.end();
  });
}

HardTutorialStepRoutine SetAllowedToolsToSelectExecutor::Execute(
    IHardTutorialModel&, std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    // An empty list matches no tool here, the opposite of the cell list in
    // AllowToolUsageOverBlocks: after null data or an empty Tools the callback answers false for
    // every tool.
    _allowedTools.clear();
    if (data) _allowedTools = data->Tools;
  });
}

HardTutorialStepRoutine SetFreeToolsExecutor::Execute(IHardTutorialModel&,
                                                      std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    // Null data leaves the controller as it was, while an empty list is still passed on.
    if (data) _toolController.SetFreeTools(data->Tools);
  });
}

HardTutorialStepRoutine SetAutomaticTipsEnabledExecutor::Execute(
    IHardTutorialModel&, std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    if (!data) return;
    if (_blockTipAnalyzer) _blockTipAnalyzer->SetEnable(data->Flag);
    if (data->Flag) {
      // The search starts at once only when the board is at rest and no tool is playing. Otherwise
      // the step leaves the analyzer enabled and asks for nothing more.
      if (_blockTipAnalyzer && _interactionContext.StateMechanic() == EStateMechanic::Not &&
          !_toolController.IsToolPlaying())
        _blockTipAnalyzer->CheckPossibleCombines();
      return;
    }
    // Reached only when Flag is false. The visual is a separate object from the analyzer, so a tip
    // already on screen is stopped explicitly, even in a scene that has no analyzer.
    if (_blockTipVisualController) _blockTipVisualController->StopTip();
  });
}

HardTutorialStepRoutine SetBlockTipExecutor::Execute(IHardTutorialModel&,
                                                     std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    if (!data || !data->BlockTip.BlockToSwipe || !data->BlockTip.SwipeDirection || !_blockTipVisualController) return;
    IBlockModel* main = _levelModel.GetBlockOrDefault(*data->BlockTip.BlockToSwipe);
    if (!main) return;
    // Related cells without a block are dropped and the tip plays with a shorter list, whereas a
    // missing main block has already cancelled it above.
    std::vector<IBlockModel*> second;
    for (const Vector2Int cell : data->BlockTip.RelatedBlocks)
      if (IBlockModel* block = _levelModel.GetBlockOrDefault(cell)) second.push_back(block);
    _blockTipVisualController->PlayTip(BlockTipData(main, *data->BlockTip.SwipeDirection, second));
  });
}

HardTutorialStepRoutine OutlineBlocksExecutor::Execute(IHardTutorialModel&,
                                                       std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    if (data) _outline.SetHighlightedBlocks(data->Positions);
  });
}

engine::Vec3 OutlineUIElementExecutor::ObtainPosition(ETutorialTargetUIElementType element) const {
  switch (element) {
    case ETutorialTargetUIElementType::GOALS: {
      // The first goal stands for the whole group; without goals the result is a default Vec3.
      const auto goals = _goalModel.Goals();
      return goals.empty() ? engine::Vec3{} : _goalPanel.GetGoalCenter(goals.front());
    }
    case ETutorialTargetUIElementType::MOVES: return _goalPanel.MovesPosition();
    case ETutorialTargetUIElementType::SHOVEL: return _toolController.GetToolCenter(EToolType::SHOVEL);
    case ETutorialTargetUIElementType::TONGS: return _toolController.GetToolCenter(EToolType::TONGS);
    case ETutorialTargetUIElementType::HAMMER: return _toolController.GetToolCenter(EToolType::HAMMER);
  }
  return {};
}

HardTutorialStepRoutine OutlineUIElementExecutor::Execute(IHardTutorialModel&,
                                                          std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    if (!data) return;
    // Tools are outlined through a different call from goals and moves. A new tool element has to
    // be added here as well as in ObtainPosition, or it would take the second path.
    const bool tool = data->UIElement == ETutorialTargetUIElementType::SHOVEL ||
                      data->UIElement == ETutorialTargetUIElementType::TONGS ||
                      data->UIElement == ETutorialTargetUIElementType::HAMMER;
    if (tool)
      _outlineView.OutlineInterfacePosition(ObtainPosition(data->UIElement), data->Anchor);
    else
      _outlineView.OutlinePosition(ObtainPosition(data->UIElement), data->Anchor);
  });
}

HardTutorialStepRoutine RemoveHightlightExecutor::Execute(IHardTutorialModel&,
                                                          std::shared_ptr<const HardTutorialStepExecutorData>) {
  return InstantStep([this] {
    // Both kinds of outline are removed whichever was shown, so this one step can follow either
    // outlining step.
    _outline.Clear();
    _outlineView.Hide();
  });
}

HardTutorialStepRoutine SetHelpingTextExecutor::Execute(IHardTutorialModel&,
                                                        std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    if (data) _text.Get().ShowCoreTutorial(data->LvlName, data->Step);
  });
}

HardTutorialStepRoutine RemoveHelpingTextExecutor::Execute(IHardTutorialModel&,
                                                           std::shared_ptr<const HardTutorialStepExecutorData>) {
  return InstantStep([this] {
    // TryGet is used instead of Get so that hiding does not create the text merely to hide it.
    if (IHardTutorialText* text = _text.TryGet()) text->Hide();
  });
}

HardTutorialStepRoutine ShowHandExecutor::Execute(IHardTutorialModel&,
                                                  std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return InstantStep([this, data] {
    if (!data || data->Positions.empty()) return;
    // Further positions are ignored: given (1,2) and (4,2), the hand is shown at (1,2).
    _hand.Get().Show(_levelView.TransformPosition(data->Positions.front()), data->HandAnimation);
  });
}

HardTutorialStepRoutine RemoveHandExecutor::Execute(IHardTutorialModel&,
                                                    std::shared_ptr<const HardTutorialStepExecutorData>) {
  return InstantStep([this] {
    if (IHardTutorialHandView* hand = _hand.TryGet()) hand->Hide();
  });
}

HardTutorialStepRoutine WaitUntilToolSelectedExecutor::Execute(IHardTutorialModel&,
                                                               std::shared_ptr<const HardTutorialStepExecutorData>) {
  // A tool that is already selected ends the wait at the first check.
  return HardTutorialStepRoutine([this] { return _toolController.CurrentTool() == EToolType::NONE; });
}

HardTutorialStepRoutine WaitUntilToolUsedExecutor::Execute(IHardTutorialModel&,
                                                           std::shared_ptr<const HardTutorialStepExecutorData>) {
  // The wait ends as soon as a check finds a tool playing, not when the playing is over. A script
  // that needs the tool's effect to be complete has to wait for that separately.
  return HardTutorialStepRoutine([this] { return !_toolController.IsToolPlaying(); });
}

HardTutorialStepRoutine WaitUntilTouchDownExecutor::Execute(IHardTutorialModel&,
                                                            std::shared_ptr<const HardTutorialStepExecutorData>) {
  // The pointer's place is not looked at, so a press anywhere ends the wait.
  return HardTutorialStepRoutine([this] { return !_input.GetPointerDown(); });
}

WaitUntilToolTouchExecutor::WaitUntilToolTouchExecutor(IToolInputController& toolInputController) {
  _subscription = toolInputController.OnIndexTouch.Subscribe([this](Vector2Int cell) { OnIndexTouch(cell); });
}

void WaitUntilToolTouchExecutor::OnIndexTouch(Vector2Int cell) {
  // While nothing is awaited the optional is empty and touches have no effect; a touch on another
  // cell leaves the wait in place.
  if (_waitingForTouch && *_waitingForTouch == cell) _waitingForTouch.reset();
}

HardTutorialStepRoutine WaitUntilToolTouchExecutor::Execute(IHardTutorialModel&,
                                                            std::shared_ptr<const HardTutorialStepExecutorData> data) {
  return HardTutorialStepRoutine([this, data, first = true]() mutable {
    // The cell is set at the first check and not when Execute is called, so an earlier touch does
    // not count. The flag lives in the lambda, which is why the lambda is mutable and each run
    // sets its cell once.
    if (first) {
      first = false;
      if (!data || data->Positions.empty()) return false;
      // Replaces a cell that an interrupted run may have left behind. With positions (3,4) and
      // (5,6) only (3,4) is awaited.
      _waitingForTouch = data->Positions.front();
    }
    return _waitingForTouch.has_value();
  });
}

HardTutorialStepRoutine SetUIElementsEnabledExecutor::Execute(IHardTutorialModel&,
                                                              std::shared_ptr<const HardTutorialStepExecutorData>) {
  return InstantStep([] {});
}

HardTutorialStepRoutine WaitUntilBlockActionExecutor::Execute(IHardTutorialModel&,
                                                              std::shared_ptr<const HardTutorialStepExecutorData>) {
  return HardTutorialStepRoutine([this, movesAtStart = -1]() mutable {
    // The starting value of -1 marks the first check; from then on the stored move count, zero or
    // more, keeps this block from running again.
    if (movesAtStart < 0) {
      // Asked before anything is changed, so a step that is passed over leaves the board's loop as
      // it found it.
      if (!PlayerHasAMove()) return false;
      movesAtStart = _goalModel.UsedMoves();
      // The current free-context setting is read and handed back, so the call is meant to change
      // only whether the loop runs.
      if (!_stateMechanicController.IsRun())
        _stateMechanicController.SetStateMechanicController(true, _stateMechanicController.IsFreeContextDisable());
    }
    // If 3 moves were used at the start, the step waits while the count is 3. At 4 it still waits
    // until the state mechanic is back to Not, so effects that follow the move are not cut short.
    const bool moved = _goalModel.UsedMoves() > movesAtStart;
    return !(moved && _interactionContext.StateMechanic() == EStateMechanic::Not);
  });
}

bool WaitUntilBlockActionExecutor::PlayerHasAMove() const {
  if (!_blockTipAnalyzer || _blockTipAnalyzer->FindBestMoveNow()) return true;
  // A special the player may fire with a second touch, or by swapping it with a
  // neighbour: the move search counts neither as a move.
  constexpr EBlockState kSwap = EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED;
  for (IBlockModel* block : _levelModel.IterateLevel()) {
    if (!block || block->CurrentType() != EBlockType::BOMB) continue;
    if (HasFlags(block->State(), EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT))
      return true;
    if (!HasFlags(block->State(), kSwap)) continue;
    // For a bomb at (2,5) the cells tried are (3,5), (1,5), (2,6) and (2,4); diagonals do not
    // count.
    for (const Vector2Int step : {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}}) {
      const IBlockModel* neighbour = _levelModel.GetBlockOrDefault(block->Position() + step);
      // The neighbour needs only the swap flag, since the bomb is the block that gets selected. A
      // cell without a block gives null and is passed over.
      if (neighbour && HasFlags(neighbour->State(), EBlockState::CAN_BE_SWAPPED)) return true;
    }
  }
  return false;
}

}  // namespace board
