#pragma once
// What the board's input rules use of the in-level tools and of the booster placer (their
// implementations come with the boosters): the armed tool and its runs, the cells a tool
// may be used on, and the placing of boosters on the board.

#include "board/boosters/tool_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IToolController {
 public:
  virtual ~IToolController() = default;
  // The armed tool changed; NONE when disarmed.
  engine::Event<EToolType> OnToolSelected;
  engine::Event<EToolType> OnToolUseStarted;
  engine::Event<EToolType> OnToolUseFinished;
  // Whether a tool may be picked from the tool panel; every change disarms the armed tool.
  virtual void SetEnabled(bool isEnabled) = 0;
};

// A veto on a tool's press (the scripted tutorial keeps the tool to its cells).
class IToolInputBlocker {
 public:
  virtual ~IToolInputBlocker() = default;
  virtual bool CheckCanTouch(Vector2Int cell) const = 0;
};

// Around a queue of boosters placed on the board with their flights (pre-level
// boosters, bought moves).
class IAddBoostsOnFieldController {
 public:
  virtual ~IAddBoostsOnFieldController() = default;
  engine::Event<> OnPreboostSpawnStart;
  engine::Event<> OnPreboostSpawnFinish;
};

}  // namespace board
