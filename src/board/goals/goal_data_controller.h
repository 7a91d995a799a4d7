#pragma once
// What the board asks of the goals (least form until the goals arrive): does a block still
// count toward a goal, and has the goal presentation taken a destroyed block over.

#include "board/model/block_type.h"

namespace board {

class IBlockModel;
class IBlockModelBehaviour;

class IGoalDataController {
 public:
  virtual ~IGoalDataController() = default;
  // Some goal this kind counts for still needs pieces; fullGoals also asks the goal models
  // that mechanics register besides the level's own.
  virtual bool IsBlockToGoal(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const = 0;
  // The same for the layer's type, colour and special kind.
  virtual bool IsBlockToGoal(const IBlockModelBehaviour& layer, bool fullGoals) const = 0;
};

class IGoalViewDataController {
 public:
  virtual ~IGoalViewDataController() = default;
  // The goal presentation plays this destroyed block's before-goal clip and flies its icon.
  virtual bool IsViewBlock(const IBlockModel& block) const = 0;
};

}  // namespace board
