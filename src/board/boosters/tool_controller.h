#pragma once
// What the level hears of the board tools (least form until the tools arrive).

#include "board/boosters/tool_type.h"
#include "engine/core/event.h"

namespace board {

class IToolController {
 public:
  virtual ~IToolController() = default;
  // NONE when the selection is cleared.
  engine::Event<EToolType> OnToolSelected;
  engine::Event<> OnToolUseStarted;
  engine::Event<> OnToolUseFinished;
};

}  // namespace board
