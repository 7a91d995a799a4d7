#include "board/loop/movement/gravity_mechanics.h"

#include <algorithm>

#include "app/seed_random.h"
#include "board/model/block_state_damage_controller.h"
#include "board/ports/block_animation_builder.h"

namespace board {

BlockGravityMechanic::BlockGravityMechanic(Vector2Int down, ILevelModel& level, IBlockMovementController& movement,
                                           IBlockMovementPredicateChainStorage& chains,
                                           IBlockDiagonalMoveBehaviour& diagonal,
                                           IInteractionContext& interactionContext,
                                           IBlockStateDamageController& stateDamage, app::ISeedRandom& random,
                                           IBlockAnimationBuilder& animationBuilder)
    : _level(level),
      _down(down),
      _diagonalLeft{-1, down.y},
      _diagonalRight{1, down.y},
      _movement(movement),
      _chains(chains),
      _diagonal(diagonal),
      _interactionContext(interactionContext),
      _random(random),
      _animationBuilder(animationBuilder) {
  _subscriptions +=
      movement.OnBlockMovementComplete.Subscribe([this](IBlockModel& block) { HandleMovementComplete(block); });
  _subscriptions += level.OnBlockDestroy.Subscribe([this](IBlockModel&) { _isNeedExecute = true; });
  _subscriptions += level.OnBlockPut.Subscribe([this](IBlockModel&) { _isNeedExecute = true; });
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe(
      [this](Vector2Int cell, EModelState state) { HandleChangeStateFrame(cell, state); });
  _subscriptions += stateDamage.OnRemoveBlockStateDamage.Subscribe(
      [this](IBlockModel& block) { HandleRemoveBlockStateDamage(block); });
}

void BlockGravityMechanic::Execute() {
  if (!_isNeedExecute) return;
  _revertx = _random.value() > 0.5;
  if (Sweeps()) Sweep();
  _isNeedExecute = false;
}

void BlockGravityMechanic::Sweep() {
  // The walks read the board live: a block moved earlier is met again in its new cell,
  // where its locks keep it still. Most blocks have a block ahead: the quick look at the
  // cell ahead spares them the chains, which refuse such a move first anyway. The look goes
  // to the walk's board itself (this mechanic's level), whose cell reads are inline.
  const BlockSequence straight = Cells(_revertx);
  for (IBlockModel* block : straight)
    if (block != nullptr && straight.Board()->IsOpenCell(block->Position() + _down) &&
        _movement.TryVerticalGravity(*block, _down))
      Fly(*block);
  const BlockSequence diagonal = Cells(_revertx);
  for (IBlockModel* block : diagonal) {
    if (block == nullptr) continue;
    // Drawn for every block, open or not, so the seed's sequence is the same.
    const bool leftFirst = _random.value() > 0.5;
    const Vector2Int first = leftFirst ? _diagonalLeft : _diagonalRight;
    const Vector2Int second = leftFirst ? _diagonalRight : _diagonalLeft;
    // A refused move leaves the block where it stands, so its cell is read once.
    const Vector2Int at = block->Position();
    const LevelModel& board = *diagonal.Board();
    if ((board.IsOpenCell(at + first) && _movement.TryDiagonalGravity(*block, first)) ||
        (board.IsOpenCell(at + second) && _movement.TryDiagonalGravity(*block, second))) {
      Fly(*block);
      _diagonal.RaiseBlock(*block);
    }
  }
}

void BlockGravityMechanic::Fly(IBlockModel& block) {
  const bool known = std::any_of(_flyingBlocks.begin(), _flyingBlocks.end(),
                                 [&block](const std::shared_ptr<IBlockModel>& b) { return b.get() == &block; });
  if (!known) _flyingBlocks.push_back(block.shared_from_this());
}

void BlockGravityMechanic::OnLevelLoadingEnd() {
  _flyingBlocks.clear();
  _isNeedExecute = true;
}

bool BlockGravityMechanic::Accepts(EBlockMovementPredicateChainType type, const IBlockModel& block,
                                   Vector2Int direction) const {
  const IBlockMovementPredicateChain* chain = _chains.Get(type);
  return chain != nullptr && chain->CheckOnce(block, direction) &&
         chain->CheckIteration(block.Position(), block.Position() + direction, direction);
}

bool BlockGravityMechanic::CanMoveOn(const IBlockModel& block) const {
  const bool straight = Accepts(EBlockMovementPredicateChainType::VerticalGravity, block, _down);
  const bool left = Accepts(EBlockMovementPredicateChainType::DiagonalGravity, block, _diagonalLeft);
  const bool right = Accepts(EBlockMovementPredicateChainType::DiagonalGravity, block, _diagonalRight);
  return straight || left || right || AwaitsTimedCell(block);
}

bool BlockGravityMechanic::AwaitsTimedCell(const IBlockModel& block) const {
  // The block ahead has just left (or a destroyed block's cell waits out its clip): the
  // cell frees itself in a moment and this block falls on, so it has not landed.
  const Vector2Int ahead = block.Position() + _down;
  if (!_level.CheckBounds(ahead) || !_level.HasFrameAt(ahead) || _level.GetBlock(ahead) != nullptr) return false;
  if (!_interactionContext.IsLockFrameOnTime(ahead)) return false;
  const bool aboveWater = ahead.y >= _level.PositionYWater();
  if (_down.y < 0 ? !aboveWater : aboveWater) return false;
  const IBlockMovementPredicateChain* vertical = _chains.Get(EBlockMovementPredicateChainType::VerticalGravity);
  return vertical != nullptr && vertical->CheckOnce(block, _down);
}

void BlockGravityMechanic::HandleMovementComplete(IBlockModel& block) {
  const auto it = std::find_if(_flyingBlocks.begin(), _flyingBlocks.end(),
                               [&block](const std::shared_ptr<IBlockModel>& b) { return b.get() == &block; });
  if (it == _flyingBlocks.end()) return;
  const std::shared_ptr<IBlockModel> keep = *it;
  _diagonal.RemoveBlock(block);
  _flyingBlocks.erase(it);
  // A block destroyed on its way is already off the board: it did not land, and its
  // destruction has made a pass pending.
  if (_level.GetBlockOrDefault(block.Position()) != &block) return;
  if (CanMoveOn(block))
    _isNeedExecute = true;
  else
    _animationBuilder.AnimateBlockGravityStop(block);
}

void BlockGravityMechanic::HandleChangeStateFrame(Vector2Int cell, EModelState state) {
  if (state != EModelState::Free || _isNeedExecute) return;
  const IBlockModel* block = _level.GetBlockOrDefault(cell);
  if (block == nullptr || UsesGravity(*block)) _isNeedExecute = true;
}

void BlockGravityMechanic::HandleRemoveBlockStateDamage(IBlockModel& block) {
  if (!block.Destroyed() && UsesGravity(block)) _isNeedExecute = true;
}

BlockSequence BlockGravityDownMechanic::Cells(bool invertX) const {
  const RectInt size = _level.Size();
  return _level.GetIterateLevel(std::max(_level.PositionYWater(), size.min().y), size.max().y, invertX);
}

bool BlockGravityWaterMechanic::Sweeps() const { return _level.LevelWater() >= 0; }

BlockSequence BlockGravityWaterMechanic::Cells(bool invertX) const {
  return _level.GetIterateRevertLevel(_level.PositionYWater() - 1, _level.Size().min().y, invertX);
}

}  // namespace board
