#pragma once
// "Tell me when this block's clip has ended": a rule that keeps a cell until its block's
// view has finished playing waits here.

#include <functional>

#include "board/ports/block_animation_type.h"

namespace board {

class IBlockModel;

// Waits for the end of a clip on a block's view.
class IBlockWaiteAnimationAnimator {
 public:
  virtual ~IBlockWaiteAnimationAnimator() = default;
  // Waits for the clip the view is playing now; true when the block is waited for.
  virtual bool Animate(IBlockModel& block, std::function<void()> onEnded) = 0;
  // Starts `animation` and waits for it; false when nothing started (then onEnded never runs).
  virtual bool Animate(IBlockModel& block, EBlockAnimationType animation, bool waitDestroy,
                       std::function<void()> onEnded) = 0;
};

}  // namespace board
