#include "board/presentation/animation/block_merge_animators.h"

#include <algorithm>
#include <cmath>

#include "board/model/block_model.h"
#include "board/presentation/animation/animation_math.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/block_view.h"
#include "engine/app/application.h"

namespace board {

namespace {

constexpr float kRadToDeg = 57.29578f;

MergedBlocks Collect(const std::vector<IBlockModel*>& blocks) {
  MergedBlocks merged;
  for (IBlockModel* block : blocks) {
    if (block == nullptr) continue;
    merged.Blocks.push_back(block);
    if (auto keep = block->weak_from_this().lock()) merged.Keep.push_back(std::move(keep));
  }
  return merged;
}

float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

engine::Vec3 Towards(engine::Vec3 from, engine::Vec3 to, float k) { return from + (to - from) * k; }

// Removes the animation at `index` from the list and its blocks from the map; hands it back.
template <typename Data>
std::unique_ptr<Data> Take(std::vector<std::unique_ptr<Data>>& list, std::unordered_map<const IBlockModel*, Data*>& map,
                           std::size_t index) {
  std::unique_ptr<Data> done = std::move(list[index]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  for (const IBlockModel* block : done->Blocks.Blocks) map.erase(block);
  return done;
}

template <typename Data>
bool AnyBlocks(const std::vector<std::unique_ptr<Data>>& list) {
  return std::any_of(list.begin(), list.end(), [](const auto& a) { return !a->Blocks.Blocks.empty(); });
}

void HideViews(const std::vector<IBlockView*>& views) {
  for (IBlockView* view : views)
    if (!view->Destroyed()) view->SetVisible(false);
}

}  // namespace

void BlockMergeAnimator::AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks, bool animatedAlpha,
                                      std::function<void()> onMerged) {
  auto data = std::make_unique<AnimationData>();
  data->Blocks = Collect(blocks);
  for (const IBlockModel* block : data->Blocks.Blocks) {
    IBlockView* view = _levelView.GetBlockView(*block);
    if (view == nullptr) continue;
    data->Views.push_back(view);
    data->InitialPositions.push_back(view->Position());
    const engine::Vec3 offset = center - view->Position();
    const float dx = std::fabs(offset.x);
    const float dy = std::fabs(offset.y);
    const bool diagonal = dx > 0.1f && dy > 0.1f;
    const float distance = Length(offset);
    if (diagonal) {
      // Unsigned: up-left and up-right turn alike.
      const float a = std::acos(std::clamp(offset.y / distance, -1.0f, 1.0f)) * kRadToDeg;
      view->SetRotation({0.0f, 0.0f, a});
      view->SetRotationRoot({0.0f, 0.0f, -a});
    }
    data->Data.push_back({dy > 0.1f, dx > 0.1f && !diagonal, distance * _setting.FactorPosition()});
  }
  data->Action = std::move(onMerged);
  data->TargetPosition = center;
  data->Alpha = animatedAlpha;
  data->LastTime = _clock.TimeSinceStart();
  for (const IBlockModel* block : data->Blocks.Blocks) _hashBlockAnimation[block] = data.get();
  _animations.push_back(std::move(data));
}

void BlockMergeAnimator::AnimationUpdate(AnimationData& data) {
  const double now = _clock.TimeSinceStart();
  if (now - data.LastTime <= 0.0) return;
  data.Progress += static_cast<float>(now - data.LastTime);
  const float duration = _setting.TimeAnimation();
  const float t = duration > 0.0f ? data.Progress / duration : 1.0f;
  for (std::size_t i = 0; i < data.Views.size(); ++i) {
    IBlockView* view = data.Views[i];
    if (view->Destroyed()) continue;
    const float k = std::clamp(_setting.CurvePosition().Evaluate(t), 0.0f, 1.0f);
    view->SetPosition(Towards(data.InitialPositions[i], data.TargetPosition, k));
    const AnimationViewData& viewData = data.Data[i];
    const float squeeze = Lerp(1.0f, 0.0f, _setting.CurveScale().Evaluate(t)) - Lerp(0.0f, viewData.Distance, t);
    view->SetScale({viewData.Scalex ? squeeze : 1.0f, viewData.Scaley ? squeeze : 1.0f, 1.0f});
    if (data.Alpha) {
      const float alpha = Lerp(1.0f, 0.0f, _setting.CurveAlpha().Evaluate(t));
      view->SetColor({255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
    }
  }
  data.LastTime = now;
}

void BlockMergeAnimator::CustomUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) AnimationUpdate(*_animations[i]);
}

void BlockMergeAnimator::CustomFixedUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) {
    if (i >= _animations.size()) continue;
    AnimationUpdate(*_animations[i]);
    if (_animations[i]->Progress < _setting.TimeAnimation()) continue;
    std::unique_ptr<AnimationData> done = Take(_animations, _hashBlockAnimation, i);
    HideViews(done->Views);
    if (done->Action) done->Action();
  }
}

bool BlockMergeAnimator::HaveAnimations() const { return AnyBlocks(_animations); }

void BlockMergeAnimator::StopAllAnimations() {
  _animations.clear();
  _hashBlockAnimation.clear();
}

void BlockTwoMergeAnimator::AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                                         std::function<void()> onMerged) {
  for (IBlockModel* block : blocks)
    if (block != nullptr && _hashBlockAnimation.count(block) != 0) return;
  auto data = std::make_unique<AnimationData>();
  data->Blocks = Collect(blocks);
  for (const IBlockModel* block : data->Blocks.Blocks) {
    IBlockView* view = _levelView.GetBlockView(*block);
    if (view == nullptr) continue;
    data->Views.push_back(view);
    data->InitialPositions.push_back(view->Position());
  }
  data->Action = std::move(onMerged);
  data->TargetPosition = center;
  // The first block is drawn over the second while they slide.
  if (!data->Views.empty()) data->Views.front()->SetDopOrder(500, false);
  for (const IBlockModel* block : data->Blocks.Blocks) _hashBlockAnimation[block] = data.get();
  _animations.push_back(std::move(data));
}

void BlockTwoMergeAnimator::CustomUpdate(float deltaTime) {
  for (std::size_t i = _animations.size(); i-- > 0;) {
    if (i >= _animations.size()) continue;
    AnimationData& data = *_animations[i];
    data.Progress += deltaTime;
    const float duration = _setting.TimeAnimation();
    const float k = duration > 0.0f ? std::clamp(data.Progress / duration, 0.0f, 1.0f) : 1.0f;
    for (std::size_t v = 0; v < data.Views.size(); ++v)
      if (!data.Views[v]->Destroyed())
        data.Views[v]->SetPosition(Towards(data.InitialPositions[v], data.TargetPosition, k));
    if (data.Progress < duration) continue;
    std::unique_ptr<AnimationData> done = Take(_animations, _hashBlockAnimation, i);
    HideViews(done->Views);
    if (done->Action) done->Action();
  }
}

bool BlockTwoMergeAnimator::HaveAnimations() const { return AnyBlocks(_animations); }

void BlockTwoMergeAnimator::StopAllAnimations() {
  _animations.clear();
  _hashBlockAnimation.clear();
}

}  // namespace board
