/*
 * Answers a tool controller's questions from plain public fields, which a test sets by hand before
 * it runs the code that asks; the on/off calls are kept in order.
 */
#pragma once
// A tool controller that records its switch and otherwise does nothing.

#include <vector>

#include "board/boosters/tool_controller.h"

namespace board::testing {

class ToolControllerStub : public IToolController {
 public:
  EToolType CurrentTool() const override { return current; }
  bool IsToolPlaying() const override { return playing; }
  // Gives 0 to each blocker and drops it, so ids cannot tell two blockers apart.
  std::int32_t RegisterToolSelectionBlocker(ToolSelectionBlocker) override { return 0; }
  void UnregisterToolSelectionBlocker(std::int32_t) override {}
  void SetEnabled(bool isEnabled) override { enabled.push_back(isEnabled); }
  void HandleTouch(Vector2Int) override {}
  engine::Vec3 GetToolCenter(EToolType) const override { return {}; }
  void SetFreeTools(std::vector<EToolType>) override {}

  EToolType current = EToolType::NONE;
  bool playing = false;
  std::vector<bool> enabled;
};

}  // namespace board::testing
