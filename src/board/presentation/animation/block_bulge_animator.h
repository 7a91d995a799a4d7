#pragma once
// A group of blocks swells to 1.4 and back once, all together, then calls back.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/presentation/animation/block_animator.h"

namespace board {

class IBlockView;
class ILevelViewController;

class BlockBulgeAnimator : public IBlockBulgeAnimator, public app::IUpdatable, public IBlockAnimator {
 public:
  static constexpr float ANIMATION_TIME = 0.25f;
  static constexpr float MAX_SCALE = 1.4f;

  struct AnimationData {
    std::function<void()> Action;
    std::vector<IBlockView*> Views;
    std::vector<const IBlockModel*> Blocks;
    float Progress = 0.0f;
  };

  explicit BlockBulgeAnimator(ILevelViewController& levelView) : _levelView(levelView) {}

  // Blocks already bulging are left out; nothing starts (and onFinish never runs) when no
  // block is left with a view.
  void AnimateBulge(const std::vector<IBlockModel*>& blocks, std::function<void()> onFinish) override;
  void CustomUpdate(float deltaTime) override;

  bool HaveAnimations() const override;
  bool IsAnimating(const IBlockModel& block) const override { return _hashBlockAnimation.count(&block) != 0; }
  // The views keep the scale they have now.
  void StopAllAnimations() override;

 private:
  ILevelViewController& _levelView;
  std::vector<std::unique_ptr<AnimationData>> _animations;
  std::unordered_map<const IBlockModel*, AnimationData*> _hashBlockAnimation;
};

}  // namespace board
