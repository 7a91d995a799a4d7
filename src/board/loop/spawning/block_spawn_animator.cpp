#include "board/loop/spawning/block_spawn_animator.h"

#include <algorithm>
#include <limits>

#include "board/model/level_model.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/level_view.h"
#include "engine/app/application.h"

namespace board {

SpawnDropAnimation::SpawnDropAnimation(ILevelViewTransform& levelView, IBlockViewProgress& viewProgress,
                                       ILevelModel& level, const BlockMovementSettingDatabaseAsset& settings,
                                       const engine::ITimeSource& time)
    : _levelView(levelView), _viewProgress(viewProgress), _settings(settings), _time(time) {
  _subscriptions += level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { RemoveAnimationFor(block); });
}

void SpawnDropAnimation::Start(IBlockModel& block, bool gravitationUP, std::function<void(IBlockModel&)> action) {
  RemoveAnimationFor(block);
  if (!_viewProgress.ViewPosition(block)) {
    // Every block put on the board should have its view; without one there is nothing to
    // wait for, and the spawner's cell would otherwise stay locked for good.
    if (action) action(block);
    return;
  }
  auto record = std::make_shared<BlockAnimation>();
  record->Block = &block;
  record->Target = _levelView.TransformPosition(block.Position());
  record->Action = std::move(action);
  record->LastTime = _time.TimeSinceStart();
  const Vector2Int outside = block.Position() + Vector2Int{0, gravitationUP ? -1 : 1};
  _viewProgress.MoveViewToward(block, _levelView.TransformPosition(outside), -1.0f);
  _animations.push_back(record);
  _hashBlockAnimation[&block] = std::move(record);
}

bool SpawnDropAnimation::AnimationUpdate(BlockAnimation& record) {
  const double now = _time.TimeSinceStart();
  // A speed that is not positive would never land and keep the cell locked: land at once.
  // The tolerance absorbs the rounding of time and float positions, so a drop lands in the
  // step its time says rather than one step late.
  constexpr float kLandingTolerance = 1e-4f;
  const float step = _settings.SpawnSpeed() > 0.0f
                         ? static_cast<float>(now - record.LastTime) * _settings.SpawnSpeed() + kLandingTolerance
                         : std::numeric_limits<float>::infinity();
  const bool arrived = _viewProgress.MoveViewToward(*record.Block, record.Target, step);
  record.LastTime = now;
  return arrived;
}

void SpawnDropAnimation::CustomUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) AnimationUpdate(*_animations[i]);
}

void SpawnDropAnimation::CustomFixedUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) {
    if (i >= _animations.size()) continue;  // a callback ended other drops
    auto record = _animations[i];
    if (!AnimationUpdate(*record)) continue;
    _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
    _hashBlockAnimation.erase(record->Block);
    if (record->Action) record->Action(*record->Block);
  }
}

void SpawnDropAnimation::RemoveAnimationFor(IBlockModel& block) {
  auto it = _hashBlockAnimation.find(&block);
  if (it == _hashBlockAnimation.end()) return;
  auto record = it->second;
  _hashBlockAnimation.erase(it);
  _animations.erase(std::find(_animations.begin(), _animations.end(), record));
  if (record->Action) record->Action(block);
}

}  // namespace board
