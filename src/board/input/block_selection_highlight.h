#pragma once
// What shows the selected block, as the selection asks it: made once out of sight, put on
// a cell, taken away. The selection's timing (the delay after a touch, the ends) stays
// the rules'; the highlight only follows.

#include "board/model/vector2_int.h"

namespace board {

class IBlockSelectionHighlight {
 public:
  virtual ~IBlockSelectionHighlight() = default;
  // Makes the highlight, once, hidden out of sight.
  virtual void Make() = 0;
  virtual void Show(Vector2Int cell) = 0;
  virtual void Hide() = 0;
  // Gone with the selection.
  virtual void Destroy() = 0;
};

}  // namespace board
