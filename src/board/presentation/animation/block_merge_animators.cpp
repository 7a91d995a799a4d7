/*
 * Pulls the views of merging blocks towards one point, then hides them and runs the caller's
 * callback. Both animators build a MergeFlight from the blocks, move its views by a fraction of
 * the way and end it through Finish. The chip merge measures time on the clock and shapes
 * position, squeeze and fade with curves; the pair merge adds up frame time and slides linearly.
 * Entries live in the inherited list and leave it before their callback runs.
 */
#include "board/presentation/animation/block_merge_animators.h"

#include <algorithm>
#include <cmath>

#include "board/model/block_model.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"
#include "board/presentation/animation/animation_math.h"
#include "engine/app/application.h"

namespace board {

namespace {

constexpr float kRadToDeg = 57.29578f;

float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

engine::Vec3 Towards(engine::Vec3 from, engine::Vec3 to, float k) { return from + (to - from) * k; }

}  // namespace

// Views and InitialPositions grow together, so one index serves both. Blocks can be longer, since
// a block without a view is listed too, so its indices must not be used for Views.
MergeFlight::MergeFlight(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                         const ILevelViewController& levelView, std::function<void()> onMerged)
    : Action(std::move(onMerged)), TargetPosition(center) {
  for (IBlockModel* block : blocks) {
    if (block == nullptr) continue;
    Blocks.push_back(block);
    // The lock gives null for a block that no shared_ptr owns; such a block is merged but not kept
    // alive.
    if (auto keep = block->weak_from_this().lock()) Keep.push_back(std::move(keep));
    if (IBlockView* view = levelView.GetBlockView(*block)) {
      Views.push_back(view);
      InitialPositions.push_back(view->Position());
    }
  }
}

void MergeFlight::MoveViews(float k) const {
  for (std::size_t i = 0; i < Views.size(); ++i)
    if (!Views[i]->Destroyed()) Views[i]->SetPosition(Towards(InitialPositions[i], TargetPosition, k));
}

void MergeFlight::Finish() const {
  for (IBlockView* view : Views)
    if (!view->Destroyed()) view->SetVisible(false);
  if (Action) Action();
}

void BlockMergeAnimator::AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks, bool animatedAlpha,
                                      std::function<void()> onMerged) {
  auto data = std::make_unique<AnimationData>(center, blocks, _levelView, std::move(onMerged));
  for (IBlockView* view : data->Views) {
    const engine::Vec3 offset = center - view->Position();
    const float dx = std::fabs(offset.x);
    const float dy = std::fabs(offset.y);
    const bool diagonal = dx > 0.1f && dy > 0.1f;
    const float distance = Length(offset);
    // An offset of (1, 1) has length 1.41, so a is acos(0.707), or 45 degrees: the view turns by
    // 45 and its root by -45. Both parts exceed 0.1 here, so the division never meets a zero
    // distance.
    if (diagonal) {
      // Unsigned: up-left and up-right turn alike.
      const float a = std::acos(std::clamp(offset.y / distance, -1.0f, 1.0f)) * kRadToDeg;
      view->SetRotation({0.0f, 0.0f, a});
      view->SetRotationRoot({0.0f, 0.0f, -a});
    }
    // A view squeezes across its way: a vertical move narrows x, a horizontal one narrows y, and a
    // diagonal one narrows only x because the view was turned. With the default factor 0.1, a chip
    // 2 units below the center gets {true, false, 0.2}. One record is pushed per view, so Data
    // shares the index of Views.
    data->Data.push_back({dy > 0.1f, dx > 0.1f && !diagonal, distance * _setting.FactorPosition()});
  }
  data->Alpha = animatedAlpha;
  data->LastTime = _clock.TimeSinceStart();
  _animations.Add(std::move(data));
}

void BlockMergeAnimator::AnimationUpdate(AnimationData& data) {
  const double now = _clock.TimeSinceStart();
  // A frame and a fixed step at the same clock reading would count the time twice; the second call
  // leaves here without touching the views.
  if (now - data.LastTime <= 0.0) return;
  data.Progress += static_cast<float>(now - data.LastTime);
  const float duration = _setting.TimeAnimation();
  // Not clamped: frame updates can carry the progress past the end before a fixed step finishes
  // the merge, so 0.3 s of 0.25 s reads the curves at 1.2. A duration of zero goes straight to the
  // end.
  const float t = duration > 0.0f ? data.Progress / duration : 1.0f;
  data.MoveViews(std::clamp(_setting.CurvePosition().Evaluate(t), 0.0f, 1.0f));
  for (std::size_t i = 0; i < data.Views.size(); ++i) {
    IBlockView* view = data.Views[i];
    if (view->Destroyed()) continue;
    const AnimationViewData& viewData = data.Data[i];
    // The distance part grows linearly with t. Halfway, with a curve value of 0.5 and Distance
    // 0.2, the squeeze is 0.5 - 0.1 = 0.4.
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
  _animations.ForEachFromLast([this](std::size_t i) { AnimationUpdate(_animations.At(i)); });
}

void BlockMergeAnimator::CustomFixedUpdate(float) {
  _animations.ForEachFromLast([this](std::size_t i) {
    AnimationUpdate(_animations.At(i));
    // Only this step ends a chip merge, so the caller's board changes never run from the frame
    // update.
    if (_animations.At(i).Progress >= _setting.TimeAnimation()) _animations.Take(i)->Finish();
  });
}

void BlockTwoMergeAnimator::AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                                         std::function<void()> onMerged) {
  for (IBlockModel* block : blocks)
    if (block != nullptr && _animations.Contains(*block)) return;
  auto data = std::make_unique<AnimationData>(center, blocks, _levelView, std::move(onMerged));
  // The first block is drawn over the second while they slide.
  if (!data->Views.empty()) data->Views.front()->SetDopOrder(500, false);
  _animations.Add(std::move(data));
}

void BlockTwoMergeAnimator::CustomUpdate(float deltaTime) {
  _animations.ForEachFromLast([this, deltaTime](std::size_t i) {
    AnimationData& data = _animations.At(i);
    data.Progress += deltaTime;
    const float duration = _setting.TimeAnimation();
    // After 0.1 s of 0.25 s the views are 0.4 of the way. A duration of zero puts them on the
    // target and finishes in the first update.
    data.MoveViews(duration > 0.0f ? std::clamp(data.Progress / duration, 0.0f, 1.0f) : 1.0f);
    if (data.Progress >= duration) _animations.Take(i)->Finish();
  });
}

}  // namespace board
