#pragma once
// Matched chips gather into the cell of the special they make (squeezing on the way and,
// when asked, fading), and two combined specials slide into one cell. Both end with the
// caller's board changes; the chip merge ends only in a fixed step.

#include <functional>
#include <memory>
#include <vector>

#include "app/main_loop.h"
#include "board/ports/block_merge_animators.h"
#include "board/presentation/animation/block_animation_list.h"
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

// One gathering of views into a point: what both merges keep.
struct MergeFlight {
  std::function<void()> Action;
  // The views of the blocks that have one, in block order, and where each started.
  std::vector<IBlockView*> Views;
  std::vector<engine::Vec3> InitialPositions;
  // Every block given, with or without a view; kept alive while they merge.
  std::vector<const IBlockModel*> Blocks;
  std::vector<std::shared_ptr<IBlockModel>> Keep;
  engine::Vec3 TargetPosition;
  float Progress = 0.0f;

  MergeFlight(engine::Vec3 center, const std::vector<IBlockModel*>& blocks, const ILevelViewController& levelView,
              std::function<void()> onMerged);
  // The views still out of their pool go to the position k of the way.
  void MoveViews(float k) const;
  // Hides the views still out of their pool, then calls back.
  void Finish() const;
};

struct MergeAnimationViewData {
  bool Scalex = false;
  bool Scaley = false;
  float Distance = 0.0f;
};

struct MergeAnimationData : MergeFlight {
  using MergeFlight::MergeFlight;
  std::vector<MergeAnimationViewData> Data;
  bool Alpha = false;
  double LastTime = 0.0;
};

// Stopped merges leave the views' position, scale, turn and colour as they are.
class BlockMergeAnimator : public IBlockMergeAnimator,
                           public app::IOrderUpdatable,
                           public app::IUpdatable,
                           public ListedBlockAnimator<MergeAnimationData> {
 public:
  static constexpr std::int32_t kOrder = 4;
  using AnimationViewData = MergeAnimationViewData;
  using AnimationData = MergeAnimationData;

  BlockMergeAnimator(const MergeAnimatorSetting& setting, ILevelViewController& levelView,
                     const engine::ITimeSource& clock)
      : _setting(setting), _levelView(levelView), _clock(clock) {}

  void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks, bool animatedAlpha,
                    std::function<void()> onMerged) override;
  std::int32_t Order() const override { return kOrder; }
  void CustomFixedUpdate(float deltaTime) override;
  void CustomUpdate(float deltaTime) override;

 private:
  // Frame and fixed step share the progress through the clock, so time counts once.
  void AnimationUpdate(AnimationData& data);

  const MergeAnimatorSetting& _setting;
  ILevelViewController& _levelView;
  const engine::ITimeSource& _clock;
};

class BlockTwoMergeAnimator : public IBlockTwoMergeAnimator,
                              public app::IUpdatable,
                              public ListedBlockAnimator<MergeFlight> {
 public:
  using AnimationData = MergeFlight;

  BlockTwoMergeAnimator(ILevelViewController& levelView, const MergeAnimatorSetting& setting)
      : _levelView(levelView), _setting(setting) {}

  // Ignored as a whole when a block is already in a pair merge. Without any view the time
  // still runs, so the combination still fires.
  void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                    std::function<void()> onMerged) override;
  void CustomUpdate(float deltaTime) override;

 private:
  ILevelViewController& _levelView;
  const MergeAnimatorSetting& _setting;
};

}  // namespace board
