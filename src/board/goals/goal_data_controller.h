#pragma once
// What the board asks of the goals (least form until the goals arrive): does a kind of
// block still count toward a goal, has the goal presentation taken a destroyed block over,
// and which one-screen tutorials a level's mechanics ask for while it is built. All are
// optional to their callers: without them nothing counts and no tutorial is asked for.

#include <cstdint>

#include "board/model/block_type.h"

namespace board {

class IBlockModel;
class IBlockModelBehaviour;

class IGoalDataController {
 public:
  virtual ~IGoalDataController() = default;
  // Some goal this kind counts for still needs pieces (amounts in flight taken off);
  // fullGoals also asks the goal models that mechanics register besides the level's own.
  virtual bool IsBlockToGoal(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const = 0;
  // The same for the layer's type, colour and special kind.
  virtual bool IsBlockToGoal(const IBlockModelBehaviour& layer, bool fullGoals) const = 0;
  // True at the first goal this kind counts toward with more left than `needBlock`.
  virtual bool IsBlockCountToGoal(EBlockType block, EChipType chip, EBombType bomb, std::int32_t needBlock,
                                  bool fullGoals) const = 0;
};

class IGoalViewDataController {
 public:
  virtual ~IGoalViewDataController() = default;
  // The goal presentation plays this destroyed block's before-goal clip and flies its icon.
  virtual bool IsViewBlock(const IBlockModel& block) const = 0;
};

enum class EMechanicaType : std::int32_t {
  Block = 0,
  Coffee = 1,
  Portal = 2,
  Jelly = 3,
  Ticket = 4,
  Conveyor = 5,
  Hole = 6,
  Level = 7,
  SpecialSpawning = 8,
};

class ISoftTutorialDataController {
 public:
  virtual ~ISoftTutorialDataController() = default;
  virtual void SetTutorialMechanica(EMechanicaType mechanica) = 0;
};

}  // namespace board
