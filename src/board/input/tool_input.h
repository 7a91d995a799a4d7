#pragma once
// While a tool is armed a press on the board is the tool's target, not a touch: the
// press becomes a cell, the vetoes may refuse it, and the tool gets it in the next fixed
// step, at most one press per step.

#include <vector>

#include "app/main_loop.h"
#include "board/boosters/tool_controller.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace engine {
class IInput;
}

namespace board {

class IGameCamera;
class ILevelViewTransform;

class ToolInputController : public IToolInputController, public app::IUpdatable, public engine::IDisposable {
 public:
  ToolInputController(IGameCamera& camera, ILevelViewTransform& levelView,
                      app::IAmbitEventFixedUpdate& eventFixedUpdate, std::vector<IToolInputBlocker*> blockers,
                      engine::IInput& input)
      : _camera(camera),
        _levelView(levelView),
        _eventFixedUpdate(eventFixedUpdate),
        _blockers(std::move(blockers)),
        _input(input) {}

  void SetEnabled(bool isEnabled) override { _enabled = isEnabled; }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  IGameCamera& _camera;
  ILevelViewTransform& _levelView;
  app::IAmbitEventFixedUpdate& _eventFixedUpdate;
  std::vector<IToolInputBlocker*> _blockers;
  engine::IInput& _input;
  bool _enabled = false;
  bool _clicked = false;
  bool _disposed = false;
};

}  // namespace board
