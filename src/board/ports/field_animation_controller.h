#pragma once
// The field's show and hide: what the level's end asks of the board's pictures before its
// windows come.

namespace board {

class IFieldAnimationController {
 public:
  virtual ~IFieldAnimationController() = default;
  virtual void AnimatedShow() = 0;
  virtual void AnimatedHide() = 0;
};

}  // namespace board
