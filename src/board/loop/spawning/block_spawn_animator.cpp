#include "board/loop/spawning/block_spawn_animator.h"

#include <algorithm>
#include <limits>

#include "board/loop/movement/animation_walk.h"
#include "board/model/level_model.h"
#include "board/ports/block_view.h"
#include "board/ports/level_view.h"
#include "engine/app/application.h"

namespace board {

SpawnDropAnimation::SpawnDropAnimation(ILevelViewController& levelView, ILevelModel& level,
                                       const BlockMovementSettingDatabaseAsset& settings,
                                       const engine::ITimeSource& time)
    : _levelView(levelView), _settings(settings), _time(time) {
  _subscriptions += level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { RemoveAnimationFor(block); });
}

void SpawnDropAnimation::Start(IBlockModel& block, bool gravitationUP, std::function<void(IBlockModel&)> action) {
  RemoveAnimationFor(block);
  IBlockView* view = _levelView.GetBlockView(block);
  if (view == nullptr) {
    // Every block put on the board should have its view; without one there is nothing to
    // wait for, and the spawner's cell would otherwise stay locked for good.
    if (action) action(block);
    return;
  }
  auto record = std::make_shared<BlockAnimation>();
  record->Block = &block;
  record->View = view;
  record->Target = _levelView.TransformPosition(block.Position());
  record->Action = std::move(action);
  record->LastTime = _time.TimeSinceStart();
  const Vector2Int outside = block.Position() + Vector2Int{0, gravitationUP ? -1 : 1};
  view->SetPosition(_levelView.TransformPosition(outside));
  _animations.push_back(record);
  _hashBlockAnimation[&block] = std::move(record);
}

void SpawnDropAnimation::AnimationUpdate(BlockAnimation& record) {
  const double now = _time.TimeSinceStart();
  // A speed that is not positive would never land and keep the cell locked: land at once.
  // The tolerance absorbs the rounding of time and float positions, so a drop lands in the
  // step its time says rather than one step late.
  constexpr float kLandingTolerance = 1e-4f;
  const float step = _settings.SpawnSpeed() > 0.0f
                         ? static_cast<float>(now - record.LastTime) * _settings.SpawnSpeed() + kLandingTolerance
                         : std::numeric_limits<float>::infinity();
  record.View->SetPosition(MoveTowards(record.View->Position(), record.Target, step));
  record.LastTime = now;
}

void SpawnDropAnimation::CustomUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) AnimationUpdate(*_animations[i]);
}

void SpawnDropAnimation::CustomFixedUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) {
    if (i >= _animations.size()) continue;  // a callback ended other drops
    auto record = _animations[i];
    AnimationUpdate(*record);
    if (!(record->View->Position() == record->Target)) continue;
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
