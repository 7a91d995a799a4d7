#pragma once
// The damage hold: a block that took damage is held for a while (its hit is being shown) and
// is neither matched nor hit again until it is released.

#include <vector>

#include "board/model/block_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;

class IBlockStateDamageController {
 public:
  virtual ~IBlockStateDamageController() = default;
  // A block was put on hold under the type of the layer that was hit. The release services act
  // inside this event, so the block may no longer be held when a later listener runs.
  engine::Event<IBlockModel&, EBlockType> OnAddBlockStateDamage;
  // Raised when a block leaves the hold, and when a held block is destroyed.
  engine::Event<IBlockModel&> OnRemoveBlockStateDamage;

  // A block already held stays held under its first type; nothing is raised.
  virtual void AddBlockDamage(IBlockModel& block, EBlockType type) = 0;
  virtual void RemoveBlockDamage(IBlockModel& block) = 0;
  virtual bool IsBlockDamage(const IBlockModel& block) const = 0;
  // Held, and under exactly `type`.
  virtual bool IsBlockTypeDamage(const IBlockModel& block, EBlockType type) const = 0;
  // Forgets every hold at once, without events.
  virtual void Clear() = 0;
  // The current cell of every held block.
  virtual std::vector<Vector2Int> LockPositionBlocks() const = 0;
};

}  // namespace board
