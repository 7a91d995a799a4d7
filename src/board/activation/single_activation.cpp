/*
 * Files each single activation behaviour under a special kind or a block type, then uses those
 * tables to fire one block. The controller checks the block's state, looks up a behaviour, raises
 * OnSingleActivation and calls Invoke, which goes on to the explosion executor or the airplane
 * service. The tables hold plain pointers, so the behaviours must outlive both the storage and the
 * controller.
 */
#include "board/activation/single_activation.h"

#include "board/model/block_model.h"

namespace board {

namespace {

// Both the query and the firing pass through this check, so a destroyed block is refused by
// either.
bool MayFire(const IBlockModel& block) {
  return !block.Destroyed() && HasFlags(block.State(), EBlockState::CAN_BE_ACTIVATED);
}

}  // namespace

BlockSingleActivationBehaviourStorage::BlockSingleActivationBehaviourStorage(
    const std::vector<IBlockSingleActivationBehaviour*>& behaviours) {
  for (IBlockSingleActivationBehaviour* behaviour : behaviours) {
    // A behaviour with a special kind is filed by that kind alone. The airplane one also names
    // BOMB as its block type, so without the continue it could replace the general bomb behaviour
    // there.
    if (behaviour->TargetBomb() != EBombType::NONE) {
      _bombBehaviours[behaviour->TargetBomb()] = behaviour;
      continue;
    }
    bool replaced = false;
    for (auto& [type, filed] : _behaviours)
      if (type == behaviour->TargetBlock()) {
        // Replaced in place, so the type keeps its first position in All().
        filed = behaviour;
        replaced = true;
      }
    if (!replaced) _behaviours.emplace_back(behaviour->TargetBlock(), behaviour);
  }
}

std::vector<IBlockSingleActivationBehaviour*> BlockSingleActivationBehaviourStorage::All() const {
  std::vector<IBlockSingleActivationBehaviour*> all;
  for (const auto& [type, behaviour] : _behaviours) all.push_back(behaviour);
  return all;
}

IBlockSingleActivationBehaviour* BlockSingleActivationBehaviourStorage::TryGet(EBlockType blockType) const {
  for (const auto& [type, behaviour] : _behaviours)
    if (type == blockType) return behaviour;
  return nullptr;
}

IBlockSingleActivationBehaviour* BlockSingleActivationBehaviourStorage::TryGet(EBombType bombType) const {
  const auto it = _bombBehaviours.find(bombType);
  return it == _bombBehaviours.end() ? nullptr : it->second;
}

void BlockSingleActivationBehaviourStorage::Dispose() {
  _behaviours.clear();
  _bombBehaviours.clear();
}

BlockSingleActivationController::BlockSingleActivationController(IBlockSingleActivationBehaviourStorage& storage)
    : _storage(storage) {
  for (IBlockSingleActivationBehaviour* behaviour : _storage.All())
    _relays += behaviour->OnInteracted.Subscribe(
        [this](IBlockModel& special, IBlockModel& block) { OnInteracted.Raise(special, block); });
}

bool BlockSingleActivationController::CanActivate(const IBlockModel& model) const {
  return MayFire(model) && _storage.TryGet(model.CurrentType()) != nullptr;
}

bool BlockSingleActivationController::TryActivate(IBlockModel& model) {
  if (!MayFire(model)) return false;
  // An airplane finds its own entry here. A special whose kind has no entry, such as a rocket
  // served by the general behaviour, falls through to the BOMB entry.
  IBlockSingleActivationBehaviour* behaviour = _storage.TryGet(model.Bomb());
  if (behaviour == nullptr) behaviour = _storage.TryGet(model.CurrentType());
  if (behaviour == nullptr) return false;
  // The behaviour may destroy the block; the handlers and the behaviour still read it.
  const auto keepAlive = model.weak_from_this().lock();
  OnSingleActivation.Raise(model);
  // True means the block was handed over, not that it went off: a bomb kind without explosion
  // settings still returns true.
  behaviour->Invoke(model, *this);
  return true;
}

void BlockSingleActivationController::Dispose() {
  OnSingleActivation.Clear();
  OnInteracted.Clear();
  // The relay handlers capture this controller, so they must go before it does.
  _relays.Clear();
}

void BombActivationBehaviour::Invoke(IBlockModel& block, IBlockSingleActivationController&) {
  if (const ExplosionData* settings = _data.GetExplosionData(block.Bomb()))
    _explosions->ActivateBombExplosion(block, nullptr, *settings, nullptr);
}

void AirplaneActivationBehaviour::Invoke(IBlockModel& block, IBlockSingleActivationController&) {
  if (_airplanes == nullptr) return;
  _airplanes->ActivateTarget(block, 1, _data.GetExplosionData(block.Bomb()), nullptr, nullptr, nullptr);
}

}  // namespace board
