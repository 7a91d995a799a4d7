#pragma once
// Whether anything still shows a block moving: the rules that move blocks wait on it. Every
// animator answers it, and the mediator for all of them at once; none holds cell locks (the
// mechanic that starts an animation locks and frees its cells).

namespace board {

class IBlockModel;

// Implemented by every board animator.
class IBlockAnimator {
 public:
  virtual ~IBlockAnimator() = default;
  virtual bool HaveAnimations() const = 0;
  virtual bool IsAnimating(const IBlockModel& block) const = 0;
  // Drops all work at once; unless the animator says otherwise no callback runs.
  virtual void StopAllAnimations() = 0;
};

// Answers for every animator of the level scene at once.
class IBlockAnimatorMediator {
 public:
  virtual ~IBlockAnimatorMediator() = default;
  virtual bool HaveAnimations() const = 0;
  virtual bool IsAnimating(const IBlockModel& block) const = 0;
  virtual void StopAllAnimations() = 0;
};

// Nothing shows a block moving: a rule run without views never waits here.
class NullBlockAnimatorMediator : public IBlockAnimatorMediator {
 public:
  bool HaveAnimations() const override { return false; }
  bool IsAnimating(const IBlockModel&) const override { return false; }
  void StopAllAnimations() override {}
};

}  // namespace board
