#pragma once
// The damage door (IBlockDamageController). It keeps nothing between calls: each operation
// reads the board, the rules and the locks as they are at the call, so nested calls from
// inside its events need no guard.

#include "board/activation/damage/block_damage_config.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"

namespace board {

class BlockDamageController : public IBlockDamageController, public engine::IDisposable {
 public:
  BlockDamageController(IBlockDamageConfigController& config, IBlockStateDamageController& stateDamage,
                        IBlockIgnoreDamageController& ignoreDamage, ILevelModel& level)
      : _config(config), _stateDamage(stateDamage), _ignoreDamage(ignoreDamage), _level(level) {}

  void ActivationDamage(const std::shared_ptr<StartExplosionData>& explosion, IBlockModel& block) override;
  void DealDestroy(IBlockModel* block) override;
  void DealDamage(IBlockModel* block, std::int32_t amount) override;
  void DealRainbowOrbDamage(IBlockModel* block, std::int32_t rainbowID,
                            const std::shared_ptr<StartExplosionData>& explosion) override;
  void DealBombExplosionDamage(const std::shared_ptr<StartExplosionData>& explosion,
                               const ExplosionWave& affectedBlocks, bool isCauseWave) override;
  void DealMatchDamage(const std::vector<IBlockModel*>& matchedBlocks) override;
  void WillBeDealMatchDamage(const std::vector<IBlockModel*>& matchedBlocks) override;
  bool IsLockDamage(const IBlockModel& block) const override;

  void Dispose() override {
    OnFromBoosterExplosionNearbyNotDamage.Clear();
    OnNotDamageWithCondition.Clear();
  }

 private:
  void TryDealDamage(IBlockModel* block, EBlockDamageCondition condition, std::int32_t amount,
                     Vector2Int explosionDirection, const std::shared_ptr<StartExplosionData>& explosion,
                     bool isCauseWave);
  void DamageBlock(IBlockModel& block, std::int32_t amount, EBlockDamageCondition damageCondition,
                   Vector2Int explosionDirection, const std::shared_ptr<StartExplosionData>& explosion);
  void TryDealDamageToNeighbours(Vector2Int position, Vector2Int ignor,
                                 const std::shared_ptr<StartExplosionData>& explosion, bool isCauseWave);
  // Each matched block's neighbour cells (up, down, right, left), first occurrence only, hit
  // with the match's nearby cause.
  void DealMatchNearby(const std::vector<IBlockModel*>& sources);

  IBlockDamageConfigController& _config;
  IBlockStateDamageController& _stateDamage;
  IBlockIgnoreDamageController& _ignoreDamage;
  ILevelModel& _level;
};

}  // namespace board
