/*
 * Polls the views of waited blocks each update and runs the collected callbacks once the view's
 * last clip has stopped. Each waited block has one entry: the list owns it and the map finds it by
 * block, so whatever removes an entry must update both. Both Animate overloads join the block's
 * entry when there is one and add it otherwise.
 */
#include "board/presentation/animation/block_waite_animation_animator.h"

#include "board/model/block_model.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"
#include "engine/anim/clip_player.h"

namespace board {

BlockWaiteAnimationAnimator::AnimationData& BlockWaiteAnimationAnimator::AddEntry(IBlockModel& block,
                                                                                  IBlockView& view) {
  auto entry = std::make_unique<AnimationData>();
  entry->View = &view;
  entry->Block = &block;
  entry->Keep = block.weak_from_this().lock();
  AnimationData& ref = *entry;
  // The map's raw pointer stays valid when the vector grows or shifts, because the entry itself is
  // on the heap. Call this only for a block without an entry, or the map would lose track of the
  // older one.
  _hashBlockAnimation[&block] = &ref;
  _animations.push_back(std::move(entry));
  return ref;
}

bool BlockWaiteAnimationAnimator::Animate(IBlockModel& block, std::function<void()> onEnded) {
  auto it = _hashBlockAnimation.find(&block);
  if (it != _hashBlockAnimation.end()) {
    if (onEnded) it->second->Actions.push_back(std::move(onEnded));
    return true;
  }
  IBlockView* view = _levelView.GetBlockView(block);
  if (view == nullptr) return false;
  AnimationData& entry = AddEntry(block, *view);
  if (onEnded) entry.Actions.push_back(std::move(onEnded));
  return true;
}

bool BlockWaiteAnimationAnimator::Animate(IBlockModel& block, EBlockAnimationType animation, bool waitDestroy,
                                          std::function<void()> onEnded) {
  IBlockView* view = _levelView.GetBlockView(block);
  if (view == nullptr) return false;
  auto it = _hashBlockAnimation.find(&block);
  // A destroyed view is refused only for a new wait; a block already waited for may still try
  // another clip.
  if (it == _hashBlockAnimation.end() && view->Destroyed()) return false;
  // Played before any entry is made, so a failed start leaves nothing to wait for. When an entry
  // exists, its earlier callbacks now wait for this clip too.
  if (view->StopAndPlayAnimation(animation, 1.0f, waitDestroy) == nullptr) return false;
  AnimationData& entry = it != _hashBlockAnimation.end() ? *it->second : AddEntry(block, *view);
  if (onEnded) entry.Actions.push_back(std::move(onEnded));
  return true;
}

void BlockWaiteAnimationAnimator::CustomUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) {
    // A callback may have stopped everything, leaving the list shorter than the index.
    if (i >= _animations.size()) continue;
    engine::ClipPlayer* clip = _animations[i]->View->LastRunAnimation();
    // A view with no clip, or with a disabled player, counts as finished, so its callbacks run in
    // this update rather than waiting forever.
    if (clip != nullptr && clip->IsPlaying() && clip->IsActiveAndEnabled()) continue;
    // Holding the entry here keeps the block alive, through Keep, until its last callback has
    // returned.
    std::unique_ptr<AnimationData> done = std::move(_animations[i]);
    _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
    _hashBlockAnimation.erase(done->Block);
    // Removed first: a callback may wait on the same block again.
    for (auto& action : done->Actions) action();
  }
}

bool BlockWaiteAnimationAnimator::IsAnimating(const IBlockModel& block) const {
  auto it = _hashBlockAnimation.find(&block);
  return it != _hashBlockAnimation.end() && !it->second->Actions.empty();
}

void BlockWaiteAnimationAnimator::StopAllAnimations() {
  _animations.clear();
  _hashBlockAnimation.clear();
}

}  // namespace board
