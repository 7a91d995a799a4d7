/*
 * Polls the pointer on each update while enabled and hands a press that every blocker accepts to
 * OnIndexTouch through a zero-length timer, with _clicked holding off further presses until it
 * runs.
 */
#include "board/input/tool_input.h"

#include <algorithm>

#include "board/boosters/tool_controller.h"
#include "board/input/camera.h"
#include "board/input/mouse_index_provider.h"
#include "board/ports/level_view.h"
#include "engine/app/input.h"

namespace board {

void ToolInputController::CustomUpdate(float) {
  if (!_enabled || !_input.GetPointerDown()) return;
  const Vector2Int cell = PointerCell(_camera, _levelView, _input);
  if (_clicked) return;
  if (!std::all_of(_blockers.begin(), _blockers.end(),
                   [cell](const IToolInputBlocker* blocker) { return blocker->CheckCanTouch(cell); }))
    return;
  _clicked = true;
  // Delivered in the timers' turn of the next fixed step, after the mechanic loop.
  _eventFixedUpdate.StartAfterTimeout(0.0f, [this, cell] {
    if (_disposed) return;
    // Cleared before the raise, so the gate is open again whatever the listeners do.
    _clicked = false;
    OnIndexTouch.Raise(cell);
  });
}

void ToolInputController::Dispose() {
  _disposed = true;
  OnIndexTouch.Clear();
}

}  // namespace board
