#pragma once
// A belt's step as the mechanic waits for it: started while the board still holds every
// block of the belt at its old cell, reported once the last block has arrived. The
// presentation plays it (presentation/conveyor_animator.h).

#include "board/mechanics/conveyors/conveyor_model.h"
#include "engine/core/event.h"

namespace board {

class IConveyorAnimator {
 public:
  virtual ~IConveyorAnimator() = default;
  engine::Event<IConveyorModel&> OnAnimationEnd;
  // Called while the board still holds every block of the belt at its old cell.
  virtual void AnimateConveyor(IConveyorModel& conveyor) = 0;
};

}  // namespace board
