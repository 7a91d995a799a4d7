#pragma once
// Who occupies which trigger zone. A character holds at most one zone; several
// characters holding one zone model is how a group zone is held. The record is the
// map of the zone storage; the controller keeps no state of its own.

#include <utility>
#include <vector>

#include "contracts/characters/characters.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"
#include "meta/triggers/trigger_zone_model.h"

namespace meta {

class ICharacterJobDataStorage;

class ICharacterZoneStorage {
 public:
  virtual ~ICharacterZoneStorage() = default;
  // Replaces the character's earlier entry.
  virtual void AddCharacterToZone(ITriggerZoneModel* zoneModel, contracts::ICharacter& character) = 0;
  // Whether there was an entry.
  virtual bool ReleaseCharacter(const contracts::ICharacter& character) = 0;
  virtual void Clear() = 0;
  virtual ITriggerZoneModel* GetCharacterZone(const contracts::ICharacter& character) const = 0;
  // One entry per holding character, so a zone held by two is listed twice.
  virtual std::vector<ITriggerZoneModel*> GetZones() const = 0;
  // In the order the characters were first recorded.
  virtual const std::vector<std::pair<contracts::ICharacter*, ITriggerZoneModel*>>& GetData() const = 0;
};

class CharacterZoneStorage : public ICharacterZoneStorage {
 public:
  void AddCharacterToZone(ITriggerZoneModel* zoneModel, contracts::ICharacter& character) override;
  bool ReleaseCharacter(const contracts::ICharacter& character) override;
  void Clear() override { _entries.clear(); }
  ITriggerZoneModel* GetCharacterZone(const contracts::ICharacter& character) const override;
  std::vector<ITriggerZoneModel*> GetZones() const override;
  const std::vector<std::pair<contracts::ICharacter*, ITriggerZoneModel*>>& GetData() const override {
    return _entries;
  }

 private:
  std::vector<std::pair<contracts::ICharacter*, ITriggerZoneModel*>> _entries;
};

// Which trigger scenes play, each with its characters in the order they were added. The
// keys are the played clones, told apart by identity.
class ITriggerSceneStorage {
 public:
  using Entry = std::pair<contracts::CutsceneDataPtr, std::vector<contracts::ICharacter*>>;
  virtual ~ITriggerSceneStorage() = default;
  virtual const std::vector<Entry>& PlayingScenes() const = 0;
  // Makes the scene's list when there is none; a character is listed once.
  virtual void Add(contracts::CutsceneDataPtr cutsceneData, contracts::ICharacter& character) = 0;
  virtual void Remove(const contracts::ICutsceneData& cutsceneData) = 0;
  virtual void Clear() = 0;
  // Nullptr when the scene is not listed.
  virtual const std::vector<contracts::ICharacter*>* GetCharacters(
      const contracts::ICutsceneData& cutsceneData) const = 0;
  // The first listed scene that lists the character, or none.
  virtual contracts::CutsceneDataPtr GetScene(const contracts::ICharacter& character) const = 0;
};

class TriggerSceneStorage : public ITriggerSceneStorage, public engine::IDisposable {
 public:
  const std::vector<Entry>& PlayingScenes() const override { return _playingScenes; }
  void Add(contracts::CutsceneDataPtr cutsceneData, contracts::ICharacter& character) override;
  void Remove(const contracts::ICutsceneData& cutsceneData) override;
  void Clear() override { _playingScenes.clear(); }
  const std::vector<contracts::ICharacter*>* GetCharacters(const contracts::ICutsceneData& cutsceneData) const override;
  contracts::CutsceneDataPtr GetScene(const contracts::ICharacter& character) const override;
  void Dispose() override { _playingScenes.clear(); }

 private:
  std::vector<Entry> _playingScenes;
};

class ICharacterZoneController {
 public:
  virtual ~ICharacterZoneController() = default;
  // After the character's record is gone.
  engine::Event<contracts::ICharacter&> OnCharacterZoneReleased;

  // Records the zone for the character and marks it Occupied.
  virtual void AssignZoneToCharacter(ITriggerZoneModel& zoneModel, contracts::ICharacter& character) = 0;
  // The zone's state is the caller's to set.
  virtual void ReleaseCharacterFromZone(contracts::ICharacter& character) = 0;
  // Everyone in the character's zone is released, stopped and reset; the zone is free.
  virtual void ReleaseAllCharactersFromZone(contracts::ICharacter* character) = 0;
  // Every zone free, no record left; nobody is stopped and nothing is raised.
  virtual void ClearAllZones() = 0;
  virtual ITriggerZoneModel* GetCharacterZone(const contracts::ICharacter& character) const = 0;
  // No recorded zone belongs to this very group.
  virtual bool GroupZoneNotUsed(const TriggerGroupData* groupData) const = 0;
  // A stored job names the character.
  virtual bool CharacterIsWorking(const contracts::ICharacter& character) const = 0;
  virtual bool CharacterBusy(const contracts::ICharacter& character, ITriggerZoneModel*& zoneModel) const = 0;
  virtual std::vector<contracts::ICharacter*> GetAllCharacterInGroup(const TriggerGroupData* groupData) const = 0;
};

class CharacterCharacterZoneController : public ICharacterZoneController, public engine::IDisposable {
 public:
  CharacterCharacterZoneController(ICharacterJobDataStorage& characterJobDataStorage,
                                   ICharacterZoneStorage& characterZoneStorage);

  void AssignZoneToCharacter(ITriggerZoneModel& zoneModel, contracts::ICharacter& character) override;
  void ReleaseCharacterFromZone(contracts::ICharacter& character) override;
  void ReleaseAllCharactersFromZone(contracts::ICharacter* character) override;
  void ClearAllZones() override;
  ITriggerZoneModel* GetCharacterZone(const contracts::ICharacter& character) const override;
  bool GroupZoneNotUsed(const TriggerGroupData* groupData) const override;
  bool CharacterIsWorking(const contracts::ICharacter& character) const override;
  bool CharacterBusy(const contracts::ICharacter& character, ITriggerZoneModel*& zoneModel) const override;
  std::vector<contracts::ICharacter*> GetAllCharacterInGroup(const TriggerGroupData* groupData) const override;
  void Dispose() override { OnCharacterZoneReleased.Clear(); }

 private:
  ICharacterJobDataStorage& _characterJobDataStorage;
  ICharacterZoneStorage& _characterZoneStorage;
};

}  // namespace meta
