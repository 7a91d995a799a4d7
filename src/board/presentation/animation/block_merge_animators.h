#pragma once
// Matched chips gather into the cell of the special they make (squeezing on the way and,
// when asked, fading), and two combined specials slide into one cell. Both end with the
// caller's board changes; the chip merge ends only in a fixed step.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/presentation/animation/block_animator.h"
#include "engine/anim/animation_curve.h"

namespace engine {
class ITimeSource;
}

namespace board {

class IBlockView;
class ILevelViewController;

// Designer timing of both merges; curves are read at the time fraction, which may pass 1.
struct MergeAnimatorSetting {
  float _timeAnimation = 0.25f;
  // Extra squeeze per world unit travelled.
  float _factorPosition = 0.1f;
  engine::AnimationCurve _curvePosition;
  engine::AnimationCurve _curveScale;
  engine::AnimationCurve _curveAlpha;

  float TimeAnimation() const { return _timeAnimation; }
  float FactorPosition() const { return _factorPosition; }
  const engine::AnimationCurve& CurvePosition() const { return _curvePosition; }
  const engine::AnimationCurve& CurveScale() const { return _curveScale; }
  const engine::AnimationCurve& CurveAlpha() const { return _curveAlpha; }
};

// The blocks of one merge; they are kept alive while they merge.
struct MergedBlocks {
  std::vector<std::shared_ptr<IBlockModel>> Keep;
  std::vector<const IBlockModel*> Blocks;
};

class BlockMergeAnimator : public IBlockMergeAnimator,
                           public app::IOrderUpdatable,
                           public app::IUpdatable,
                           public IBlockAnimator {
 public:
  static constexpr std::int32_t kOrder = 4;

  struct AnimationViewData {
    bool Scalex = false;
    bool Scaley = false;
    float Distance = 0.0f;
  };
  struct AnimationData {
    std::function<void()> Action;
    std::vector<IBlockView*> Views;
    std::vector<engine::Vec3> InitialPositions;
    MergedBlocks Blocks;
    engine::Vec3 TargetPosition;
    float Progress = 0.0f;
    std::vector<AnimationViewData> Data;
    bool Alpha = false;
    double LastTime = 0.0;
  };

  BlockMergeAnimator(const MergeAnimatorSetting& setting, ILevelViewController& levelView,
                     const engine::ITimeSource& clock)
      : _setting(setting), _levelView(levelView), _clock(clock) {}

  void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks, bool animatedAlpha,
                    std::function<void()> onMerged) override;
  std::int32_t Order() const override { return kOrder; }
  void CustomFixedUpdate(float deltaTime) override;
  void CustomUpdate(float deltaTime) override;

  bool HaveAnimations() const override;
  bool IsAnimating(const IBlockModel& block) const override { return _hashBlockAnimation.count(&block) != 0; }
  // The views keep their position, scale, turn and colour of this moment.
  void StopAllAnimations() override;

 private:
  // Frame and fixed step share the progress through the clock, so time counts once.
  void AnimationUpdate(AnimationData& data);

  const MergeAnimatorSetting& _setting;
  ILevelViewController& _levelView;
  const engine::ITimeSource& _clock;
  std::vector<std::unique_ptr<AnimationData>> _animations;
  std::unordered_map<const IBlockModel*, AnimationData*> _hashBlockAnimation;
};

class BlockTwoMergeAnimator : public IBlockTwoMergeAnimator, public app::IUpdatable, public IBlockAnimator {
 public:
  struct AnimationData {
    std::function<void()> Action;
    std::vector<IBlockView*> Views;
    std::vector<engine::Vec3> InitialPositions;
    MergedBlocks Blocks;
    engine::Vec3 TargetPosition;
    float Progress = 0.0f;
  };

  BlockTwoMergeAnimator(ILevelViewController& levelView, const MergeAnimatorSetting& setting)
      : _levelView(levelView), _setting(setting) {}

  // Ignored as a whole when a block is already in a pair merge. Without any view the time
  // still runs, so the combination still fires.
  void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                    std::function<void()> onMerged) override;
  void CustomUpdate(float deltaTime) override;

  bool HaveAnimations() const override;
  bool IsAnimating(const IBlockModel& block) const override { return _hashBlockAnimation.count(&block) != 0; }
  void StopAllAnimations() override;

 private:
  ILevelViewController& _levelView;
  const MergeAnimatorSetting& _setting;
  std::vector<std::unique_ptr<AnimationData>> _animations;
  std::unordered_map<const IBlockModel*, AnimationData*> _hashBlockAnimation;
};

}  // namespace board
