#pragma once
// Steps that drive the character dialog window: a line of a conversation with the
// portraits of its characters, waiting for continue or skip, and the closing of the
// window, which puts the characters that lines and bubbles set talking back to idle.

#include <string>
#include <vector>

#include "contracts/characters/characters.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/steps/step_data.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "ui/windows/ui_controller.h"

namespace contracts {
class ILocalization;
}
namespace storage {
class IPlayerInfoStorage;
}
namespace engine::di {
class Scope;
}

namespace meta {

// One character of a dialog line; its place in the list is its portrait slot.
struct CutsceneCharacterInfo {
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  ECharacterEmote CharacterEmote = ECharacterEmote::NORMAL;
};

struct DialogStepData : SimpleStepData<contracts::ECutsceneStepType::Dialog, DialogStepData> {
  std::vector<CutsceneCharacterInfo> characterInfos;
  // The speaker, an index into characterInfos.
  std::int32_t selectedCharIndex = 0;
  // The key's prefix; empty: "Quest_dialogues/".
  std::string localizationTab;
  std::string dialogText;
  bool PlayAnimation = false;
  contracts::EAnimName AnimName = contracts::EAnimName::IDLE;

  // None when the list is empty or the index misses it.
  contracts::ECharacterId Speaker() const;
};

struct HideDialogWindowStepData
    : SimpleStepData<contracts::ECutsceneStepType::HideDialogWindow, HideDialogWindowStepData> {};

// Nodes "DialogNode" and "HideDialogWindowNode". A speaker index outside a non-empty
// list fails the read.
void AddDialogStepKinds(CutsceneStepKinds& kinds);

// The line's text: the key under its prefix, localised, with the player's and the
// duck's names filled in.
std::string DialogLineText(const std::string& prefix, const std::string& key, const contracts::ILocalization& texts,
                           const storage::IPlayerInfoStorage& playerInfo);

class DialogStepExecutor : public ICutsceneStepExecutor {
 public:
  static constexpr const char* LocalizationKey = "Quest_dialogues/";
  // A line never ends sooner than this after the window has opened.
  static constexpr float MinLineSeconds = 0.3f;

  DialogStepExecutor(contracts::ICharactersManager& charactersController, contracts::ILocalization& localization,
                     ICharacterDialogsController& dialogsController, ui::IUiController& uiController,
                     storage::IPlayerInfoStorage& playerInfo)
      : _characters(charactersController),
        _localization(localization),
        _dialogs(dialogsController),
        _ui(uiController),
        _playerInfo(playerInfo) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::Dialog; }
  bool IsCanSkip() const override { return true; }
  // Shows the line (opening the window when it is not the current one) and waits for
  // continue or skip; a speaker's talk animation carries over into its next line.
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  contracts::ICharactersManager& _characters;
  contracts::ILocalization& _localization;
  ICharacterDialogsController& _dialogs;
  ui::IUiController& _ui;
  storage::IPlayerInfoStorage& _playerInfo;
};

class HideDialogWindowExecutor : public ICutsceneStepExecutor, public ui::IAfterWindowSwitchListener {
 public:
  HideDialogWindowExecutor(contracts::ICharacterDatabase& characterDatabase, ui::IUiController& uiController)
      : _database(characterDatabase), _ui(uiController) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::HideDialogWindow; }
  bool IsCanSkip() const override { return true; }
  // Closes the dialog window when it is the current one and waits for it, then settles.
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  // Goes back from the dialog window when it is the current one, and settles.
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  // Characters set talking (not to be reset at the run's end) go back to idle unless
  // they walk; every entry is dropped.
  void SettleAnimations(CutsceneInfo& cutsceneInfo);
  contracts::ICharacterDatabase& _database;
  ui::IUiController& _ui;
  // One flag for the scene: a switch away from the dialog window was seen.
  bool _windowClosed = false;
};

// The two executors, in the home scene; the hiding one also as IAfterWindowSwitchListener.
void BindDialogStepExecutors(engine::di::Scope& scope);

}  // namespace meta
