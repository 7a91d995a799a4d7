#pragma once
// The damage door of the board: the only caller of IBlockModel::DealDamage. This is the part
// the board model relies on; the damage rules add the rest.

#include "board/activation/block_damage_info.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;

class IBlockDamageController {
 public:
  virtual ~IBlockDamageController() = default;
  // A block took a hit: raised after its layers changed, before a destruction the hit causes.
  engine::Event<IBlockModel&, const BlockDamageInfo&> OnBlockDamage;
};

}  // namespace board
