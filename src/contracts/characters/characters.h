#pragma once
// The characters of the home scene as the features that wait for them or look at them
// see them. The characters are not part of the game yet: features take these services
// as optional and do not wait for a character without them.

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace contracts {

// Saved as numbers.
enum class ECharacterId : std::int32_t {
  // The host.
  Redorev = 16,
};

class ICharacter {
 public:
  virtual ~ICharacter() = default;
  virtual engine::Vec3 Position() const = 0;
};

class ICharacterDatabase {
 public:
  virtual ~ICharacterDatabase() = default;
  // Nullptr when the character is not in the scene.
  virtual ICharacter* Get(ECharacterId characterId) = 0;
};

class ICharactersManager {
 public:
  virtual ~ICharactersManager() = default;
  // After a new character was added to the database and placed at its spawn point.
  engine::Event<ECharacterId> OnCreatedCharacter;
};

}  // namespace contracts
