/*
 * Maps the pointer's window position to a board cell and raises a press event with it. PointerCell
 * does the conversion, MouseIndexProvider supplies its collaborators, and FrameInputController
 * polls the pointer in each update.
 */
#include "board/input/mouse_index_provider.h"

#include "board/input/camera.h"
#include "board/ports/level_view.h"
#include "engine/app/input.h"

namespace board {

Vector2Int PointerCell(const IGameCamera& camera, const ILevelViewTransform& levelView, const engine::IInput& input) {
  const engine::Vec2 pointer = input.PointerPosition();
  return levelView.InverseTransformPosition(camera.ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}));
}

Vector2Int MouseIndexProvider::GetMouseIndex() const { return PointerCell(_gameCamera, _levelViewController, _input); }

void MouseIndexProvider::Dispose() { _gameCamera.Destroy(); }

void FrameInputController::CustomUpdate(float) {
  // The cell is computed only when the press has a listener.
  if (_input.GetPointerDown() && OnTouchIndex.HasSubscribers()) OnTouchIndex.Raise(_mouseIndexProvider.GetMouseIndex());
}

}  // namespace board
