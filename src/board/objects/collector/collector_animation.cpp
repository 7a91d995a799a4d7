/*
 * Runs the collector's turns, steps and failed moves over time. Both Animate methods first ask the
 * animator controller to turn the view and learn how long that takes. CollectorMoveAnimation then
 * advances its list of moves in CustomUpdate and calls back at the end, while
 * CollectorFailMoveAnimation chains two fiber timers. In both classes the list holds the running
 * animations and answers IsAnimating, so clearing it is what stops them.
 */
#include "board/objects/collector/collector_animation.h"

#include <algorithm>
#include <cmath>

#include "app/fibers.h"
#include "board/model/block_model.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"
#include "engine/app/application.h"

namespace board {

namespace {

// Only the four unit steps have a clip. A diagonal, a longer distance or no distance at all gives
// null, and the callers then set no trigger.
const char* RotationKey(Vector2Int d) {
  if (d == Vector2Int{-1, 0}) return "TurnLeft";
  if (d == Vector2Int{1, 0}) return "TurnRight";
  if (d == Vector2Int{0, -1}) return "TurnDown";
  if (d == Vector2Int{0, 1}) return "TurnUp";
  return nullptr;
}

const char* FailKey(Vector2Int d) {
  if (d == Vector2Int{-1, 0}) return "FailLeft";
  if (d == Vector2Int{1, 0}) return "FailRight";
  if (d == Vector2Int{0, -1}) return "FailDown";
  if (d == Vector2Int{0, 1}) return "FailUp";
  return nullptr;
}

// Clamping t lets callers pass a time beyond the end of a phase and still land exactly on b.
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

}  // namespace

// Rounding absorbs small offsets of the view: from (2.0, 3.1) to (3, 3) the difference (1, -0.1)
// becomes (1, 0).
Vector2Int CollectorAnimatorController::GetDirection(const ICollectorView& collectorView, engine::Vec3 target) {
  const engine::Vec3 d = target - collectorView.Position();
  return {static_cast<std::int32_t>(std::lround(d.x)), static_cast<std::int32_t>(std::lround(d.y))};
}

float CollectorAnimatorController::Rotate(ICollectorView& collectorView, engine::Vec3 targetPosition) {
  const Vector2Int direction = GetDirection(collectorView, targetPosition);
  // Compared before SetDirection overwrites the old direction; afterwards the two would always
  // match and no turn would ever play.
  const float time = direction == collectorView.Direction() ? 0.0f : RotationTime;
  collectorView.SetDirection(direction);
  if (time > 0.0f)
    if (const char* key = RotationKey(direction)) collectorView.SetTrigger(key);
  return time;
}

void CollectorAnimatorController::Fail(ICollectorView& collectorView, engine::Vec3 targetPosition) {
  if (const char* key = FailKey(GetDirection(collectorView, targetPosition))) collectorView.SetTrigger(key);
}

CollectorMoveAnimation::CollectorMoveAnimation(ICollectorAnimatorController& collectorRotationAnimator,
                                               BoardAnnouncements& announcements, IBlockViewProgress& viewProgress,
                                               const engine::ITimeSource& time)
    : _collectorRotationAnimator(collectorRotationAnimator),
      _announcements(announcements),
      _viewProgress(viewProgress),
      _time(time) {}

void CollectorMoveAnimation::Animate(IBlockModel& movedModel, ICollectorView& collectorView,
                                     engine::Vec3 targetPosition, IBlockModel* swappedBlock,
                                     std::function<void()> OnAnimated) {
  auto model = std::make_shared<MoveAnimationModel>();
  model->OnAnimated = std::move(OnAnimated);
  model->BlockModel = &movedModel;
  model->Collector = &collectorView;
  // Held weakly, since the swapped block may be gone before the slide ends; SetTargetPosition then
  // simply skips it.
  if (swappedBlock != nullptr) model->SwappedBlock = swappedBlock->weak_from_this();
  const engine::Vec3 start = collectorView.Position();
  engine::Vec3 d = targetPosition - start;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A zero distance is left unscaled to avoid dividing by zero; all four points then coincide.
  if (length > 0.0f) d = d * (1.0f / length);
  model->StartPosition = start;
  // For a step from (2, 3) to (3, 3) the swing goes back to x 1.9 and the run overshoots to x
  // 3.07.
  model->StartBackPosition = start - d * 0.1f;
  model->TargetPosition = targetPosition;
  model->TargetBackPosition = targetPosition + d * 0.07f;
  // Rotate starts the turn at once; the step itself waits until this moment on the clock.
  model->EndRotationTime = _collectorRotationAnimator.Rotate(collectorView, targetPosition) + _time.TimeSinceStart();
  _animations.push_back(std::move(model));
}

// Only the moving collector's block counts; the swapped block is not reported.
bool CollectorMoveAnimation::IsAnimating(const IBlockModel& block) const {
  return std::any_of(_animations.begin(), _animations.end(),
                     [&block](const auto& m) { return m->BlockModel == &block; });
}

void CollectorMoveAnimation::SetCollectorPosition(MoveAnimationModel& model, engine::Vec3 p) {
  if (!model.Collector->IsDestroyed()) model.Collector->SetPosition(p);
}

void CollectorMoveAnimation::SetTargetPosition(MoveAnimationModel& model, engine::Vec3 p) {
  if (auto swapped = model.SwappedBlock.lock()) _viewProgress.MoveViewToward(*swapped, p, -1.0f);
}

void CollectorMoveAnimation::CustomUpdate(float deltaTime) {
  // Walks backwards so that erasing a finished move does not shift those still to be visited.
  for (std::size_t i = _animations.size(); i-- > 0;) {
    if (i >= _animations.size()) continue;  // an end callback stopped others
    // This copy keeps the move alive if its end callback clears the list.
    auto model = _animations[i];
    if (model->EndRotationTime > _time.TimeSinceStart()) continue;  // the turn clip plays
    // Light and sound fire once, in the first frame after the turn. A destroyed view loses its
    // light and movement, but the move runs on and still calls back.
    if (!model->IsLightOn) {
      model->IsLightOn = true;
      if (!model->Collector->IsDestroyed()) _collectorRotationAnimator.Light(*model->Collector);
      _announcements.OnSound.Raise(ECoreAudio::COLLECTOR_MOVE);
    }
    model->AnimatedTime += deltaTime;
    const float t = model->AnimatedTime;
    // The phases end at 0.1, 0.5 and 0.7 seconds. At t = 0.3 the run is half done, so the step
    // from x 2 to 3 stands at 2.485, midway between 1.9 and 3.07.
    if (t < StartDamperTime)
      SetCollectorPosition(*model, Lerp(model->StartPosition, model->StartBackPosition, t / StartDamperTime));
    else if (t > StartDamperTime && t < StartDamperTime + MoveTime)
      SetCollectorPosition(*model,
                           Lerp(model->StartBackPosition, model->TargetBackPosition, (t - StartDamperTime) / MoveTime));
    else if (t > StartDamperTime + MoveTime)
      SetCollectorPosition(*model, Lerp(model->TargetBackPosition, model->TargetPosition,
                                        (t - StartDamperTime - MoveTime) / EndDamperTime));
    // The swapped block ignores these phases and slides evenly over the whole 0.7 seconds.
    SetTargetPosition(*model, Lerp(model->TargetPosition, model->StartPosition, t / AnimationTime));
    if (t >= AnimationTime) {
      if (model->OnAnimated) model->OnAnimated();
      // Searched again rather than erased by index, because the callback may have added or removed
      // moves.
      auto it = std::find(_animations.begin(), _animations.end(), model);
      if (it != _animations.end()) _animations.erase(it);
    }
  }
}

CollectorFailMoveAnimation::CollectorFailMoveAnimation(ICollectorAnimatorController& collectorAnimatorController,
                                                       app::IFiberManager& fiberManager,
                                                       BoardAnnouncements& announcements)
    : _collectorAnimatorController(collectorAnimatorController),
      _fiberManager(fiberManager),
      _announcements(announcements) {}

float CollectorFailMoveAnimation::Animate(IBlockModel& model, ICollectorView& collectorView,
                                          engine::Vec3 targetPosition) {
  auto record = std::make_shared<FailAnimationModel>(FailAnimationModel{&model, &collectorView, targetPosition});
  _animations.push_back(record);
  const float turn = _collectorAnimatorController.Rotate(collectorView, targetPosition);
  const float failTime = _collectorAnimatorController.FailTime();
  // Once Animate returns, the list is the record's lasting owner. StopAllAnimations therefore
  // cancels both timers' work: each finds the weak pointer empty and does nothing.
  std::weak_ptr<FailAnimationModel> weak = record;
  _fiberManager.StartAfterTimeout(turn, [this, weak, failTime] {
    auto held = weak.lock();
    if (!held) return;  // stopped meanwhile
    if (!held->CollectorView->IsDestroyed())
      _collectorAnimatorController.Fail(*held->CollectorView, held->TargetPosition);
    _announcements.OnSound.Raise(ECoreAudio::COLLECTOR_FAIL);
    // Started only when the turn is over, so the record stays listed for the turn and the bump
    // together.
    _fiberManager.StartAfterTimeout(failTime, [this, weak] {
      if (auto done = weak.lock()) Remove(done);
    });
  });
  // With CollectorAnimatorController's timings this is 1.2 seconds after a turn, or 0.5 when
  // already facing the target.
  return turn + failTime;
}

bool CollectorFailMoveAnimation::IsAnimating(const IBlockModel& block) const {
  return std::any_of(_animations.begin(), _animations.end(),
                     [&block](const auto& m) { return m->BlockModel == &block; });
}

// Matches the record, not the block, so two bumps of the same block end separately.
void CollectorFailMoveAnimation::Remove(const std::shared_ptr<FailAnimationModel>& model) {
  auto it = std::find(_animations.begin(), _animations.end(), model);
  if (it != _animations.end()) _animations.erase(it);
}

}  // namespace board
