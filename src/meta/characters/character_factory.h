#pragma once
// What the characters' rules ask of the scene: make a character's object. The scene's
// factory answers it (presentation/character_factory.h).

#include <cstdint>
#include <functional>

#include "contracts/characters/characters.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
}

namespace meta {

class CharacterView;

class ICharacterFactory {
 public:
  virtual ~ICharacterFactory() = default;
  // The view of every character object made, before its controller exists (the tap
  // targets, which leave again on the view's OnBeforeDestroy).
  engine::Event<CharacterView&> OnViewCreated;
  // The template the template database gives for `questId`; requests for one id made
  // while it is being made share its object.
  virtual void Create(contracts::ECharacterId id, std::function<void(contracts::ICharacter&)> callback,
                      std::int32_t questId) = 0;
  // The template listed for the character under `blueprintId`; each call makes its own.
  virtual void CreateFromBlueprintId(contracts::ECharacterId id, contracts::ECharacterId blueprintId,
                                     std::function<void(contracts::ICharacter&)> callback) = 0;
};

}  // namespace meta
