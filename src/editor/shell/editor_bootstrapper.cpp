#include "editor/shell/editor_bootstrapper.h"

#include <climits>
#include <filesystem>

#include "app/seed_random.h"
#include "board/boosters/tool_controller.h"
#include "board/model/level_enums.h"
#include "board/model/level_loading.h"
#include "board/model/tool_type.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "editor/drawing/drawers_visibility.h"
#include "editor/drawing/level_drawing.h"
#include "editor/drawing/plaid_move_time_drawers.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"
#include "editor/model/number_text.h"
#include "editor/shell/editor_input.h"
#include "editor/shell/level_files.h"
#include "editor/shell/level_history.h"
#include "editor/shell/level_info.h"
#include "editor/tools/block_edit_tool_controller.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/goal_automation.h"
#include "editor/ui/goals_panel.h"

namespace editor {

EditorColor DifficultyToColor(board::ELevelDifficulty difficulty) {
  switch (difficulty) {
    case board::ELevelDifficulty::NORMAL: return {0.63f, 0.84f, 0.22f, 1.0f};
    case board::ELevelDifficulty::HARD: return {0.94f, 0.97f, 0.15f, 1.0f};
    case board::ELevelDifficulty::EXPERT: return {0.85f, 0.2f, 0.14f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

EditorBootstrapper::EditorBootstrapper(EditorBootstrapperParts parts) : _p(parts) {}

void EditorBootstrapper::Initialize() {
  // Every in-level tool of the played board is free: selected without owning any, never spent.
  if (_p.boardTools)
    _p.boardTools->SetFreeTools({board::EToolType::HAMMER, board::EToolType::SHOVEL, board::EToolType::TONGS});

  _p.history.Start("", _p.factory.CreateLevel());

  _p.goalsPanel.Initialize(_p.uiFactory, _p.goalIcons);
  _p.drawerGroups.Initialize();
  _p.goalsController.Initialize();
  _p.fileList.Initialize(_p.uiFactory);
  _p.fileListController.LoadFilesFrom(_p.start.levelsFolder);

  _p.info.DifficultyDropdown().SetOptions({"NORMAL", "HARD", "EXPERT"});

  auto& info = _p.info;
  _subscriptions += info.ResizeButton().OnClicked.Subscribe([this] { Resize(); });
  auto numberField = [this](IInputFieldView& field, std::int32_t lo, std::int32_t hi,
                            std::int32_t board::LevelData::*member) {
    _subscriptions += field.OnTextEntered.Subscribe([this, &field, lo, hi, member] {
      const std::int32_t value = ReadNumberField(field.Text(), lo, hi);
      if (auto* level = _p.model.LevelData().get()) (*level).*member = value;
      field.SetText(std::to_string(value));
    });
  };
  numberField(info.StepsField(), 0, 99, &board::LevelData::Moves);
  numberField(info.LevelCoffee(), -1, 99, &board::LevelData::LevelCoffee);
  numberField(info.LevelSeed(), INT32_MIN, INT32_MAX, &board::LevelData::LevelSeed);
  _subscriptions += info.DifficultyDropdown().OnValueEntered.Subscribe([this, &info] {
    const auto difficulty = static_cast<board::ELevelDifficulty>(info.DifficultyDropdown().Value());
    if (auto* level = _p.model.LevelData().get()) level->Difficulty = difficulty;
    info.DifficultyDropdown().SetColor(DifficultyToColor(difficulty));
  });
  _subscriptions += _p.mouse.OnTouch.Subscribe([this](const MouseTouchData& touch) { _p.tools.HandleTouch(touch); });
  _subscriptions += _p.tools.OnToolUsed.Subscribe([this] { OnToolUsed(); });
  _subscriptions += _p.model.OnFileNameChanged.Subscribe(
      [this](ILevelEditorModel& model) { _p.info.LevelName().SetText(model.FileName()); });
  _subscriptions += _p.model.OnLevelDataChanged.Subscribe([this](ILevelEditorModel&) { OnLevelDataChanged(); });
  if (_p.plaids)
    _subscriptions += _p.plaids->OnPlaidAutomationToggled.Subscribe([this](const board::PlaidData& plaid) {
      auto* level = _p.model.LevelData().get();
      if (!level) return;
      _p.goalAutomation.TogglePlaidGoalAutomation(*level, plaid);
      _p.goalAutomation.UpdateAutomatedGoals(*level);
      _p.drawing.Redraw();
    });
  if (_p.plaids)
    _subscriptions += _p.plaids->OnPlaidAmountEntered.Subscribe(
        [this](const board::PlaidData& plaid, const std::string& text) { OnPlaidAmountEntered(plaid, text); });
  _subscriptions += _p.control.PlayFileButton().OnClicked.Subscribe([this] { Play(); });
  // The seed the board played with, however it was started (Play or R).
  if (_p.levelLoader && _p.seedRandom)
    _subscriptions += _p.levelLoader->OnLevelReady.Subscribe(
        [this] { _p.info.LevelCurrentSeed().SetText("Seed: " + std::to_string(_p.seedRandom->Seed())); });

  // A file named at start is opened as Open opens it; a missing one does nothing, and one
  // that does not read leaves the new level (the log says why). The new level itself fills
  // no field and draws nothing: that waits for the next level or the first tool use.
  std::error_code error;
  if (_p.start.file && std::filesystem::is_regular_file(*_p.start.file, error) && _p.files.TryLoadLevel(*_p.start.file))
    _p.fileListController.LoadFilesFrom(std::filesystem::path(*_p.start.file).parent_path().string());

  _p.cameraModes.SetMode(ECameraModeType::GAME_AND_EDITOR);
}

void EditorBootstrapper::OnPlaidAmountEntered(const board::PlaidData& shown, const std::string& text) {
  auto* level = _p.model.LevelData().get();
  if (!level) return;
  auto& plaids = level->Of<board::PlaidLevelData>().Plaids;
  const auto plaid =
      std::find_if(plaids.begin(), plaids.end(), [&](const board::PlaidData& p) { return p.Parts == shown.Parts; });
  if (plaid == plaids.end()) return;
  // Text that is no number is 0; the redraw puts the stored amount in the field.
  plaid->GoalAmount = std::max(NumberFieldValue(text), 0);
  _p.drawing.Redraw();
}

void EditorBootstrapper::RedrawGoals() {
  if (auto* level = _p.model.LevelData().get()) _p.goalsPanel.Redraw(level->Goals, AutomatedLevelGoals(*level));
}

void EditorBootstrapper::OnToolUsed() {
  if (auto* level = _p.model.LevelData().get()) _p.goalAutomation.UpdateAutomatedGoals(*level);
  RedrawGoals();
  _p.drawing.Redraw();
  _p.history.Record();
}

void EditorBootstrapper::OnLevelDataChanged() {
  const auto* level = _p.model.LevelData().get();
  if (!level) return;
  auto& info = _p.info;
  info.WidthField().SetText(std::to_string(level->Width));
  info.HeightField().SetText(std::to_string(level->Height));
  info.StepsField().SetText(std::to_string(level->Moves));
  info.LevelCoffee().SetText(std::to_string(level->LevelCoffee));
  info.LevelSeed().SetText(std::to_string(level->LevelSeed));
  info.DifficultyDropdown().SetValue(static_cast<std::int32_t>(level->Difficulty));
  info.DifficultyDropdown().SetColor(DifficultyToColor(level->Difficulty));
  _p.drawing.Redraw();
  RedrawGoals();
}

void EditorBootstrapper::Resize() {
  // A fresh default level; the size fields are not read, and the history keeps its cursor,
  // so an undo goes back past the level Resize replaced and a redo brings it back.
  _p.model.SetLevelData(_p.factory.CreateLevel());
}

void EditorBootstrapper::Play() {
  if (_p.levelLoader) _p.levelLoader->LoadLevel(kEditedLevelName);
}

}  // namespace editor
