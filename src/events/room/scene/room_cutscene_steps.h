#pragma once
// The room's own dialog steps: lines of the character dialog window with their texts
// under "2DRoom_dialog/", and the closing of that window. The room has no characters on
// stage, so nothing is animated or reset. The building and clutter steps are the
// diner's, working on the room through its building state.

#include <string>

#include "meta/cutscenes/cutscene_executor.h"
#include "ui/windows/ui_controller.h"

namespace contracts {
class ILocalization;
}
namespace storage {
class IPlayerInfoStorage;
}
namespace meta {
class ICharacterDialogsController;
}

namespace events {

class EventRoomDialogStepExecutor : public meta::ICutsceneStepExecutor {
 public:
  static constexpr const char* LocalizationKey = "2DRoom_dialog/";
  static constexpr float MinLineSeconds = 0.3f;

  EventRoomDialogStepExecutor(contracts::ILocalization& localization, meta::ICharacterDialogsController& dialogs,
                              ui::IUiController& uiController, storage::IPlayerInfoStorage& playerInfo)
      : _localization(localization), _dialogs(dialogs), _ui(uiController), _playerInfo(playerInfo) {}
  meta::ECutsceneStepType StepType() const override { return meta::ECutsceneStepType::Dialog; }
  bool IsCanSkip() const override { return true; }
  // Shows the line (opening the window unless it is current) until continue or skip.
  engine::Routine Execute(meta::ICutsceneStepData& stepData, meta::CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(meta::ICutsceneStepData&, meta::CutsceneInfo&) override {}
  void BreakExecution(meta::ICutsceneStepData&) override {}

 private:
  contracts::ILocalization& _localization;
  meta::ICharacterDialogsController& _dialogs;
  ui::IUiController& _ui;
  storage::IPlayerInfoStorage& _playerInfo;
};

class EventRoomHideDialogWindowExecutor : public meta::ICutsceneStepExecutor, public ui::IAfterWindowSwitchListener {
 public:
  explicit EventRoomHideDialogWindowExecutor(ui::IUiController& uiController) : _ui(uiController) {}
  meta::ECutsceneStepType StepType() const override { return meta::ECutsceneStepType::HideDialogWindow; }
  bool IsCanSkip() const override { return true; }
  // Closes the dialog window when it is current and waits until it has closed.
  engine::Routine Execute(meta::ICutsceneStepData& stepData, meta::CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(meta::ICutsceneStepData& stepData, meta::CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(meta::ICutsceneStepData&) override {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  ui::IUiController& _ui;
  bool _windowClosed = false;
};

}  // namespace events
