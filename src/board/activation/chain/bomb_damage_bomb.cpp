/*
 * Turns hits on bombs and rainbows into activations. The damage listener fires a special directly,
 * or hands a rocket hit along its own axis to the rotation service, which puts a turned rocket in
 * its cell and calls back after RotationTime. The turn list and the set of turning rockets
 * describe the same turns and must change together.
 */
#include "board/activation/chain/bomb_damage_bomb.h"

#include <algorithm>

namespace board {

namespace {

bool IsRocket(EBombType bomb) { return bomb == EBombType::HORIZONTAL || bomb == EBombType::VERTICAL; }

Vector2Int AxisOf(EBombType rocket) { return rocket == EBombType::HORIZONTAL ? Vector2Int{1, 0} : Vector2Int{0, 1}; }

}  // namespace

BombDamageBombController::BombDamageBombController(engine::di::Lazy<IBlockSingleActivationController> activation,
                                                   engine::di::Lazy<IBombRotationController> rotation,
                                                   IBlockDamageController& damage)
    : _activation(activation), _rotation(rotation) {
  _onDamage = damage.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnBlockDamage(block, info); });
}

void BombDamageBombController::OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info) {
  // Only a hit on the special's own layer sets it off, not one on a layer over it.
  if (info.DamagedModule != EBlockType::BOMB && info.DamagedModule != EBlockType::RAINBOW) return;
  const EBombType kind = block.Bomb();
  if (IsRocket(kind)) {
    const Vector2Int axis = AxisOf(kind);
    // The dot product is nonzero when the hit runs along the rocket's axis. A horizontal rocket
    // hit with direction (1, 0) gives 1 and turns; with (0, 1) or (0, 0) it gives 0 and fires as
    // it is.
    if (axis.x * info.ExplosionDirection.x + axis.y * info.ExplosionDirection.y != 0) {
      _rotation->TryRotate(block, [this](IBlockModel* turned) {
        if (turned != nullptr) _activation->TryActivate(*turned);
      });
      return;
    }
  }
  _activation->TryActivate(block);
}

void BombRotationController::TryRotate(IBlockModel& blockModel, std::function<void(IBlockModel*)> onDone) {
  if (_modelsInRotation.count(&blockModel) != 0) {
    onDone(nullptr);
    return;
  }
  const Vector2Int cell = blockModel.Position();
  _context.SetFrameState(cell, EModelState::Free, this);
  _context.SetFrameState(cell, EModelState::Lock, this);
  const EBombType turned = blockModel.Bomb() == EBombType::VERTICAL ? EBombType::HORIZONTAL : EBombType::VERTICAL;

  BlockAnimation turn;
  turn.BlockModel = blockModel.weak_from_this().lock();
  turn.NewBlock = _factory.CreateBlock(EBlockType::BOMB, cell, 1, EChipType::NONE, turned);
  turn.onDone = std::move(onDone);
  _level.PutBlock(turn.NewBlock);
  // The set holds the new rocket, not the replaced one. Its raw pointer stays valid because the
  // turn's NewBlock owns the block.
  _modelsInRotation.insert(turn.NewBlock.get());
  _animations.push_back(std::move(turn));
  TurnView(_animations.back());
}

void BombRotationController::CustomFixedUpdate(float deltaTime) {
  for (std::size_t i = _animations.size(); i-- > 0;) {
    // A callback below may drop all turns, leaving this index past the end. Turns it adds go to
    // the back and wait for the next step.
    if (i >= _animations.size()) continue;
    BlockAnimation& turn = _animations[i];
    turn.PassedTime += deltaTime;
    HoldCell(turn);
    TurnView(turn);
    if (turn.PassedTime < RotationTime) continue;

    // Moved out before the callback, which may grow or clear the list and would leave `turn`
    // dangling.
    BlockAnimation done = std::move(turn);
    _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
    if (done.NewBlock->Destroyed()) _context.SetFrameState(done.NewBlock->Position(), EModelState::Free, this);
    _modelsInRotation.erase(done.NewBlock.get());
    _turnView.EndTurn(*done.NewBlock);
    // Firing puts the explosion's timer on the cell the turn still holds.
    done.onDone(done.NewBlock.get());
  }
}

void BombRotationController::CustomUpdate(float) {
  for (BlockAnimation& turn : _animations) TurnView(turn);
}

void BombRotationController::StopAllAnimations() {
  _turnView.EndAllTurns();
  _animations.clear();
  _modelsInRotation.clear();
}

void BombRotationController::TurnView(BlockAnimation& turn) {
  _turnView.ShowTurn(*turn.NewBlock, std::clamp(turn.PassedTime / RotationTime, 0.0f, 1.0f));
}

void BombRotationController::HoldCell(BlockAnimation& turn) {
  if (turn.NewBlock->Destroyed()) return;
  const Vector2Int cell = turn.NewBlock->Position();
  if (!turn.FirstLock) {
    // The first step frees the cell once, whatever its state, so the lock below is taken anew.
    // Later steps lock it only when they find it free.
    _context.SetFrameState(cell, EModelState::Free, this);
    turn.FirstLock = true;
  }
  if (_context.GetFrameState(cell) == EModelState::Free) _context.SetFrameState(cell, EModelState::Lock, this);
}

}  // namespace board
