#pragma once
// The board's touch input: each frame, the cell under the pointer and whether the pointer
// went down, is held or went up decide touches, swipes and double taps. No timers, no
// drag distances: a drag swipes once the pointer reaches a neighbouring cell.

#include <memory>

#include "app/main_loop.h"
#include "board/input/block_input.h"
#include "engine/core/event.h"

namespace engine {
class IInput;
}

namespace board {

class ILevelModel;

class BlockInputController : public IBlockInputController, public app::IUpdatable, public engine::IDisposable {
 public:
  BlockInputController(engine::IInput& input, IMouseIndexProvider& mouseIndexProvider, ILevelModel& levelModel)
      : _input(input), _mouseIndexProvider(mouseIndexProvider), _levelModel(levelModel) {}

  void SetEnabled(bool isEnabled) override;
  void ResetSelect() override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  // The selected block, or none.
  IBlockModel* Current() const { return _current.get(); }

 private:
  void Select(IBlockModel& block);
  void ClearSelection();
  bool IsNeighbourOfCurrent(Vector2Int cell) const;

  engine::IInput& _input;
  IMouseIndexProvider& _mouseIndexProvider;
  ILevelModel& _levelModel;
  std::shared_ptr<IBlockModel> _current;
  engine::Subscription _onCurrentDestroy;
  bool _mouseDown = false;
  bool _enabled = false;
};

}  // namespace board
