/*
 * Finds the behaviour for a swapped pair and runs it. TryInteract asks the storage by types and
 * kinds, then by types alone, raises OnDoubleActivation and calls Invoke with the blocks in the
 * order of the key. For two specials, Invoke locks both cells, starts the merge animation and
 * leaves the explosion to its callback. The behaviours' events reach the controller's listeners
 * through relays set up in its constructor.
 */
#include "board/activation/double_activation.h"

#include <algorithm>
#include <memory>

#include "board/model/block_model.h"
#include "board/ports/board_announcements.h"

namespace board {

BlockDoubleActivationBehaviourStorage::BlockDoubleActivationBehaviourStorage(
    const std::vector<IBlockDoubleActivationBehaviour*>& data) {
  for (IBlockDoubleActivationBehaviour* behaviour : data)
    for (const DoubleActivationKey& key : behaviour->TargetBlocks()) {
      auto it = std::find_if(_behaviours.begin(), _behaviours.end(), [&](const auto& e) { return e.first == key; });
      // A replacement takes over the earlier entry's place in the order. A behaviour that loses
      // all its keys this way drops out of All, and the controller then does not relay its events.
      if (it != _behaviours.end())
        it->second = behaviour;
      else
        _behaviours.emplace_back(key, behaviour);
    }
}

std::vector<IBlockDoubleActivationBehaviour*> BlockDoubleActivationBehaviourStorage::All() const {
  std::vector<IBlockDoubleActivationBehaviour*> all;
  // A behaviour filed under several keys is returned once; otherwise the controller would
  // subscribe to it repeatedly and relay each event more than once.
  for (const auto& [key, behaviour] : _behaviours)
    if (std::find(all.begin(), all.end(), behaviour) == all.end()) all.push_back(behaviour);
  return all;
}

IBlockDoubleActivationBehaviour* BlockDoubleActivationBehaviourStorage::Find(const DoubleActivationKey& key) const {
  for (const auto& [filed, behaviour] : _behaviours)
    if (filed == key) return behaviour;
  return nullptr;
}

DoubleActivationLookup BlockDoubleActivationBehaviourStorage::Get(EBlockType blockA, EBlockType blockB) const {
  if (auto* b = Find({blockA, EBombType::NONE, blockB, EBombType::NONE})) return {b, false};
  if (auto* b = Find({blockB, EBombType::NONE, blockA, EBombType::NONE})) return {b, true};
  return {nullptr, false};
}

DoubleActivationLookup BlockDoubleActivationBehaviourStorage::Get(EBlockType blockA, EBombType blockBombA,
                                                                  EBlockType blockB, EBombType blockBombB) const {
  if (auto* b = Find({blockA, blockBombA, blockB, blockBombB})) return {b, false};
  if (auto* b = Find({blockB, blockBombB, blockA, blockBombA})) return {b, true};
  // The kind dropped belongs to the key's second block, so it is B's here and A's in the reversed
  // lookup below.
  if (auto* b = Find({blockA, blockBombA, blockB, EBombType::NONE})) return {b, false};
  if (auto* b = Find({blockB, blockBombB, blockA, EBombType::NONE})) return {b, true};
  return {nullptr, false};
}

BlockDoubleActivationController::BlockDoubleActivationController(IBlockDoubleActivationBehaviourStorage& storage)
    : _storage(storage) {
  for (IBlockDoubleActivationBehaviour* behaviour : _storage.All()) {
    _relays += behaviour->OnInteracted.Subscribe([this](IBlockModel& a, IBlockModel& b) { OnInteracted.Raise(a, b); });
    _relays += behaviour->OnInteractedWithDelay.Subscribe(
        [this](IBlockModel& a, IBlockModel& b, float delay) { OnInteractedWithDelay.Raise(a, b, delay); });
  }
}

bool BlockDoubleActivationController::TryInteract(IBlockModel& modelA, IBlockModel& modelB) {
  auto [behaviour, reversed] = _storage.Get(modelA.CurrentType(), modelA.Bomb(), modelB.CurrentType(), modelB.Bomb());
  // For two BOMB blocks that both have a kind, the first call keeps at least one kind in each
  // lookup and misses the key with NONE on both sides; this one finds it.
  if (behaviour == nullptr) std::tie(behaviour, reversed) = _storage.Get(modelA.CurrentType(), modelB.CurrentType());
  if (behaviour == nullptr) return false;
  // modelB goes first here, whichever way round the pair was found.
  OnDoubleActivation.Raise(modelB, modelA);
  if (reversed)
    behaviour->Invoke(modelB, modelA, true);
  else
    behaviour->Invoke(modelA, modelB, false);
  return true;
}

void BlockDoubleActivationController::Dispose() {
  OnDoubleActivation.Clear();
  OnInteracted.Clear();
  OnInteractedWithDelay.Clear();
  _relays.Clear();
}

const ExplosionData* AbstractTwoBombActivationBehaviour::GetExplosionData(const IBlockModel& bombA,
                                                                          const IBlockModel& bombB) const {
  if (const ExplosionData* data = _dataProvider.GetExplosionData(bombA.Bomb(), bombB.Bomb())) return data;
  return _dataProvider.GetExplosionData(bombB.Bomb(), bombA.Bomb());
}

void AbstractTwoBombActivationBehaviour::Invoke(IBlockModel& bombA, IBlockModel& bombB, bool) {
  const ExplosionData* data = GetExplosionData(bombA, bombB);
  // Without settings in either order, no cell is locked and no animation starts.
  if (data == nullptr) return;
  _announcements.OnSpecialsCombine.Raise(bombA, bombB);
  _context.SetFrameState(bombA.Position(), EModelState::Lock, this);
  _context.SetFrameState(bombB.Position(), EModelState::Lock, this);
  // Held until the merge ends: the views travel while the blocks still stand.
  auto a = bombA.weak_from_this().lock();
  auto b = bombB.weak_from_this().lock();
  _mergeAnimator->AnimateMerge(_levelView->TransformPosition(bombB.Position()), {a.get(), b.get()}, [this, a, b, data] {
    // The second block is the centre and the first its partner. The executor destroys only the
    // centre block, so the partner is destroyed below, after the events have been given both.
    _explosions->ActivateBombExplosion(*b, a.get(), *data, nullptr);
    OnInteracted.Raise(*a, *b);
    OnInteractedWithDelay.Raise(*a, *b, data->StartDelay);
    if (!a->Destroyed()) a->Destroy();
    if (!b->Destroyed()) b->Destroy();
  });
}

}  // namespace board
