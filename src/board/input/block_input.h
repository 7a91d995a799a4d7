#pragma once
// The board's pointer input: touches, swipes and double taps on blocks, and the cell
// under the pointer.

#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;

class IBlockInputController {
 public:
  virtual ~IBlockInputController() = default;
  // The space key went down this frame (whether or not input is enabled).
  engine::Event<> OnSpacePressed;
  // The pointer went down on the field (none for an empty cell).
  engine::Event<IBlockModel*> OnTouchView;
  // From a selected block toward a side neighbour; direction is a unit step.
  engine::Event<IBlockModel&, Vector2Int> OnSwipe;
  engine::Event<IBlockModel&> OnDoubleTouch;
  // The selection changed (none: cleared).
  engine::Event<IBlockModel*> OnTouch;
  // Off also forgets the selected block.
  virtual void SetEnabled(bool isEnabled) = 0;
  // Clears the selection and the press; raises nothing.
  virtual void ResetSelect() = 0;
};

class IMouseIndexProvider {
 public:
  virtual ~IMouseIndexProvider() = default;
  // The cell under the primary pointer; may lie outside the board.
  virtual Vector2Int GetMouseIndex() const = 0;
};

}  // namespace board
