#pragma once
// The offer of extra moves when a level runs out of them, as the interface reads it.

#include <cstdint>

namespace economy {

class IBuyMovesController {
 public:
  virtual ~IBuyMovesController() = default;
  // How many times extra moves were bought in the running level; 0 before the first.
  virtual std::int32_t MovesPurchaseIndex() const = 0;
};

}  // namespace economy
