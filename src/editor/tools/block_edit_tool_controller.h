#pragma once
// The one selected edit tool: touches on the board go to it with the edited level, and
// every touch it took is announced, on which the editor updates goals, redraws and records
// an undo step.

#include <cstdint>

#include "editor/tools/block_edit_tool.h"
#include "engine/core/event.h"

namespace editor {

class ILevelEditorModel;

class IBlockEditToolController {
 public:
  virtual ~IBlockEditToolController() = default;
  // After every touch the selected tool handled, whether or not it changed the level.
  engine::Event<> OnToolUsed;
  // Dropped while no tool is selected.
  virtual void HandleTouch(const MouseTouchData& mouse) = 0;
};

class BlockEditToolController : public IBlockEditToolController {
 public:
  BlockEditToolController(ILevelEditorModel& model, IBlockEditToolStorage& storage);

  void HandleTouch(const MouseTouchData& mouse) override;

  // What a palette button does: selects the tool bound to `button`, or deselects it when
  // that button is already the selected one. A type without a tool deselects only. Buttons
  // are the palette's own numbers, so one tool listed twice has two buttons.
  void Click(std::int32_t button, EBlockEditToolType toolType);
  IBlockEditTool* CurrentTool() const { return _currentTool; }
  // -1 when none is selected.
  std::int32_t CurrentButton() const { return _currentButton; }
  // Raised with the button shown selected, or -1, after every click.
  engine::Event<std::int32_t> OnSelectionChanged;

 private:
  ILevelEditorModel& _model;
  IBlockEditToolStorage& _storage;
  IBlockEditTool* _currentTool = nullptr;
  std::int32_t _currentButton = -1;
  engine::Subscription _levelChanged;
};

}  // namespace editor
