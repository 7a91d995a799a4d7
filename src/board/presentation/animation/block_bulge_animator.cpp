/*
 * Turns each call into one entry of the inherited animation list. The update then sets the scale
 * of that entry's views from its elapsed time, until the entry is taken out and its callback runs.
 */
#include "board/presentation/animation/block_bulge_animator.h"

#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"
#include "board/presentation/animation/animation_math.h"

namespace board {

void BlockBulgeAnimator::AnimateBulge(const std::vector<IBlockModel*>& blocks, std::function<void()> onFinish) {
  auto data = std::make_unique<AnimationData>();
  for (IBlockModel* block : blocks) {
    if (block == nullptr || _animations.Contains(*block)) continue;
    data->Blocks.push_back(block);
    if (IBlockView* view = _levelView.GetBlockView(*block)) data->Views.push_back(view);
  }
  // Tests Views, not Blocks: a block without a view is recorded, but cannot start a bulge by
  // itself.
  if (data->Views.empty()) return;
  data->Action = std::move(onFinish);
  _animations.Add(std::move(data));
}

void BlockBulgeAnimator::CustomUpdate(float deltaTime) {
  constexpr float half = ANIMATION_TIME / 2.0f;
  _animations.ForEachFromLast([&](std::size_t i) {
    AnimationData& data = _animations.At(i);
    data.Progress += deltaTime;
    // A triangle over 0.25 s, so half is 0.125 s: the scale is 1.2 at 0.0625 s, 1.4 at 0.125 s and
    // 1.2 again at 0.1875 s.
    const float s = data.Progress < half ? Lerp(1.0f, MAX_SCALE, data.Progress / half)
                                         : Lerp(MAX_SCALE, 1.0f, (data.Progress - half) / half);
    for (IBlockView* view : data.Views) view->SetScale({s, s, s});
    if (data.Progress < ANIMATION_TIME) return;
    // Taken out first, so the callback may bulge the same blocks again.
    const auto done = _animations.Take(i);
    if (done->Action) done->Action();
  });
}

}  // namespace board
