#pragma once
// The registry of the characters present in the home scene.

#include <map>
#include <vector>

#include "contracts/characters/characters.h"
#include "engine/core/event.h"

namespace meta {

class CharacterDatabase : public contracts::ICharacterDatabase, public engine::IDisposable {
 public:
  std::vector<contracts::ICharacter*> All() const override;
  void Add(contracts::ICharacter* character) override;
  void Remove(contracts::ICharacter& character) override;
  contracts::ICharacter* Get(contracts::ECharacterId characterId) override;
  contracts::ICharacter* GetCharacter(contracts::SceneObjectHandle object) override;
  void Dispose() override;

 private:
  // Ordered by id, so every walk over the characters is the same from run to run.
  std::map<contracts::ECharacterId, contracts::ICharacter*> _characters;
};

}  // namespace meta
