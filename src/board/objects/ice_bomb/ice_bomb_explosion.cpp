/*
 * Reads the bomb's timing settings and carries out the explosion in two steps. Invoke locks the
 * bomb's cell for a set time, locks the freezable neighbours and destroys the bomb; the animator
 * later calls back into Freeze, which replaces those neighbours with iced copies and unlocks their
 * cells. The list of locked cells travels inside the callback, so several explosions can be under
 * way without sharing state.
 */
#include "board/objects/ice_bomb/ice_bomb_explosion.h"

#include <algorithm>
#include <utility>

#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/ports/board_announcements.h"
#include "engine/app/application.h"
#include "engine/core/record_codec.h"

namespace board {

engine::Result<IceBombDatabaseAsset> ParseIceBombDatabase(const std::string& text, const std::string& source) {
  using nlohmann::json;
  return codec::fields::ParseWith<IceBombDatabaseAsset>(
      text, source, [](const json& root) -> engine::Result<IceBombDatabaseAsset> {
        if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
        IceBombDatabaseAsset out;
        const auto asset = root.find("IceBombDatabaseAsset");
        // A file without this object is accepted and gives the defaults.
        if (asset == root.end()) return out;
        if (!asset->is_object()) return engine::LoadError::At("IceBombDatabaseAsset", "not an object");
        // A negative delay would never run out and the freeze would never come.
        for (auto [key, field] :
             {std::pair{"_timeMoveMin", &out._timeMoveMin}, std::pair{"_timeMoveMax", &out._timeMoveMax},
              std::pair{"_timeStartDelay", &out._timeStartDelay}, std::pair{"_timeLastDelay", &out._timeLastDelay}}) {
          auto value = codec::fields::Seconds(*asset, key, *field);
          if (!value) return std::move(value.Error()).Under("IceBombDatabaseAsset");
          *field = *value;
        }
        return out;
      });
}

// ---- explosion ----

void IceBombActivation::Invoke(IBlockModel& blockIceBomb) {
  if (blockIceBomb.Destroyed()) return;
  // Keeps the block alive to the end of the call, even if the damage or a listener makes the level
  // let go of it.
  auto keep = blockIceBomb.shared_from_this();
  const Vector2Int cell = blockIceBomb.Position();
  _announcements.OnBlockMoment.Raise(blockIceBomb, EBlockAnimationType::ON_ACTIVATION, true);
  _interactionContext.LockFrameOnTime(cell, _settings._activeIceBombTime, this);
  // The chain takes its hit and is counted like any other chain hit.
  if (blockIceBomb.CurrentType() == EBlockType::CHAIN) _damage.DealDamage(&blockIceBomb, 1);

  std::vector<FrozenCell> freeze;
  for (std::int32_t dx = -1; dx <= 1; ++dx) {
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const Vector2Int at{cell.x + dx, cell.y + dy};
      IBlockModel* neighbour = _level.GetBlockOrDefault(at);
      if (!neighbour || neighbour == &blockIceBomb) continue;
      if (!HasFlags(neighbour->State(), EBlockState::CAN_BE_FREEZE)) continue;
      if (_interactionContext.GetFrameState(at) != EModelState::Free) continue;
      // Locked at once, so the cell is held until Freeze. A second bomb beside it then finds it
      // not free and leaves it out of its own ring.
      _interactionContext.SetFrameState(at, EModelState::Lock, this);
      freeze.push_back({at, neighbour->shared_from_this()});
    }
  }
  _animator.AnimateExplosion(blockIceBomb, [this, freeze] { Freeze(freeze); });
  // The hit on the chain or a listener may have destroyed it already.
  if (!blockIceBomb.Destroyed()) blockIceBomb.Destroy();
}

void IceBombActivation::Freeze(const std::vector<FrozenCell>& freeze) {
  for (const auto& [cell, block] : freeze) {
    if (block->Destroyed()) {
      // Nothing stands there to freeze any more, but the cell must not stay held.
      const DataLockedFrame* lock = _interactionContext.GetFrameStateFull(cell);
      // Only a lock held by this object is released; another client may have taken the cell since.
      if (lock && lock->RunClient == this) _interactionContext.SetFrameState(cell, EModelState::Free, this);
      continue;
    }
    const IBlockModelBehaviour& top = block->Current();
    // The copy is made from the top layer alone: its type, health, chip and bomb. Being a new
    // object, it is not in the bomb register, so an ice bomb frozen here gets a fresh count when
    // it is put.
    auto frozen = _factory.CreateBlock(top.CurrentType(), cell, top.ModuleHealth(), top.Chip(), top.Bomb());
    _factory.CreateBlockWithModel(frozen, EBlockType::ICE, 1);
    _level.PutBlock(frozen);
    _announcements.OnBlockMoment.Raise(*frozen, EBlockAnimationType::ON_ICE_SPAWN, false);
    // Freed last, so whoever reacts to the free cell finds the iced block already in place.
    _interactionContext.SetFrameState(cell, EModelState::Free, this);
  }
}

}  // namespace board
