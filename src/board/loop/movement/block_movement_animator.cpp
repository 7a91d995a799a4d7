/*
 * Moves block views after the model and keeps the falling speed between one-cell moves.
 * BlockMovementController starts a move in the animator and then changes the model's position.
 * Both updates advance the views, but arrivals are handled in the fixed step, which stores the
 * speed and raises the finish event that the controller passes on. BlockMovementDataMechanic
 * forgets the speed of blocks that have come to rest.
 */
#include "board/loop/movement/block_movement_animator.h"

#include <algorithm>

#include "board/loop/movement/animation_walk.h"
#include "board/model/level_model.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/level_view.h"
#include "engine/app/application.h"

namespace board {

// Zero means that no speed is kept; AnimateMovement then uses the start speed.
float BlockMovementDataController::GetSpeedBlock(const IBlockModel& block) const {
  const auto it = _speedBlockMovement.find(&block);
  return it == _speedBlockMovement.end() ? 0.0f : it->second;
}

void BlockMovementDataController::SetSpeedBlock(const IBlockModel& block, float speed) {
  // A zero speed does not erase an older one; forgetting is left to the clear methods.
  if (speed > 0.0f) _speedBlockMovement[&block] = speed;
}

BlockMovementAnimator::BlockMovementAnimator(ILevelModel& level, ILevelViewTransform& levelView,
                                             IBlockViewProgress& viewProgress, IInteractionContext& interactionContext,
                                             IBlockMovementDataController& movementData,
                                             const BlockMovementSettingDatabaseAsset& settings,
                                             const engine::ITimeSource& time)
    : _level(level),
      _levelView(levelView),
      _viewProgress(viewProgress),
      _interactionContext(interactionContext),
      _movementData(movementData),
      _settings(settings),
      _time(time) {
  // Clearing the board destroys every block, which cancels every running move.
  _onBlockDestroy = level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { Cancel(block); });
}

void BlockMovementAnimator::AnimateMovement(IBlockModel& block, Vector2Int target, bool isDelayed, float speedMove) {
  // Ends a running move first, so a block has one record at a time and the old target's lock is
  // given back.
  Cancel(block);
  auto animation = std::make_shared<BlockAnimation>();
  // The record shares ownership, so the block stays alive while its move is being finished. The
  // block must therefore already be owned by a shared_ptr.
  animation->Block = block.shared_from_this();
  animation->HasView = _viewProgress.ViewPosition(block).has_value();
  float carried = _movementData.GetSpeedBlock(block);
  if (carried <= 0.0f) carried = _settings.StartSpeed();
  animation->Start = block.Position();
  animation->End = target;
  animation->Target = _levelView.TransformPosition(target);
  // A given speed of 3.4 is used without acceleration. With -1, a block that keeps no speed starts
  // at 5 and accelerates by 0.1 under the default settings.
  animation->Speed = speedMove >= 0.0f ? speedMove : carried;
  animation->Actacceleration = speedMove >= 0.0f ? 0.0f : _settings.Acceleration();
  animation->isControl = isDelayed;
  animation->LastTime = _time.TimeSinceStart();
  if (animation->isControl) {
    // Remove gives this lock back with the same client; the start cell's lock runs out by its
    // timer.
    _interactionContext.SetFrameState(animation->End, EModelState::Lock, this);
    _interactionContext.LockFrameOnTime(animation->Start, _settings.StartDelay(), this);
  }
  // The map finds a move by block and the vector keeps the order of starting; both must hold the
  // same records. The map takes its copy first, because the next line moves the pointer away.
  _hashBlockAnimation[&block] = animation;
  _animations.push_back(std::move(animation));
}

// Measures from the record's own LastTime, so frame and fixed updates can both call it without
// counting an interval twice. At speed 5 with acceleration 0.1, half a second gives a new speed of
// 5.05 and a step of 2.5125. The maximum speed also caps a move with a given speed.
void BlockMovementAnimator::Advance(BlockAnimation& animation, double now) const {
  const double elapsed = now - animation.LastTime;
  if (elapsed <= 0.0 || !animation.HasView) return;
  const auto dt = static_cast<float>(elapsed);
  const float newSpeed = std::min(_settings.MaxSpeed(), animation.Speed + dt * animation.Actacceleration);
  // The mean of both speeds: the distance of a uniform acceleration over the interval.
  const float step = dt * (animation.Speed + newSpeed) * 0.5f;
  _viewProgress.MoveViewToward(*animation.Block, animation.Target, step);
  animation.Speed = newSpeed;
  animation.LastTime = now;
}

// A move without a view, or whose view has gone, counts as arrived, so its target cell does not
// stay locked. The comparison is exact: the view has to land on the target, not just near it.
bool BlockMovementAnimator::Arrived(const BlockAnimation& animation) const {
  if (!animation.HasView) return true;
  const std::optional<engine::Vec3> at = _viewProgress.ViewPosition(*animation.Block);
  return !at || *at == animation.Target;
}

void BlockMovementAnimator::CustomUpdate(float) {
  const double now = _time.TimeSinceStart();
  // Advance neither adds nor removes records, so the list is walked directly, without the copy the
  // fixed step needs.
  for (auto it = _animations.rbegin(); it != _animations.rend(); ++it) Advance(**it, now);
}

void BlockMovementAnimator::CustomFixedUpdate(float) {
  const double now = _time.TimeSinceStart();
  // Finish listeners start and cancel moves.
  WalkNewestFirst(_animations, _hashBlockAnimation, [&](const std::shared_ptr<BlockAnimation>& animation) {
    // Covers the time since the last frame update before arrival is tested.
    Advance(*animation, now);
    if (!Arrived(*animation)) return;
    // The record goes before the event is raised, because a listener may start the block's next
    // move at once and removing later would drop that new record. The walk's own copy keeps this
    // one alive.
    Remove(*animation->Block);
    // Stored before the event too, so a move started by a listener continues at this speed.
    _movementData.SetSpeedBlock(*animation->Block, animation->Speed);
    OnAnimationFinish.Raise(*animation->Block);
  });
}

// Takes the record out of both containers before it frees the target, so code reacting to the
// freed cell finds no move for this block. Returns null when the block is not moving.
std::shared_ptr<BlockMovementAnimator::BlockAnimation> BlockMovementAnimator::Remove(const IBlockModel& block) {
  const auto found = _hashBlockAnimation.find(&block);
  if (found == _hashBlockAnimation.end()) return nullptr;
  std::shared_ptr<BlockAnimation> animation = found->second;
  _hashBlockAnimation.erase(found);
  _animations.erase(std::find(_animations.begin(), _animations.end(), animation));
  if (animation->isControl) _interactionContext.SetFrameState(animation->End, EModelState::Free, this);
  return animation;
}

void BlockMovementAnimator::Cancel(IBlockModel& block) {
  // The speed reached is not kept and the view stays where it is.
  if (auto animation = Remove(block)) OnAnimationFinish.Raise(*animation->Block);
}

// Running moves are dropped without a finish event, as the listeners are cleared first.
void BlockMovementAnimator::Dispose() {
  _onBlockDestroy.Reset();
  OnAnimationFinish.Clear();
  _animations.clear();
  _hashBlockAnimation.clear();
}

BlockMovementController::BlockMovementController(IMoveDistanceCalculator& distance, IBlockMovementAnimator& animator)
    : _distance(distance), _animator(animator) {
  // Cancelled moves raise the same event, so a completion here does not prove that the view
  // arrived.
  _onAnimationFinish =
      animator.OnAnimationFinish.Subscribe([this](IBlockModel& block) { OnBlockMovementComplete.Raise(block); });
}

bool BlockMovementController::TryVerticalGravity(IBlockModel& model, Vector2Int direction) {
  return TryGravity(model, direction, EBlockMovementPredicateChainType::VerticalGravity);
}

bool BlockMovementController::TryDiagonalGravity(IBlockModel& model, Vector2Int direction) {
  return TryGravity(model, direction, EBlockMovementPredicateChainType::DiagonalGravity);
}

bool BlockMovementController::TryGravity(IBlockModel& model, Vector2Int direction,
                                         EBlockMovementPredicateChainType chain) {
  const std::int32_t distance = _distance.ComputeDistance(model, direction, chain, false);
  // A refused move leaves both the model and the animator untouched.
  if (distance == 0) return false;
  // From (3,5) with direction (0,-1) and distance 1 the target is (3,4).
  const Vector2Int target{model.Position().x + distance * direction.x, model.Position().y + distance * direction.y};
  // Before the model moves: the cell it stands on is the move's start.
  _animator.AnimateMovement(model, target, true, -1.0f);
  model.SetPosition(target);
  return true;
}

void BlockMovementController::Dispose() {
  _onAnimationFinish.Reset();
  OnBlockMovementComplete.Clear();
}

BlockMovementDataMechanic::BlockMovementDataMechanic(ILevelModel& level, IInteractionContext& interactionContext,
                                                     IBlockMovementDataController& movementData)
    : _level(level), _movementData(movementData) {
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe(
      [this](Vector2Int cell, EModelState state) { HandleChangeStateFrame(cell, state); });
  _subscriptions += level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HandleBlockDestroy(block); });
}

namespace {

// Overwrites the entry with the last one and shortens the list, so the order is not kept. It
// removes one entry, which is enough because blocks are not added twice.
void Forget(std::vector<const IBlockModel*>& blocks, const IBlockModel* block) {
  const auto it = std::find(blocks.begin(), blocks.end(), block);
  if (it == blocks.end()) return;
  *it = blocks.back();
  blocks.pop_back();
}

}  // namespace

// A freed cell puts its block on the first list; another state takes it off. Every change also
// takes it off the second list, so a block that is locked again in time keeps its speed.
void BlockMovementDataMechanic::HandleChangeStateFrame(Vector2Int cell, EModelState state) {
  const IBlockModel* block = _level.GetBlockOrDefault(cell);
  if (block == nullptr) return;
  if (state != EModelState::Free)
    Forget(_firstStopBlocks, block);
  else if (std::find(_firstStopBlocks.begin(), _firstStopBlocks.end(), block) == _firstStopBlocks.end())
    _firstStopBlocks.push_back(block);
  Forget(_secondStopBlocks, block);
}

// Both lists hold plain pointers that Execute dereferences, so a destroyed block must leave them
// here.
void BlockMovementDataMechanic::HandleBlockDestroy(IBlockModel& block) {
  Forget(_firstStopBlocks, &block);
  Forget(_secondStopBlocks, &block);
  // A later block at the same address must not inherit the speed.
  _movementData.ClearSpeedBlock(block);
}

// A speed survives one pass and is cleared in the next. A block freed before step 1 moves to the
// second list in step 1 and loses its speed in step 2, which leaves time for a following fall to
// carry it on.
void BlockMovementDataMechanic::Execute() {
  // Forgetting a speed touches nothing else, so the order of the set does not matter.
  for (const IBlockModel* block : _secondStopBlocks) _movementData.ClearSpeedBlock(*block);
  // After the swap the first list holds the blocks just handled, so clearing it drops those and
  // keeps the waiting ones.
  _secondStopBlocks.swap(_firstStopBlocks);
  _firstStopBlocks.clear();
}

// No block of the old level may stay listed, and no kept speed may pass to the new one.
void BlockMovementDataMechanic::OnLevelLoadingStart() {
  _firstStopBlocks.clear();
  _secondStopBlocks.clear();
  _movementData.ClearSpeedBlocks();
}

}  // namespace board
