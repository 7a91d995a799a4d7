#pragma once
// What the board's spawners and builders ask of the goals (least form until the goals
// arrive): whether the goals still need blocks of a kind, and the one-screen tutorials a
// level's mechanics ask for while it is built. Both are optional to their callers: without
// them no block is needed and no tutorial is asked for.

#include <cstdint>

#include "board/model/block_type.h"

namespace board {

class IGoalDataController {
 public:
  virtual ~IGoalDataController() = default;
  // True when a goal this kind counts toward has more left than `needBlock`.
  virtual bool IsBlockCountToGoal(EBlockType block, EChipType chip, EBombType bomb, std::int32_t needBlock,
                                  bool fullGoals) const = 0;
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
