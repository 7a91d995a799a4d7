#pragma once
// The damage hold: a block that took damage is held for a while (its hit is being shown) and
// is neither matched nor retried until it is released. This is the part the board move engine
// relies on; the damage rules implement it.

#include "engine/core/event.h"

namespace board {

class IBlockModel;

class IBlockStateDamageController {
 public:
  virtual ~IBlockStateDamageController() = default;
  // Raised when a block leaves the hold, and when a held block is destroyed.
  engine::Event<IBlockModel&> OnRemoveBlockStateDamage;
  virtual bool IsBlockDamage(const IBlockModel& block) const = 0;
};

}  // namespace board
