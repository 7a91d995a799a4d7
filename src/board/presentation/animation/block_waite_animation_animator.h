#pragma once
// Waits for the end of a block's clip (one it starts or the one already playing) and then
// calls back. While it waits the board counts as animating, so mechanics hold still until
// destroy and before-goal clips are over.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/block_animator.h"
#include "board/ports/block_waite_animation_animator.h"
namespace board {

class IBlockView;
class ILevelViewController;

class BlockWaiteAnimationAnimator : public IBlockWaiteAnimationAnimator, public app::IUpdatable, public IBlockAnimator {
 public:
  struct AnimationData {
    std::vector<std::function<void()>> Actions;
    IBlockView* View = nullptr;
    const IBlockModel* Block = nullptr;
    // The block outlives its destruction while its clip is waited for.
    std::shared_ptr<IBlockModel> Keep;
  };

  explicit BlockWaiteAnimationAnimator(ILevelViewController& levelView) : _levelView(levelView) {}

  bool Animate(IBlockModel& block, std::function<void()> onEnded) override;
  bool Animate(IBlockModel& block, EBlockAnimationType animation, bool waitDestroy,
               std::function<void()> onEnded) override;
  // Entries whose clip no longer plays end here, callbacks in the order they were added.
  void CustomUpdate(float deltaTime) override;

  bool HaveAnimations() const override { return !_animations.empty(); }
  // Only an entry someone waits on (with a callback) makes its block busy.
  bool IsAnimating(const IBlockModel& block) const override;
  void StopAllAnimations() override;

 private:
  AnimationData& AddEntry(IBlockModel& block, IBlockView& view);

  ILevelViewController& _levelView;
  std::vector<std::unique_ptr<AnimationData>> _animations;
  std::unordered_map<const IBlockModel*, AnimationData*> _hashBlockAnimation;
};

}  // namespace board
