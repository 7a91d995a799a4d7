/*
 * Routes board touches to the one selected tool, and switches tools off and on as palette clicks
 * or a replaced level require. A touch needs both a selected tool and a level, and the tool
 * returns before OnToolUsed is raised, so listeners see the lists already edited.
 */
#include "editor/tools/block_edit_tool_controller.h"

#include "editor/model/level_editor_model.h"

namespace editor {

BlockEditToolController::BlockEditToolController(ILevelEditorModel& model, IBlockEditToolStorage& storage)
    : _model(model), _storage(storage) {
  // A replaced level re-switches the selected tool, so its panel shows the new record.
  _levelChanged = _model.OnLevelDataChanged.Subscribe([this](ILevelEditorModel& m) {
    if (!_currentTool || !m.LevelData()) return;
    _currentTool->HandleSwitch(*m.LevelData(), false);
    _currentTool->HandleSwitch(*m.LevelData(), true);
  });
}

void BlockEditToolController::HandleTouch(const MouseTouchData& mouse) {
  if (!_currentTool || !_model.LevelData()) return;
  _currentTool->HandleTouch(*_model.LevelData(), mouse);
  OnToolUsed.Raise();
}

void BlockEditToolController::Click(std::int32_t button, EBlockEditToolType toolType) {
  board::LevelData* level = _model.LevelData().get();
  // The old tool goes off before the new choice is made, so the deselecting branch below needs no
  // switch of its own.
  if (_currentTool && level) _currentTool->HandleSwitch(*level, false);
  IBlockEditTool* tool = _storage.Get(toolType);
  // Buttons are compared, not tools: if buttons 3 and 5 share a tool, clicking 5 after 3 switches
  // it off and on again and moves the selection.
  if (button == _currentButton || !tool) {
    _currentTool = nullptr;
    _currentButton = -1;
  } else {
    _currentTool = tool;
    _currentButton = button;
    if (level) _currentTool->HandleSwitch(*level, true);
  }
  OnSelectionChanged.Raise(_currentButton);
}

}  // namespace editor
