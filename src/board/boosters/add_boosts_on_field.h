#pragma once
// What the level hears of the pre-level boosters being placed on the board (least form
// until the boosters arrive).

#include "engine/core/event.h"

namespace board {

class IAddBoostsOnFieldController {
 public:
  virtual ~IAddBoostsOnFieldController() = default;
  engine::Event<> OnPreboostSpawnStart;
  engine::Event<> OnPreboostSpawnFinish;
};

}  // namespace board
