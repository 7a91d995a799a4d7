/*
 * Both setters store first and raise afterwards, so a handler that reads the model back sees the
 * new value.
 */
#include "editor/model/level_editor_model.h"

namespace editor {

void LevelEditorModel::SetFileName(std::string fileName) {
  _fileName = std::move(fileName);
  OnFileNameChanged.Raise(*this);
}

void LevelEditorModel::SetLevelData(std::shared_ptr<board::LevelData> level) {
  _levelData = std::move(level);
  OnLevelDataChanged.Raise(*this);
}

}  // namespace editor
