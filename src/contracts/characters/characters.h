#pragma once
// The characters of the home scene as every other feature sees them: one ICharacter per
// character standing in the scene, the registry of those present, and the manager that
// spawns them. Features that only wait for a character take these services as optional
// and go on without them.

#include <functional>
#include <vector>

#include "contracts/characters/character_id.h"
#include "contracts/characters/character_views.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace contracts {

// A scene object as the tap dispatcher hands it over: compared, never dereferenced.
using SceneObjectHandle = const engine::GameObject*;

class ICharacter {
 public:
  virtual ~ICharacter() = default;
  // After the move view has teleported the character.
  engine::Event<ICharacter&> OnTeleport;

  virtual ECharacterId CharacterId() const = 0;
  virtual engine::Vec3 Position() const = 0;
  // The zero vector when the view or its bubble anchor is missing.
  virtual engine::Vec3 BubblePosition() const = 0;
  virtual bool IsMoving() const = 0;
  virtual bool IsSitting() const = 0;
  // False for a character without any renderer.
  virtual bool IsVisibleOnCamera() const = 0;
  // Nullptr once the character has been removed.
  virtual ICharacterAnimatorView* CharacterAnimatorView() = 0;
  virtual ICharacterMoveView* CharacterMoveView() = 0;
  // Save makes the state outlast the scene (the props state storage).
  virtual void SetProbActive(const CharacterProbsNodeData& data) = 0;
  // Back to the saved props: a kept prop waits for the animation's cached-props event.
  virtual void ResetProbs() = 0;
  // True when `object` is this character's own scene object.
  virtual bool Equals(SceneObjectHandle object) const = 0;
  // Hidden characters neither update nor run their routines.
  virtual void SetEnabled(bool isEnabled) = 0;
  // Destroys the scene object; the character lets go of its views.
  virtual void RemoveCharacter() = 0;
  virtual bool IsShifting() const = 0;
};

// The characters present in the scene, at most one per id. It borrows them: their
// maker owns them.
class ICharacterDatabase {
 public:
  virtual ~ICharacterDatabase() = default;
  engine::Event<ICharacter&> OnAdded;
  // After the character was removed and told to destroy its scene object.
  engine::Event<ICharacter&> OnRemoved;

  // A copy of the registered characters, in id order: safe to walk while removing.
  virtual std::vector<ICharacter*> All() const = 0;
  // Nothing for nullptr or an id already registered (the first one stays).
  virtual void Add(ICharacter* character) = 0;
  // Nothing when the id is not registered; otherwise removes and destroys it.
  virtual void Remove(ICharacter& character) = 0;
  // Nullptr when the character is not in the scene.
  virtual ICharacter* Get(ECharacterId characterId) = 0;
  // The first registered character whose scene object is `object`, or nullptr.
  virtual ICharacter* GetCharacter(SceneObjectHandle object) = 0;
};

class ICharactersManager {
 public:
  virtual ~ICharactersManager() = default;
  // After a new character was added to the database and placed at its spawn point.
  engine::Event<ECharacterId> OnCreatedCharacter;

  // A registered character at once; otherwise it is created and registered (not placed)
  // and handed over then. With `isCheckPet`, a pet the player does not own is not made
  // and `callback` never runs.
  virtual void GetOrCreateCharacter(ECharacterId id, std::function<void(ICharacter&)> callback, bool isCheckPet) = 0;
  // A new object of the character from its template listed under `blueprintId` (the
  // quest range is not asked), registered unless another of that id is, then handed
  // over. The old character is the caller's to remove first. A manager without such
  // templates (and a template that does not load) never calls back.
  virtual void ChangeCharacterBlueprint(ECharacterId id, ECharacterId blueprintId,
                                        std::function<void(ICharacter&)> callback) {
    (void)id, (void)blueprintId, (void)callback;
  }
  // Destroys the character's object and forgets it.
  virtual void RemoveCharacter(ICharacter& character) = 0;
};

}  // namespace contracts
