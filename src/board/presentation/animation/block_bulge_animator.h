#pragma once
// A group of blocks swells to 1.4 and back once, all together, then calls back.

#include <functional>
#include <vector>

#include "app/main_loop.h"
#include "board/ports/block_merge_animators.h"
#include "board/presentation/animation/block_animation_list.h"
namespace board {

class IBlockView;
class ILevelViewController;

struct BulgeAnimationData {
  std::function<void()> Action;
  std::vector<IBlockView*> Views;
  std::vector<const IBlockModel*> Blocks;
  float Progress = 0.0f;
};

// The views keep the scale they have when stopped.
class BlockBulgeAnimator : public IBlockBulgeAnimator,
                           public app::IUpdatable,
                           public ListedBlockAnimator<BulgeAnimationData> {
 public:
  static constexpr float ANIMATION_TIME = 0.25f;
  static constexpr float MAX_SCALE = 1.4f;
  using AnimationData = BulgeAnimationData;

  explicit BlockBulgeAnimator(ILevelViewController& levelView) : _levelView(levelView) {}

  // Blocks already bulging are left out; nothing starts (and onFinish never runs) when no
  // block is left with a view.
  void AnimateBulge(const std::vector<IBlockModel*>& blocks, std::function<void()> onFinish) override;
  void CustomUpdate(float deltaTime) override;

 private:
  ILevelViewController& _levelView;
};

}  // namespace board
