#pragma once
// What the tools' rules announce for their presentation to show: the moment a tool sets to
// work on the board. The figures and the tongs' carry of the views listen; no rule waits on
// them, so a run that shows nothing binds no listener.

#include "board/model/tool_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

// The hammer's or the shovel's cell, or the tongs' two cells (the model swaps their blocks
// at the next fixed step).
struct ToolUse {
  EToolType Tool = EToolType::NONE;
  Vector2Int Cell;
  Vector2Int Other;
};

class ToolAnnouncements {
 public:
  // Raised as the tool starts.
  engine::Event<const ToolUse&> OnToolUse;
  // The tool's behaviour was disposed (at the end of a level load, with the scene): what
  // it still shows goes.
  engine::Event<EToolType> OnToolDispose;
};

}  // namespace board
