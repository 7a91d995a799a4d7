/*
 * Turns a pointer press into a board cell, from screen to world by the camera and from world to
 * cell by the level view. The cell is not checked against the board here, and without subscribers
 * it is not computed.
 */
#include "board/engine/input/mouse_index_provider.h"

#include "board/engine/input/game_camera.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/app/input.h"

namespace board {

Vector2Int MouseIndexProvider::GetMouseIndex() const {
  const engine::Vec2 pointer = _input.PointerPosition();
  return _levelViewController.InverseTransformPosition(_gameCamera.ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}));
}

void MouseIndexProvider::Dispose() { _gameCamera.Destroy(); }

void FrameInputController::CustomUpdate(float) {
  if (_input.GetPointerDown() && OnTouchIndex.HasSubscribers()) OnTouchIndex.Raise(_mouseIndexProvider.GetMouseIndex());
}

}  // namespace board
