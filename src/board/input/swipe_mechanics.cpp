/*
 * Turns swipe and double-touch events into board actions in two stages: the event handlers only
 * note the block, and Execute acts on it later. Both mechanics hold the block by shared pointer
 * and read its destroyed state and position afresh when they run. _isNeedExecute is both the gate
 * of Execute and the answer of IsWorkContext. Swipes pile up in a list and get one attempt each; a
 * double touch fills a single slot and may stay there over several runs.
 */
#include "board/input/swipe_mechanics.h"

#include <algorithm>

#include "board/activation/block_activation.h"
#include "board/activation/swap_chains.h"
#include "board/input/block_input.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"

namespace board {

SwipeMechanic::SwipeMechanic(ILevelGoalModel& levelGoalModel, ILevelModel& levelModel,
                             IBlockInputController& blockInputController, IInteractionContext& interactionContext,
                             ISwapMovementController& swapMovementController, ISwapMovementHandler& swapMovementHandler,
                             BoardAnnouncements& announcements)
    : _levelGoalModel(levelGoalModel),
      _levelModel(levelModel),
      _interactionContext(interactionContext),
      _swapMovementController(swapMovementController),
      _swapMovementHandler(swapMovementHandler),
      _announcements(announcements) {
  _onSwipe = blockInputController.OnSwipe.Subscribe(
      [this](IBlockModel& block, Vector2Int direction) { HandleSwipe(block, direction); });
}

void SwipeMechanic::HandleSwipe(IBlockModel& block, Vector2Int direction) {
  if (_levelGoalModel.Moves() == 0 || IsQueued(block)) return;
  _swapsCache.emplace_back(block.shared_from_this(), direction);
  _isNeedExecute = true;
}

bool SwipeMechanic::IsQueued(const IBlockModel& block) const {
  return std::any_of(_swapsCache.begin(), _swapsCache.end(),
                     [&block](const auto& entry) { return entry.first.get() == &block; });
}

void SwipeMechanic::Execute() {
  if (!_isNeedExecute) return;
  // The list is taken out and the flag dropped before a swap is tried, so a swipe raised while
  // TrySwap runs lands in a fresh list and waits for the next run. A moved-from vector has no
  // guaranteed content, hence the explicit clear.
  const auto swaps = std::move(_swapsCache);
  _swapsCache.clear();
  _isNeedExecute = false;
  for (const auto& [block, direction] : swaps) {
    // A block destroyed since its swipe stands nowhere.
    if (block->Destroyed()) continue;
    // From the cell the block stands in now: it may have fallen since the swipe.
    const Vector2Int origin = block->Position();
    const Vector2Int targetCell = origin + direction;
    if (_interactionContext.GetFrameState(origin) == EModelState::Lock) continue;
    if (!_swapMovementController.CheckSwap(*block, direction)) continue;
    if (_interactionContext.GetFrameState(targetCell) == EModelState::Lock) continue;
    // An empty target cell does not drop the swipe: the model then carries a null second block.
    IBlockModel* target = _levelModel.GetBlockOrDefault(targetCell);
    SwapModel model(block, target ? target->shared_from_this() : nullptr, direction);
    _announcements.OnSound.Raise(ECoreAudio::SWIPE);
    _swapMovementHandler.TrySwap(model);
  }
}

DoubleTouchMechanic::DoubleTouchMechanic(ILevelGoalModel& levelGoalModel, IBlockInputController& blockInputController,
                                         IInteractionContext& interactionContext,
                                         IBlockSingleActivationController& singleActivation)
    : _levelGoalModel(levelGoalModel), _interactionContext(interactionContext), _singleActivation(singleActivation) {
  _onDoubleTouch =
      blockInputController.OnDoubleTouch.Subscribe([this](IBlockModel& block) { HandleDoubleTouch(block); });
}

void DoubleTouchMechanic::HandleDoubleTouch(IBlockModel& block) {
  // While a tap is pending a second one is ignored, even on another block.
  if (_levelGoalModel.Moves() == 0 || _clickBlock) return;
  _clickBlock = block.shared_from_this();
  _isNeedExecute = true;
}

void DoubleTouchMechanic::Execute() {
  if (!_isNeedExecute) return;
  if (!_clickBlock || _clickBlock->Destroyed()) return Drop();
  // Read before TryActivate, so the action data names the cell the block fired from.
  const Vector2Int position = _clickBlock->Position();
  // A locked cell or a block that cannot fire yet keeps the tap queued while the board
  // works; once no cell of the board is held, a tap that still cannot fire never will.
  if (_interactionContext.GetFrameState(position) != EModelState::Free ||
      !_singleActivation.CanActivate(*_clickBlock) || !_singleActivation.TryActivate(*_clickBlock)) {
    if (_interactionContext.LockedFrames().empty()) Drop();
    return;
  }
  ActionData data;
  data.FirstBlock = _clickBlock;
  data.FirstPosition = position;
  data.OneAction = true;
  // The slot is emptied before the context and the move counter are told, so code they call finds
  // no pending tap. data is filled first because Drop releases _clickBlock. A move is spent only
  // here, after TryActivate has succeeded.
  Drop();
  _interactionContext.SetActionInput(true);
  _interactionContext.SetActionData(data);
  _levelGoalModel.MakeMove();
}

void DoubleTouchMechanic::Drop() {
  _clickBlock.reset();
  _isNeedExecute = false;
}

}  // namespace board
