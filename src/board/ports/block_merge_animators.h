#pragma once
// The clips a match waits for before its special block appears or its chips go: the
// matched chips bulge, gather at a point, or two combined specials slide together. Each
// calls back when its clip has ended.

#include <functional>
#include <vector>

#include "engine/scene/math.h"

namespace board {

class IBlockModel;

class IBlockBulgeAnimator {
 public:
  virtual ~IBlockBulgeAnimator() = default;
  virtual void AnimateBulge(const std::vector<IBlockModel*>& blocks, std::function<void()> onFinish) = 0;
};

// Matched chips gather at `center` (world) before their special appears.
class IBlockMergeAnimator {
 public:
  virtual ~IBlockMergeAnimator() = default;
  virtual void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks, bool animatedAlpha,
                            std::function<void()> onMerged) = 0;
};

// Two combined specials slide together.
class IBlockTwoMergeAnimator {
 public:
  virtual ~IBlockTwoMergeAnimator() = default;
  virtual void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                            std::function<void()> onMerged) = 0;
};

// No clips: every gathering has ended as soon as it starts.
class NullBlockMergeAnimator : public IBlockMergeAnimator {
 public:
  void AnimateMerge(engine::Vec3, const std::vector<IBlockModel*>&, bool, std::function<void()> onMerged) override {
    if (onMerged) onMerged();
  }
};

}  // namespace board
