/*
 * Serves the editor model's level to the board. The level name is ignored and the model is asked
 * afresh on each call, so a level replaced by undo or open is what the next call returns.
 */
#include "editor/shell/edited_level_play.h"

#include "editor/model/level_editor_model.h"
#include "ui/windows/window_open_settings.h"

namespace editor {

CustomSetScene::CustomSetScene(ui::IWindowsOpenSettingsDatabase* windows) {
  if (windows) windows->SetCurrentScene(app::ESceneType::CoreStory);
}

CustomLevelDataProvider::CustomLevelDataProvider(ILevelEditorModel& model) : _model(model) {}

std::shared_ptr<board::LevelData> CustomLevelDataProvider::LoadData(const std::string&) { return _model.LevelData(); }

board::ELevelDifficulty CustomLevelDataProvider::GetDifficulty(const std::string&) {
  // Without a level the difficulty is NORMAL and the goals are an empty list, while LoadData hands
  // over the null pointer.
  return _model.LevelData() ? _model.LevelData()->Difficulty : board::ELevelDifficulty::NORMAL;
}

std::vector<board::GoalData> CustomLevelDataProvider::GetGoals(const std::string&) {
  return _model.LevelData() ? _model.LevelData()->Goals : std::vector<board::GoalData>{};
}

}  // namespace editor
