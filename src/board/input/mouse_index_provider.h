#pragma once
// The board cell under the pointer, and the plain cell-pressed event of the board's
// diagnostic tools.

#include "app/main_loop.h"
#include "board/input/block_input.h"
#include "engine/core/event.h"

namespace engine {
class IInput;
}

namespace board {

class IGameCamera;
class ILevelViewTransform;

// The cell under the pointer: through the camera into the world, then into the board's
// cells; it may lie outside the board.
Vector2Int PointerCell(const IGameCamera& camera, const ILevelViewTransform& levelView, const engine::IInput& input);

// The pointer through the board camera into the world, then into a cell. It owns the end
// of the camera's life: the scope's teardown destroys the camera with it.
class MouseIndexProvider : public IMouseIndexProvider, public engine::IDisposable {
 public:
  MouseIndexProvider(IGameCamera& gameCamera, ILevelViewTransform& levelViewController, engine::IInput& input)
      : _gameCamera(gameCamera), _levelViewController(levelViewController), _input(input) {}
  // No bounds check: the cell may lie outside the board.
  Vector2Int GetMouseIndex() const override;
  void Dispose() override;

 private:
  IGameCamera& _gameCamera;
  ILevelViewTransform& _levelViewController;
  engine::IInput& _input;
};

class IFrameInputController {
 public:
  virtual ~IFrameInputController() = default;
  // The pointer went down on this cell (inside the board or not).
  engine::Event<Vector2Int> OnTouchIndex;
};

// Works whenever the scene runs, whatever the input rules say.
class FrameInputController : public IFrameInputController, public app::IUpdatable, public engine::IDisposable {
 public:
  FrameInputController(IMouseIndexProvider& mouseIndexProvider, engine::IInput& input)
      : _mouseIndexProvider(mouseIndexProvider), _input(input) {}
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { OnTouchIndex.Clear(); }

 private:
  IMouseIndexProvider& _mouseIndexProvider;
  engine::IInput& _input;
};

}  // namespace board
