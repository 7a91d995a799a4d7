#pragma once
// What the board scene beside the editor is given in place of its own services, so it
// plays the edited level: the edited record itself for any level name, no win or loss,
// every currency unlocked and no in-level settings panel.

#include <memory>
#include <string>
#include <vector>

#include "board/goals/victory_controller.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_loading.h"
#include "board/presentation/settings/game_settings.h"
#include "economy/currencies/currency_presentation.h"

namespace ui {
class IWindowsOpenSettingsDatabase;
}

namespace editor {

class ILevelEditorModel;

// Made with the scene: the board's windows open with a story level's settings although
// the scene is the editor's.
class CustomSetScene {
 public:
  explicit CustomSetScene(ui::IWindowsOpenSettingsDatabase* windows);
};

// Hands over the very record being edited, not a copy, whatever the name asked.
class CustomLevelDataProvider : public board::ILevelDataProvider {
 public:
  explicit CustomLevelDataProvider(ILevelEditorModel& model);
  std::shared_ptr<board::LevelData> LoadData(const std::string& levelName) override;
  board::ELevelDifficulty GetDifficulty(const std::string& levelName) override;
  std::vector<board::GoalData> GetGoals(const std::string& levelName) override;

 private:
  ILevelEditorModel& _model;
};

// The played level goes on past its goals and its last move.
class DisabledVictoryController : public board::IVictoryController, public board::ILevelLoadingStart {
 public:
  void OnLevelLoadingStart() override {}
  board::EGameState State() const override { return board::EGameState::UNKNOWN; }
  void SetState(board::EGameState) override {}
  void ResetState() override {}
  void ForceWin() override {}
  void ForceLose() override {}
};

class CustomCurrencyUnlockMediator : public economy::ICurrencyUnlockMediator {
 public:
  bool CheckUnlocked(economy::ECurrencyType) override { return true; }
  std::int32_t GetRequiredLevel(economy::ECurrencyType) override { return 0; }
};

class CustomSettingsPanelVisibilityController : public board::ISettingsPanelVisibilityController {
 public:
  bool CheckCanShowSettingsPanel() override { return false; }
};

}  // namespace editor
