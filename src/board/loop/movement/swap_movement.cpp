/*
 * Carries out a swap of two blocks, or the move of one block into an empty cell. TrySwap checks
 * the move, records it in _swaps, locks the cells, shields the blocks from damage, starts the
 * animations and changes the model at once. The animator's finish event later leads to
 * HandleAnimationFinish, which uses the record to undo the locks and the shielding.
 */
#include "board/loop/movement/swap_movement.h"

#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/interaction_context.h"
#include "board/model/level_model.h"

namespace board {

SwapMovementController::SwapMovementController(const BlockMovementSettingDatabaseAsset& settings, ILevelModel& level,
                                               IBlockMovementAnimator& animator, IMoveDistanceCalculator& distance,
                                               IBlockIgnoreDamageController& ignoreDamage,
                                               IInteractionContext& interactionContext)
    : _settings(settings),
      _level(level),
      _animator(animator),
      _distance(distance),
      _ignoreDamage(ignoreDamage),
      _interactionContext(interactionContext) {
  _onAnimationFinish =
      animator.OnAnimationFinish.Subscribe([this](IBlockModel& block) { HandleAnimationFinish(block); });
}

// Asks the swap rule alone. TrySwap also checks the bounds and running swaps, so it can still
// refuse after a true answer here.
bool SwapMovementController::CheckSwap(const IBlockModel& model, Vector2Int direction) const {
  return _distance.ComputeDistance(model, direction, EBlockMovementPredicateChainType::Swap, false) > 0;
}

bool SwapMovementController::TrySwap(IBlockModel& model, Vector2Int direction, bool back) {
  const std::int32_t distance =
      _distance.ComputeDistance(model, direction, EBlockMovementPredicateChainType::Swap, back);
  if (distance == 0) return false;
  const Vector2Int start = model.Position();
  // From (3, 4) with direction (1, 0) and distance 1, the target is (4, 4).
  const Vector2Int target{start.x + distance * direction.x, start.y + distance * direction.y};
  // A reverse swap skips the rule, so the target is checked here: the grid has no cell there.
  if (!_level.CheckBounds(target)) return false;
  IBlockModel* other = _level.GetBlock(target);
  // One record is kept per block, and a second swap would overwrite the cells to be freed.
  // Refusing here, before the first change, leaves nothing to undo.
  if (_swaps.count(&model) != 0 || (other != nullptr && _swaps.count(other) != 0)) return false;

  _swaps[&model] = {model.shared_from_this(), start, target, other != nullptr};
  if (other != nullptr) _swaps[other] = {other->shared_from_this(), target, start, true};
  _interactionContext.SetFrameState(start, EModelState::Lock, this);
  _ignoreDamage.AddBlockIgnoreDamage(model, IgnoreType::Damage);
  _interactionContext.SetFrameState(target, EModelState::Lock, this);
  if (other != nullptr) _ignoreDamage.AddBlockIgnoreDamage(*other, IgnoreType::Damage);

  _animator.AnimateMovement(model, target, false, _settings.SwapSpeed());
  if (other != nullptr) {
    _animator.AnimateMovement(*other, start, false, _settings.SwapSpeed());
    _level.SwapBlocks(model, *other);
  } else {
    model.SetPosition(target);
  }
  // Raised after the model has changed, so listeners already see the new cells. The flag is true
  // for the block TrySwap was called on.
  OnSwapAnimation.Raise(model, direction, true);
  if (other != nullptr) OnSwapAnimation.Raise(*other, {-direction.x, -direction.y}, false);
  return true;
}

void SwapMovementController::HandleAnimationFinish(IBlockModel& block) {
  const auto found = _swaps.find(&block);
  // Gravity and the other movers share the animator.
  if (found == _swaps.end()) return;
  // Copied out before the erase, which invalidates the iterator; the copy also keeps the block
  // alive to the end of this method. With the record gone first, a listener of OnBlockSwapComplete
  // can start a new swap with this block.
  const SwapMovementData data = found->second;
  _swaps.erase(found);
  _interactionContext.SetFrameState(data.StartPositon, EModelState::Free, this);
  _ignoreDamage.RemoveBlockIgnoreDamage(block, IgnoreType::Damage);
  // In a trade between (3, 4) and (4, 4), each block frees the cell it left, so both are freed
  // once both blocks finish. A block that moved alone has no partner and frees both cells itself.
  if (!data.Swap) _interactionContext.SetFrameState(data.EndPositon, EModelState::Free, this);
  OnBlockSwapComplete.Raise(block);
}

void SwapMovementController::Dispose() {
  // The subscribed lambda holds this controller's address, so it must not stay connected beyond
  // the controller's life.
  _onAnimationFinish.Reset();
  OnSwapAnimation.Clear();
  OnBlockSwapComplete.Clear();
}

}  // namespace board
