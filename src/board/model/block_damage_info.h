#pragma once
// The result of one damage dealt to a block, and the causes a damage can have.

#include <cstdint>
#include <memory>

#include "board/model/block_type.h"
#include "board/model/vector2_int.h"

namespace board {

class StartExplosionData;

// Causes of a damage, combined bit by bit in a block type's rules; 0 is a damage without
// a cause.
enum class EBlockDamageCondition : std::int32_t {
  MATCH_DIRECT = 2,
  CHIP_DESTROYED_FROM_MATCH_NEARBY = 4,
  RAINBOW_ORB_DIRECT = 8,
  CHIP_DESTROYED_FROM_RAINBOW_ORB_NEARBY = 16,
  BOMB_EXPLOSION_DIRECT = 32,
  CHIP_DESTROYED_FROM_BOMB_EXPLOSION_NEARBY = 64,
};

constexpr EBlockDamageCondition operator|(EBlockDamageCondition a, EBlockDamageCondition b) {
  return static_cast<EBlockDamageCondition>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
// True when every bit of `condition` is set in `conditions`.
constexpr bool HasCondition(EBlockDamageCondition conditions, EBlockDamageCondition condition) {
  const auto bits = static_cast<std::int32_t>(condition);
  return (static_cast<std::int32_t>(conditions) & bits) == bits;
}

// The block model fills DamagedModule, ModuleHealth and HasSubmodule; the damage door the rest.
struct BlockDamageInfo {
  std::shared_ptr<StartExplosionData> Explosion;
  Vector2Int ExplosionDirection;
  EBlockType DamagedModule = EBlockType::CHIP;
  std::int32_t ModuleHealth = 0;
  // True when an overlay took the damage (a layer lies under it), false for a base layer.
  bool HasSubmodule = false;
  EBlockDamageCondition BlockDamageCondition = static_cast<EBlockDamageCondition>(0);
};

}  // namespace board
