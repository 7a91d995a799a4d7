#include "events/room/scene/room_cutscene_steps.h"

#include <memory>

#include "contracts/localization/localization.h"
#include "meta/cutscenes/presentation/steps/dialog_steps.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "storage/player_records.h"

namespace events {

namespace {
struct RoomDialogLine {
  bool clicked = false;
};
}  // namespace

engine::Routine EventRoomDialogStepExecutor::Execute(meta::ICutsceneStepData& stepData,
                                                     meta::CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<meta::DialogStepData*>(&stepData);
  if (!data || cutsceneInfo.Skip) co_return;
  meta::CutsceneInfo* info = &cutsceneInfo;
  ui::IUiController* ui = &_ui;
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  auto line = std::make_shared<RoomDialogLine>();
  RoomDialogLine* state = line.get();
  // The buttons outlive the step in the window: they hold the line, not the step.
  _dialogs.SetupDialog(
      [info, line] {
        info->Continue = true;
        line->clicked = true;
      },
      [info, line] {
        line->clicked = true;
        info->Skip = true;
      });
  if (_ui.Current() != ui::EWindowType::CharacterDialog) _ui.OpenEnqueue(ui::EWindowType::CharacterDialog);
  for (std::size_t i = 0; i < data->characterInfos.size(); ++i) {
    const meta::CutsceneCharacterInfo& character = data->characterInfos[i];
    if (character.CharacterId == contracts::ECharacterId::None) continue;
    _dialogs.InsertCharacter({static_cast<int>(i), character.CharacterId, character.CharacterEmote,
                              static_cast<std::int32_t>(i) == data->selectedCharIndex});
  }
  _dialogs.SetMessage(meta::DialogLineText(LocalizationKey, data->dialogText, _localization, _playerInfo));
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  co_await engine::WaitForSeconds{MinLineSeconds};
  co_await engine::WaitWhile([state] { return !state->clicked; });
}

engine::Routine EventRoomHideDialogWindowExecutor::Execute(meta::ICutsceneStepData& stepData,
                                                           meta::CutsceneInfo& cutsceneInfo) {
  if (!dynamic_cast<meta::HideDialogWindowStepData*>(&stepData)) co_return;
  if (_ui.Current() == ui::EWindowType::CharacterDialog) {
    ui::IUiController* ui = &_ui;
    co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
    _windowClosed = false;
    _ui.BackOnce();
    const bool* closed = &_windowClosed;
    co_await engine::WaitWhile([closed] { return !*closed; });
  }
  cutsceneInfo.AnimateCharacters.clear();
  co_await engine::NextFrame{};
}

void EventRoomHideDialogWindowExecutor::ExecuteSkipped(meta::ICutsceneStepData& stepData,
                                                       meta::CutsceneInfo& cutsceneInfo) {
  if (!dynamic_cast<meta::HideDialogWindowStepData*>(&stepData)) return;
  if (_ui.Current() != ui::EWindowType::CharacterDialog) return;
  _ui.BackOnce();
  cutsceneInfo.AnimateCharacters.clear();
}

void EventRoomHideDialogWindowExecutor::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow == ui::EWindowType::CharacterDialog) _windowClosed = true;
}

}  // namespace events
