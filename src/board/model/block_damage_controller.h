#pragma once
// The damage door of the board: every hit a block takes comes through here with its cause.
// The door asks the rules of the block's top-layer type and the ignore and hold services,
// deals the damage to the block model, reports it, holds the block, destroys a block left
// without layers and spreads the nearby damage of matches, orbs and waves.

#include <memory>
#include <vector>

#include "board/model/block_damage_info.h"
#include "board/model/explosion_data.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;

class IBlockDamageController {
 public:
  virtual ~IBlockDamageController() = default;
  // A block took a hit: raised after its layers changed, before the hold and before a
  // destruction the hit causes.
  engine::Event<IBlockModel&, const BlockDamageInfo&> OnBlockDamage;
  // A block is about to be destroyed outright by DealDestroy.
  engine::Event<IBlockModel&> OnBlockDestroy;
  // A special that fires reports itself.
  engine::Event<const std::shared_ptr<StartExplosionData>&, IBlockModel&> OnActivationDamage;
  // One explosion wave is about to be dealt.
  engine::Event<const std::shared_ptr<StartExplosionData>&, const ExplosionWave&> OnBlocksExplode;
  // A match's nearby damage reached a block whose rules refuse it.
  engine::Event<IBlockModel&> OnFromMatchNearbyNotDamage;
  // A wave's nearby damage reached a block whose rules refuse it.
  engine::Event<IBlockModel&, Vector2Int, const std::shared_ptr<StartExplosionData>&, bool>
      OnFromBoosterExplosionNearbyNotDamage;
  // A wave reached a block whose rules refuse explosions.
  engine::Event<IBlockModel&, const std::shared_ptr<StartExplosionData>&, EBlockDamageCondition>
      OnNotDamageWithCondition;

  virtual void ActivationDamage(const std::shared_ptr<StartExplosionData>& explosion, IBlockModel& block) = 0;
  // Destroys the block outright: no rules, no locks, no damage info.
  virtual void DealDestroy(IBlockModel* block) = 0;
  // A hit without a cause: no rules and no locks.
  virtual void DealDamage(IBlockModel* block, std::int32_t amount) = 0;
  // `rainbowID` tags the hits of one rainbow activation; the door does not read it.
  virtual void DealRainbowOrbDamage(IBlockModel* block, std::int32_t rainbowID,
                                    const std::shared_ptr<StartExplosionData>& explosion) = 0;
  // `isCauseWave` is handed on to the refusal event of the wave's nearby hits.
  virtual void DealBombExplosionDamage(const std::shared_ptr<StartExplosionData>& explosion,
                                       const ExplosionWave& affectedBlocks, bool isCauseWave) = 0;
  virtual void DealMatchDamage(const std::vector<IBlockModel*>& matchedBlocks) = 0;
  // The nearby damage of a match that merges into a special, dealt when the merge starts.
  virtual void WillBeDealMatchDamage(const std::vector<IBlockModel*>& matchedBlocks) = 0;
  // Ignored or held.
  virtual bool IsLockDamage(const IBlockModel& block) const = 0;
};

}  // namespace board
