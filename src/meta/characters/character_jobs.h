#pragma once
// Jobs: a character stands at a named cutscene point, faces another and loops through
// its animations until the story takes the job away. Jobs are saved under
// "CharacterJobData" and played again at every start of the home scene and after every
// cutscene.

#include <string>
#include <vector>

#include "contracts/characters/characters.h"
#include "storage/data_storage.h"

namespace meta {

class ICutscenesPointDatabase;

struct CharacterJobInfo {
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  std::string PointId;
  std::string WatchPointId;
  std::vector<contracts::EAnimName> Animations;

  bool operator==(const CharacterJobInfo&) const = default;
};

// At most one job per character; the newest is last.
struct CharacterJobData {
  std::vector<CharacterJobInfo> Jobs;

  bool operator==(const CharacterJobData&) const = default;
};

// Character ids the game does not know are logged and kept as they are.
bool ReadRecord(const std::string& text, CharacterJobData& out);
std::string WriteRecord(const CharacterJobData& record);

class ICharacterJobDataStorage {
 public:
  virtual ~ICharacterJobDataStorage() = default;
  // In stored order.
  virtual const std::vector<CharacterJobInfo>& Jobs() const = 0;
  // Replaces the character's earlier job; the new one goes last.
  virtual void CreateJob(contracts::ECharacterId characterId, const std::string& pointId,
                         const std::string& watchPointId, const std::vector<contracts::EAnimName>& animations) = 0;
  // Saves also when the character had no job.
  virtual void RemoveJob(contracts::ECharacterId characterId) = 0;
};

class CharacterJobDataStorage : public storage::DataStorage<CharacterJobData>, public ICharacterJobDataStorage {
 public:
  static constexpr const char* StorageKey = "CharacterJobData";

  CharacterJobDataStorage() : DataStorage(StorageKey) {}

  const std::vector<CharacterJobInfo>& Jobs() const override { return _data.Jobs; }
  void CreateJob(contracts::ECharacterId characterId, const std::string& pointId, const std::string& watchPointId,
                 const std::vector<contracts::EAnimName>& animations) override;
  void RemoveJob(contracts::ECharacterId characterId) override;
};

class ICharacterJobController {
 public:
  virtual ~ICharacterJobController() = default;
  // Places the character (creating it when it is not in the scene yet), turns it, holds
  // it still and loops its animations.
  virtual void ActivateJob(const CharacterJobInfo& job) = 0;
  // Stores the job, then plays it.
  virtual void CreateJob(contracts::ECharacterId characterId, const std::string& pointId,
                         const std::string& watchPointId, const std::vector<contracts::EAnimName>& animations) = 0;
  // Forgets the job; the character walks again from where it stands.
  virtual void RemoveJob(contracts::ECharacterId characterId) = 0;
};

class CharacterJobController : public ICharacterJobController {
 public:
  // Without a characters manager only a character already in the scene takes its job.
  CharacterJobController(ICharacterJobDataStorage& storage, contracts::ICharactersManager* charactersManager,
                         ICutscenesPointDatabase& points, contracts::ICharacterDatabase& characters);

  void ActivateJob(const CharacterJobInfo& job) override;
  void CreateJob(contracts::ECharacterId characterId, const std::string& pointId, const std::string& watchPointId,
                 const std::vector<contracts::EAnimName>& animations) override;
  void RemoveJob(contracts::ECharacterId characterId) override;

 private:
  ICharacterJobDataStorage& _storage;
  void Play(const CharacterJobInfo& job, contracts::ICharacter& character);

  contracts::ICharactersManager* _charactersManager;
  ICutscenesPointDatabase& _points;
  contracts::ICharacterDatabase& _characters;
};

}  // namespace meta
