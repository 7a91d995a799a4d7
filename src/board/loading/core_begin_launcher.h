#pragma once
// A step of a level's begin sequence; the level sorts its begin steps by Order.

#include <cstdint>

#include "app/launcher.h"

namespace board {

class ICoreBeginLauncher : public app::ILauncher {
 public:
  virtual std::int32_t Order() const = 0;
  virtual void SetOrder(std::int32_t order) = 0;
};

}  // namespace board
