#pragma once
// Steps that act on a character's animation: play one (once, or as its lasting
// animation with the effect that goes with it), set an animator flag, switch the body
// state, and swap the character's template in place.

#include <string>

#include "contracts/characters/characters.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/steps/step_data.h"

namespace engine::di {
class Scope;
}

namespace meta {

class ICharacterParticleAnimationConverter;
class ICharacterParticleController;

struct PlayCharAnimStepData : CharacterStepData<contracts::ECutsceneStepType::PlayCharAnim, PlayCharAnimStepData> {
  contracts::EAnimName AnimName = contracts::EAnimName::IDLE;
  // Start the animation as the character's own and go on, instead of waiting for it once.
  bool Continue = false;
};

struct SetCharBoolStepData : CharacterStepData<contracts::ECutsceneStepType::SetCharBool, SetCharBoolStepData> {
  std::string BoolName;
  bool Active = false;
};

struct CharChangeStateStepData
    : CharacterStepData<contracts::ECutsceneStepType::ChangeCharState, CharChangeStateStepData> {
  contracts::EAnimStateName AnimStateName = contracts::EAnimStateName::Stand;
};

struct CharChangeBlueprintStepData
    : CharacterStepData<contracts::ECutsceneStepType::ChangeCharBlueprint, CharChangeBlueprintStepData> {
  // The template entry of the character listed under this id.
  contracts::ECharacterId BlueprintId = contracts::ECharacterId::None;
};

// Nodes "PlayCharAnimNode", "SetCharBoolNode", "ChangeCharStateNode", "CharChangeBlueprintNode".
void AddAnimationStepKinds(CutsceneStepKinds& kinds);

class PlayCharAnimationStepExecutor : public ICutsceneStepExecutor {
 public:
  PlayCharAnimationStepExecutor(contracts::ICharactersManager& charactersController,
                                ICharacterParticleController& characterParticleController,
                                ICharacterParticleAnimationConverter& particleAnimationConverter)
      : _characters(charactersController),
        _particles(characterParticleController),
        _converter(particleAnimationConverter) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::PlayCharAnim; }
  bool IsCanSkip() const override { return true; }
  // Waits for the character; once: until the animation has played; lasting: starts it,
  // marks the character to be reset when the run ends, and goes on.
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  contracts::ICharactersManager& _characters;
  ICharacterParticleController& _particles;
  ICharacterParticleAnimationConverter& _converter;
};

class SetBoolAnimationStepExecutor : public ICutsceneStepExecutor {
 public:
  explicit SetBoolAnimationStepExecutor(contracts::ICharactersManager& charactersController)
      : _characters(charactersController) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::SetCharBool; }
  bool IsCanSkip() const override { return true; }
  // Sets the flag when the character is at hand, without waiting for it; one frame.
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  contracts::ICharactersManager& _characters;
};

class CharChangeStateStepExecutor : public ICutsceneStepExecutor {
 public:
  explicit CharChangeStateStepExecutor(contracts::ICharactersManager& charactersController)
      : _characters(charactersController) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::ChangeCharState; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  contracts::ICharactersManager& _characters;
};

// The new template keeps the character's place, facing and animation; the step does not
// wait for it to be made, so for a while the scene has no character of that id.
class CharChangeBlueprintStepExecutor : public ICutsceneStepExecutor {
 public:
  CharChangeBlueprintStepExecutor(contracts::ICharacterDatabase& characterDatabase,
                                  contracts::ICharactersManager& charactersOnSceneController)
      : _database(characterDatabase), _characters(charactersOnSceneController) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::ChangeCharBlueprint; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  // The swap happens while skipping too.
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  void Swap(contracts::ICharacter& character, contracts::ECharacterId id, contracts::ECharacterId blueprintId);
  contracts::ICharacterDatabase& _database;
  contracts::ICharactersManager& _characters;
};

// The four executors, in the home scene.
void BindAnimationStepExecutors(engine::di::Scope& scope);

}  // namespace meta
