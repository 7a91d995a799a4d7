#pragma once
// What the board asks the level's goals: does a kind of block still count toward a goal.
// Implemented by the goals; the board's rules that aim at useful blocks ask it.

#include "board/model/block_type.h"

namespace board {

class IBlockModelBehaviour;

class IGoalDataController {
 public:
  virtual ~IGoalDataController() = default;
  // True when a level goal still needs this kind (amounts in flight already taken off);
  // with fullGoals also when another goal model (a plaid's own goal) needs it.
  virtual bool IsBlockToGoal(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const = 0;
  // The same with the layer's type, colour and kind.
  virtual bool IsBlockToGoal(const IBlockModelBehaviour& layer, bool fullGoals) const = 0;
};

}  // namespace board
