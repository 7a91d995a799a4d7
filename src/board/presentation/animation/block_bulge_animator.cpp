#include "board/presentation/animation/block_bulge_animator.h"

#include <algorithm>

#include "board/presentation/animation/animation_math.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/block_view.h"

namespace board {

void BlockBulgeAnimator::AnimateBulge(const std::vector<IBlockModel*>& blocks, std::function<void()> onFinish) {
  auto data = std::make_unique<AnimationData>();
  for (IBlockModel* block : blocks) {
    if (block == nullptr || _hashBlockAnimation.count(block) != 0) continue;
    data->Blocks.push_back(block);
    if (IBlockView* view = _levelView.GetBlockView(*block)) data->Views.push_back(view);
  }
  if (data->Views.empty()) return;
  data->Action = std::move(onFinish);
  for (const IBlockModel* block : data->Blocks) _hashBlockAnimation[block] = data.get();
  _animations.push_back(std::move(data));
}

void BlockBulgeAnimator::CustomUpdate(float deltaTime) {
  constexpr float half = ANIMATION_TIME / 2.0f;
  for (std::size_t i = _animations.size(); i-- > 0;) {
    if (i >= _animations.size()) continue;
    AnimationData& data = *_animations[i];
    data.Progress += deltaTime;
    const float s = data.Progress < half ? Lerp(1.0f, MAX_SCALE, data.Progress / half)
                                         : Lerp(MAX_SCALE, 1.0f, (data.Progress - half) / half);
    for (IBlockView* view : data.Views) view->SetScale({s, s, s});
    if (data.Progress < ANIMATION_TIME) continue;
    std::unique_ptr<AnimationData> done = std::move(_animations[i]);
    _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
    for (const IBlockModel* block : done->Blocks) _hashBlockAnimation.erase(block);
    // After the removal, so the callback may bulge the same blocks again.
    if (done->Action) done->Action();
  }
}

bool BlockBulgeAnimator::HaveAnimations() const {
  return std::any_of(_animations.begin(), _animations.end(), [](const auto& a) { return !a->Blocks.empty(); });
}

void BlockBulgeAnimator::StopAllAnimations() {
  _animations.clear();
  _hashBlockAnimation.clear();
}

}  // namespace board
