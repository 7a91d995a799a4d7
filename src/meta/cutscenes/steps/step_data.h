#pragma once
// What every step record of the home scene's cutscenes shares: its kind as a constant
// of its class, a clone that copies the authored fields, and for the steps acting on one
// character the id and the re-cast character.

#include <memory>

#include "contracts/characters/character_id.h"
#include "contracts/cutscenes/cutscenes.h"

namespace meta {

template <contracts::ECutsceneStepType Kind, typename Self>
struct SimpleStepData : contracts::ICutsceneStepData {
  static constexpr contracts::ECutsceneStepType StepKind = Kind;
  contracts::ECutsceneStepType StepType() const override { return Kind; }
  std::unique_ptr<contracts::ICutsceneStepData> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

// `ClonesCharacter`: whether a clone keeps the re-cast character (most kinds drop it, so
// a clone is re-cast afresh).
template <contracts::ECutsceneStepType Kind, typename Self, bool ClonesCharacter = false>
struct CharacterStepData : SimpleStepData<Kind, Self>, contracts::ICutsceneStepDataWithCharacter {
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  // Never authored: set when a cutscene is re-cast onto a spawned character.
  contracts::ICharacter* Character = nullptr;

  contracts::ECharacterId DynamicCharacterId() const override { return CharacterId; }
  void SetDynamicCharacterId(contracts::ECharacterId id) override { CharacterId = id; }
  contracts::ICharacter* DynamicCharacter() const override { return Character; }
  void SetDynamicCharacter(contracts::ICharacter* character) override { Character = character; }

  std::unique_ptr<contracts::ICutsceneStepData> Clone() const override {
    auto clone = std::make_unique<Self>(static_cast<const Self&>(*this));
    if (!ClonesCharacter) clone->Character = nullptr;
    return clone;
  }
};

}  // namespace meta
