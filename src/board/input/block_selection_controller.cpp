/*
 * Shows a highlight on a touched block after a short delay and takes it away when the block is
 * swiped, double-touched, moved or destroyed. A touched block waits in `_pending` until the timer
 * fires, then passes to `_selected` while its highlight is visible. Nearly every event ends in
 * Deselect, which cancels both stages, so at most one block is waiting or highlighted.
 */
#include "board/input/block_selection_controller.h"

#include "board/input/block_input.h"
#include "board/input/block_selection_highlight.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"

namespace board {

BlockSelectionController::BlockSelectionController(IBlockInputController& blockInputController, ILevelModel& levelModel,
                                                   IBlockSelectionHighlight& highlight,
                                                   app::IFiberManager& fiberManager, float delaySelectBlockTime)
    : _blockInputController(blockInputController),
      _highlight(highlight),
      _fiberManager(fiberManager),
      _delaySelectBlockTime(delaySelectBlockTime) {
  _subscriptions += blockInputController.OnTouch.Subscribe([this](IBlockModel* model) { HandleTouch(model); });
  _subscriptions +=
      blockInputController.OnDoubleTouch.Subscribe([this](IBlockModel& model) { HandleDoubleTouch(model); });
  _subscriptions += blockInputController.OnSwipe.Subscribe(
      [this](IBlockModel& model, Vector2Int direction) { HandleSwipe(model, direction); });
  _subscriptions += levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HandleBlockDestroy(block); });
  // A highlight is placed once, at the position the block had when shown, and does not follow it,
  // so a change of cell has to end it just as destruction does.
  _subscriptions += levelModel.OnChipIndexChanged.Subscribe([this](IBlockModel& block) { HandleBlockGone(block); });
  _subscriptions += levelModel.OnBlockSwapped.Subscribe([this](IBlockModel& a, IBlockModel& b) {
    HandleBlockGone(a);
    HandleBlockGone(b);
  });
}

void BlockSelectionController::Initialize() { _highlight.Make(); }

// Starting with Deselect restarts the delay on each touch: with a delay of 0.2, touches at 0 and
// 0.1 give one highlight at 0.3, for the second block. A null model only cancels.
void BlockSelectionController::HandleTouch(IBlockModel* model) {
  Deselect();
  if (model == nullptr) return;
  _pending = model->shared_from_this();
  _routine = _fiberManager.StartAfterTimeout(_delaySelectBlockTime, [this] {
    auto model = std::move(_pending);
    _pending.reset();
    // The pending pointer keeps the object alive through the delay, but the block may have left
    // the board meanwhile, hence the check.
    if (model && !model->Destroyed()) Show(model);
  });
}

void BlockSelectionController::HandleDoubleTouch(IBlockModel&) { Deselect(); }

void BlockSelectionController::HandleSwipe(IBlockModel&, Vector2Int) { Deselect(); }

void BlockSelectionController::HandleBlockDestroy(IBlockModel& block) { HandleBlockGone(block); }

void BlockSelectionController::HandleBlockGone(const IBlockModel& block) {
  // The touched block counts too: its highlight must not appear where it no longer is.
  if (_selected.get() == &block || _pending.get() == &block) Deselect();
}

void BlockSelectionController::Show(const std::shared_ptr<IBlockModel>& model) {
  _selected = model;
  _highlight.Show(model->Position());
}

void BlockSelectionController::Deselect() {
  _fiberManager.StopFiber(_routine);
  _routine = {};
  _pending.reset();
  // A block that was still waiting has no highlight to hide, and the input controller then keeps
  // its own selection.
  if (!_selected) return;
  _highlight.Hide();
  _selected.reset();
  // Often runs inside an event raised by the input controller; ResetSelect raises nothing, so this
  // does not loop back here.
  _blockInputController.ResetSelect();
}

void BlockSelectionController::Dispose() {
  // The timer's callback captures `this`, so it is stopped before the rest is torn down.
  _fiberManager.StopFiber(_routine);
  _pending.reset();
  _selected.reset();
  _highlight.Destroy();
  _subscriptions.Clear();
}

}  // namespace board
