#pragma once
// The running animations of one animator, in start order, and which animation each block
// belongs to (a block is in at most one). Steps walk it from the last started to the first
// and take finished animations out before their callbacks run, so a callback may start a new
// animation of the same blocks.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/ports/block_animator.h"
namespace board {

// Data has `std::vector<const IBlockModel*> Blocks`.
template <typename Data>
class BlockAnimationList {
 public:
  void Add(std::unique_ptr<Data> data) {
    for (const IBlockModel* block : data->Blocks) _hashBlockAnimation[block] = data.get();
    _animations.push_back(std::move(data));
  }
  std::size_t Size() const { return _animations.size(); }
  Data& At(std::size_t index) { return *_animations[index]; }
  // Out of the list and the map.
  std::unique_ptr<Data> Take(std::size_t index) {
    std::unique_ptr<Data> done = std::move(_animations[index]);
    _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(index));
    for (const IBlockModel* block : done->Blocks) _hashBlockAnimation.erase(block);
    return done;
  }
  bool Contains(const IBlockModel& block) const { return _hashBlockAnimation.count(&block) != 0; }
  // Some animation has at least one block.
  bool AnyBlocks() const {
    return std::any_of(_animations.begin(), _animations.end(), [](const auto& a) { return !a->Blocks.empty(); });
  }
  void Clear() {
    _animations.clear();
    _hashBlockAnimation.clear();
  }
  // Calls step(index) from the last animation to the first; animations started by a step are
  // not visited, and an index emptied by a step's callbacks is skipped.
  template <typename Step>
  void ForEachFromLast(Step&& step) {
    for (std::size_t i = _animations.size(); i-- > 0;)
      if (i < _animations.size()) step(i);
  }

 private:
  std::vector<std::unique_ptr<Data>> _animations;
  std::unordered_map<const IBlockModel*, Data*> _hashBlockAnimation;
};

// An animator whose work is such a list: busy while an animation has a block; stopping
// forgets every animation without a callback.
template <typename Data>
class ListedBlockAnimator : public IBlockAnimator {
 public:
  bool HaveAnimations() const override { return _animations.AnyBlocks(); }
  bool IsAnimating(const IBlockModel& block) const override { return _animations.Contains(block); }
  void StopAllAnimations() override { _animations.Clear(); }

 protected:
  BlockAnimationList<Data> _animations;
};

}  // namespace board
