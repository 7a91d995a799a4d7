/*
 * Turns the rows read from the damage file into hash lookups, so that a hit's causes can be
 * checked by block type.
 */
#include "board/activation/damage/block_damage_config.h"

namespace board {

BlockDamageConfigController::BlockDamageConfigController(const BlockDamageControllerConfig& data)
    : _damagesJelly(data.DamagesJellyOnDestroy().begin(), data.DamagesJellyOnDestroy().end()),
      _damagesMark(data.DamagesMarkOnDestroy().begin(), data.DamagesMarkOnDestroy().end()) {
  // emplace keeps the first row of a type, so a repeated one would be ignored.
  for (const BlockDamageConfig& row : data.BlockDamage()) _blocks.emplace(row.BlockType(), row);
}

EBlockDamageCondition DamageConditionsOf(const IBlockDamageConfigController& rules, EBlockType type) {
  const auto it = rules.Blocks().find(type);
  return it != rules.Blocks().end() ? it->second.DamageConditions() : static_cast<EBlockDamageCondition>(0);
}

}  // namespace board
