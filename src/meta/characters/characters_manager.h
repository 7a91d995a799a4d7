#pragma once
// The home scene's cast at start-up: a random few citizens, the story characters with
// the host first, and the pets the player owns, each at a free spawn point of its
// groups whose quest range holds; then the stored jobs. Guests sit down first.

#include <functional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "contracts/characters/characters.h"
#include "engine/core/event.h"

namespace engine {
class IRandomSource;
}

namespace meta {

class ICharacterBlueprintDatabase;
class ICharacterFactory;
class ICharacterJobController;
class ICharacterJobDataStorage;
class ICutscenesPointDatabase;
class IGuestBehaviourController;
class IGuestSpawnController;
class IProxyCharacterPointDatabase;
class IQuestBuilder;
class IQuestDatabase;
class IQuestIntervalProvider;
class IQuestStorage;
struct CharacterPointDatabaseAsset;

// Which pets the player has; the home scene makes only those.
class IOwnedPets {
 public:
  virtual ~IOwnedPets() = default;
  virtual bool IsPetOwned(contracts::ECharacterId pet) const = 0;
};

class ICharacterPointProvider {
 public:
  virtual ~ICharacterPointProvider() = default;
  virtual const std::vector<contracts::ECharacterId>& ExcludedNPC() const = 0;
  // A whole number between the database's least and most citizens, both included.
  virtual int GetCitizenNumberToSpawn() = 0;
  // The point ids of the character's point groups whose quest range holds, in order.
  virtual std::vector<std::string> GetSpawnPoints(contracts::ECharacterId id) const = 0;
};

class CharacterPointProvider : public ICharacterPointProvider {
 public:
  // Without a quest interval provider only the groups open at any time are used.
  CharacterPointProvider(const CharacterPointDatabaseAsset& defaultDatabase, IProxyCharacterPointDatabase& proxy,
                         engine::IRandomSource& random, IQuestIntervalProvider* quests);
  const std::vector<contracts::ECharacterId>& ExcludedNPC() const override;
  int GetCitizenNumberToSpawn() override;
  std::vector<std::string> GetSpawnPoints(contracts::ECharacterId id) const override;

 private:
  const CharacterPointDatabaseAsset& _default;
  IProxyCharacterPointDatabase& _proxy;
  engine::IRandomSource& _random;
  IQuestIntervalProvider* _quests;
};

class CharactersManager : public contracts::ICharactersManager, public engine::IDisposable {
 public:
  // Without owned pets no pet is made; without the open quests every character takes
  // the template of quest number -1.
  CharactersManager(ICharacterFactory& factory, contracts::ICharacterDatabase& characters,
                    ICharacterBlueprintDatabase& blueprints, ICharacterPointProvider& points,
                    ICutscenesPointDatabase& scenePoints, engine::IRandomSource& random, IOwnedPets* ownedPets,
                    IQuestStorage* questStorage, IQuestDatabase* questDatabase);

  void GetOrCreateCharacter(contracts::ECharacterId id, std::function<void(contracts::ICharacter&)> callback,
                            bool isCheckPet) override;
  void ChangeCharacterBlueprint(contracts::ECharacterId id, contracts::ECharacterId blueprintId,
                                std::function<void(contracts::ICharacter&)> callback) override;
  void RemoveCharacter(contracts::ICharacter& character) override;
  // Nothing for an id that is no pet or a pet that is not in the scene.
  void DebugRemovePetCharacter(contracts::ECharacterId characterId);
  // Citizens, then story characters (the host first), then owned pets.
  void SpawnCharacters();
  // The number of the open quest with the lowest id, or -1: the story so far, by which
  // a character's template is chosen.
  std::int32_t LowestOpenQuestNumber() const;
  void Dispose() override { OnCreatedCharacter.Clear(); }

 private:
  bool IsPet(contracts::ECharacterId id) const;
  void CreateCharacter(contracts::ECharacterId id);

  ICharacterFactory& _factory;
  contracts::ICharacterDatabase& _characters;
  ICharacterBlueprintDatabase& _blueprints;
  ICharacterPointProvider& _points;
  ICutscenesPointDatabase& _scenePoints;
  engine::IRandomSource& _random;
  IOwnedPets* _ownedPets;
  IQuestStorage* _questStorage;
  IQuestDatabase* _questDatabase;
  // The points taken by the spawn wave under way.
  std::vector<std::string> _usedPoints;
};

// Runs the start-up once, when the day's quests are first built in the home scene; in a
// scene without a quest builder, when the scene is initialised, so the diner is never
// left empty.
class CharacterInitializationController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  // Guests are optional: a scene without them starts its characters all the same.
  CharacterInitializationController(IQuestBuilder* questBuilder, CharactersManager& manager,
                                    ICharacterJobDataStorage& jobs, ICharacterJobController& jobController,
                                    IGuestSpawnController* guestSpawn, IGuestBehaviourController* guestBehaviour);
  void Start();
  void Initialize() override;
  void Dispose() override { _initialBuild = {}; }

 private:
  CharactersManager& _manager;
  ICharacterJobDataStorage& _jobs;
  ICharacterJobController& _jobController;
  IGuestSpawnController* _guestSpawn;
  IGuestBehaviourController* _guestBehaviour;
  bool _waitsForQuests = false;
  bool _started = false;
  engine::Subscription _initialBuild;
};

}  // namespace meta
