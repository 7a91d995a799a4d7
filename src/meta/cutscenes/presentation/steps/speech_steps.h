#pragma once
// Steps that speak without the dialog window: a speech bubble over a character for a
// while, an emotion effect over a character, and the naming of the player or the duck
// in the rename window (never skipped).

#include <string>
#include <vector>

#include "app/fibers.h"
#include "contracts/characters/characters.h"
#include "meta/characters/presentation/character_particles.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/steps/step_data.h"
#include "meta/profile/presentation/rename_window.h"
#include "meta/speech/bubble_dialog_controller.h"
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

enum class EEmotionType : std::int32_t { Emotion_1 = 0, Emotion_2 = 1 };

struct ShowBubbleStepData : CharacterStepData<contracts::ECutsceneStepType::ShowBubble, ShowBubbleStepData> {
  // The path of a scene object; authored and carried, no step reads it.
  std::string TargetObject;
  // The whole text key (no prefix is added).
  std::string DialogText;
  // Seconds; 0 or less: the time the bubble controller gives the text.
  float Duration = 0.0f;
  // Go on at once; the bubble goes by itself later.
  bool Continue = false;
  bool PlayAnimation = false;
  EBubbleType BubbleType = EBubbleType::Center;
  // Authored and carried; no step reads it.
  EEmotionType EmotionType = EEmotionType::Emotion_1;
  contracts::EAnimName AnimName = contracts::EAnimName::IDLE;
};

struct ShowEmojiStepData : CharacterStepData<contracts::ECutsceneStepType::ShowEmoji, ShowEmojiStepData> {
  ECharacterParticleType Particles = ECharacterParticleType::None;
  bool Continue = false;
  // Seconds the effect stays with Continue.
  float Duration = 0.0f;
};

struct EnterNameStepData : SimpleStepData<contracts::ECutsceneStepType::EnterName, EnterNameStepData> {
  ESelectNameType SelectNameType = ESelectNameType::PlayerName;
  // The list of names and the length the record carries; the rename window keeps to its
  // own length rule.
  NamesCollectionAssets NamesCollection;
  std::int32_t MaxLengthName = 15;
};

// Nodes "ShowBubbleNode", "ShowEmojiNode", "EnterNameNode".
void AddSpeechStepKinds(CutsceneStepKinds& kinds);

// At most one bubble lingers after its step: the next bubble step, of any run, takes it
// away before showing its own.
class ShowBubbleStepExecutor : public ICutsceneStepExecutor {
 public:
  ShowBubbleStepExecutor(IBubbleDialogController& bubbleDialogController, contracts::ILocalization& localization,
                         contracts::ICharacterDatabase& characterDatabase, storage::IPlayerInfoStorage& playerInfo,
                         app::IFiberManager& fibers)
      : _bubbles(bubbleDialogController),
        _localization(localization),
        _database(characterDatabase),
        _playerInfo(playerInfo),
        _fibers(fibers) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::ShowBubble; }
  bool IsCanSkip() const override { return true; }
  // Needs its character in the scene (none is created): without it the step shows nothing.
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData& stepData) override;

 private:
  struct Removal {
    contracts::ECharacterId character = contracts::ECharacterId::None;
    bool playAnimation = false;
    contracts::EAnimName animation = contracts::EAnimName::IDLE;
  };
  // A speaker still on its talk animation goes back to idle with the bubble.
  void RemoveBubble(const Removal& removal);

  IBubbleDialogController& _bubbles;
  contracts::ILocalization& _localization;
  contracts::ICharacterDatabase& _database;
  storage::IPlayerInfoStorage& _playerInfo;
  app::IFiberManager& _fibers;
  // The one delayed removal left by a step with Continue.
  engine::RoutineHandle _waitedRemoveHandle;
  Removal _waitedRemove;
  bool _hasWaitedRemove = false;
};

class ShowEmojiStepExecutor : public ICutsceneStepExecutor {
 public:
  explicit ShowEmojiStepExecutor(ICharacterParticleController& characterParticleController)
      : _particles(characterParticleController) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::ShowEmoji; }
  bool IsCanSkip() const override { return true; }
  // With Continue the effect stays its Duration and the step ends at once; otherwise the
  // step lasts the effect's own time.
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData& stepData) override;

 private:
  ICharacterParticleController& _particles;
};

// Never skipped: the window opens and the run waits for it during a skip too.
class EnterNameStepExecutor : public ICutsceneStepExecutor, public ui::IAfterWindowSwitchListener {
 public:
  EnterNameStepExecutor(IRenameController& renameController, ui::IUiController& uiController,
                        app::IFiberManager& fibers)
      : _rename(renameController), _ui(uiController), _fibers(fibers) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::EnterName; }
  bool IsCanSkip() const override { return false; }
  // Until a window switch has left the rename window (the name is saved by then).
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  IRenameController& _rename;
  ui::IUiController& _ui;
  app::IFiberManager& _fibers;
  bool _windowClosed = false;
};

// The three executors, in the home scene; the naming one also as IAfterWindowSwitchListener.
void BindSpeechStepExecutors(engine::di::Scope& scope);

}  // namespace meta
