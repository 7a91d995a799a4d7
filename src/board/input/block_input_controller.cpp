/*
 * Turns the pointer's state and the cell under it into touch, swipe and double-touch events, once
 * per update. One selected block and a pressed flag carry over between frames, and the branches of
 * the update are tried in a fixed order: double touch, new press, drag, release, then tap on a
 * neighbour. Listeners may call back into ResetSelect while an event is raised, so the order of
 * raising and changing the selection matters.
 */
#include "board/input/block_input_controller.h"

#include <cstdlib>

#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "engine/app/input.h"
#include "engine/ui/key_codes.h"

namespace board {

namespace {

// Counts steps along both axes: (2,3) and (3,3) give 1 and are neighbours, (2,3) and (3,4) give 2
// and are not, and a cell is not its own neighbour.
bool AreNeighbours(Vector2Int a, Vector2Int b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// The longer axis wins and a tie goes to the vertical one: (3,1) gives (1,0), while (1,1) gives
// (0,1).
Vector2Int DirectionToward(Vector2Int delta) {
  if (std::abs(delta.x) > std::abs(delta.y)) return delta.x > 0 ? Vector2Int{1, 0} : Vector2Int{-1, 0};
  return delta.y > 0 ? Vector2Int{0, 1} : Vector2Int{0, -1};
}

}  // namespace

void BlockInputController::SetEnabled(bool isEnabled) {
  ClearSelection();
  _mouseDown = false;
  _enabled = isEnabled;
  OnTouch.Raise(nullptr);
}

void BlockInputController::ResetSelect() {
  ClearSelection();
  _mouseDown = false;
}

void BlockInputController::Dispose() {
  ClearSelection();
  OnSpacePressed.Clear();
  OnTouchView.Clear();
  OnSwipe.Clear();
  OnDoubleTouch.Clear();
  OnTouch.Clear();
}

void BlockInputController::CustomUpdate(float) {
  if (_input.GetKeyDown(engine::keys::Space)) OnSpacePressed.Raise();
  if (!_enabled) return;
  // Every branch below waits on the pointer; finding its cell costs a camera ray a frame.
  if (!_input.GetPointerDown() && !_input.GetPointer() && !_input.GetPointerUp()) return;

  const Vector2Int cell = _mouseIndexProvider.GetMouseIndex();
  IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
  const bool down = _input.GetPointerDown();
  const bool nextToCurrent = IsNeighbourOfCurrent(cell);

  // A press next to the selected block is its swipe, not a touch of the neighbour.
  if (down && !nextToCurrent) OnTouchView.Raise(block);
  // A block that refuses selection is treated like an empty cell from here on: pressing it clears
  // the selection, though OnTouchView has already reported it.
  IBlockModel* touchable = block && HasFlags(block->State(), EBlockState::ALLOW_SELECTION_FROM_INPUT) ? block : nullptr;

  if (down && _current && touchable == _current.get() &&
      HasFlags(_current->State(), EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT)) {
    // The local pointer keeps the block alive and known, since a listener of OnTouch may reset the
    // selection before OnDoubleTouch is raised.
    const std::shared_ptr<IBlockModel> tapped = _current;
    OnTouch.Raise(tapped.get());
    OnDoubleTouch.Raise(*tapped);
    ClearSelection();
    return;
  }

  if (down && !nextToCurrent) {
    _mouseDown = true;
    // Raised before Select because a listener may answer with ResetSelect, which would wipe a
    // selection made first.
    OnTouch.Raise(touchable);
    if (touchable)
      Select(*touchable);
    else
      ClearSelection();
    return;
  }

  if (_mouseDown && _current && cell != _current->Position() && nextToCurrent) {
    const std::shared_ptr<IBlockModel> swiped = _current;
    const Vector2Int direction = DirectionToward(cell - swiped->Position());
    _mouseDown = false;
    ClearSelection();
    OnSwipe.Raise(*swiped, direction);
    return;
  }
  // Release keeps the selected block, which is what lets a later press count as a double touch or
  // as a swipe to a neighbour.
  if (_input.GetPointerUp()) {
    _mouseDown = false;
    return;
  }

  // A tap on a neighbour after the selected block was released.
  if (_input.GetPointer() && _current && nextToCurrent) {
    const std::shared_ptr<IBlockModel> swiped = _current;
    ClearSelection();
    OnSwipe.Raise(*swiped, cell - swiped->Position());
  }
}

bool BlockInputController::IsNeighbourOfCurrent(Vector2Int cell) const {
  return _current && AreNeighbours(cell, _current->Position());
}

void BlockInputController::Select(IBlockModel& block) {
  if (_current.get() == &block) return;
  ClearSelection();
  _current = block.shared_from_this();
  _onCurrentDestroy = block.OnDestroy.Subscribe([this](IBlockModel&) { ClearSelection(); });
}

void BlockInputController::ClearSelection() {
  // Unsubscribes first, because the event belongs to the block and dropping the pointer may
  // destroy that block.
  _onCurrentDestroy.Reset();
  _current.reset();
}

}  // namespace board
