#pragma once
// Whether a trigger zone may be taken by a character. Each question is one small check;
// the scene binds lists of them, and a zone is offered when an availability check
// accepts it: the single check for ordinary zones, the group check for group zones
// (which also asks whether the other members are free to join).

#include <vector>

#include "contracts/characters/characters.h"
#include "meta/triggers/trigger_data.h"

namespace engine {
class IRandomSource;
}

namespace meta {

class ICharacterJobDataStorage;
class ICharacterZoneStorage;
class IProxyCharacterTriggerDatabase;
class IQuestIntervalProvider;
class ITriggerSceneStorage;
class ITriggerZoneModelProvider;
class ITriggersPointDatabase;

// A check of the zone's data for a character.
class ITriggerDataCheckChain {
 public:
  virtual ~ITriggerDataCheckChain() = default;
  virtual bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const = 0;
};

class ITriggerZoneAvailableChain {
 public:
  virtual ~ITriggerZoneAvailableChain() = default;
  virtual bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const = 0;
};

// A condition on the characters of a group zone.
class ICharacterCheckChain {
 public:
  virtual ~ICharacterCheckChain() = default;
  virtual bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const = 0;
};

// The character is listed by one of the zone's points.
class TriggerZoneCharacterCheckChain : public ITriggerDataCheckChain {
 public:
  bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const override;
};

// No model of the zone yet, or its model can be used (free and a scene queued).
class TriggerZoneModelCheckChain : public ITriggerDataCheckChain {
 public:
  explicit TriggerZoneModelCheckChain(ITriggerZoneModelProvider& models) : _models(models) {}
  bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const override;

 private:
  ITriggerZoneModelProvider& _models;
};

// The zone's quest range holds and so does one of its scenes'.
class TriggerZoneQuestCheckChain : public ITriggerDataCheckChain {
 public:
  explicit TriggerZoneQuestCheckChain(const IQuestIntervalProvider& quests) : _quests(quests) {}
  bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const override;

 private:
  const IQuestIntervalProvider& _quests;
};

// Ordinary zones whose every data check accepts.
class SingleTriggerZoneChain : public ITriggerZoneAvailableChain {
 public:
  explicit SingleTriggerZoneChain(std::vector<ITriggerDataCheckChain*> triggerDataCheckChain)
      : _triggerDataCheckChain(std::move(triggerDataCheckChain)) {}
  bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const override;

 private:
  std::vector<ITriggerDataCheckChain*> _triggerDataCheckChain;
};

// Group zones whose every data check and every character check accepts.
class GroupTriggerZoneChain : public ITriggerZoneAvailableChain {
 public:
  GroupTriggerZoneChain(std::vector<ITriggerDataCheckChain*> triggerDataCheckChain,
                        std::vector<ICharacterCheckChain*> characterCheckChain)
      : _triggerDataCheckChain(std::move(triggerDataCheckChain)),
        _characterCheckChain(std::move(characterCheckChain)) {}
  bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const override;

 private:
  std::vector<ITriggerDataCheckChain*> _triggerDataCheckChain;
  std::vector<ICharacterCheckChain*> _characterCheckChain;
};

// No stored job names the character.
class CharacterCheckNoJobChain : public ICharacterCheckChain {
 public:
  explicit CharacterCheckNoJobChain(ICharacterJobDataStorage& jobs) : _characterJobDataStorage(jobs) {}
  bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const override;

 private:
  ICharacterJobDataStorage& _characterJobDataStorage;
};

// Every other member of the zone is spawned, on the asking character's trigger set,
// within the set's distance of its point, and not held by a group zone or a playing
// scene.
class CharacterCheckTriggerChain : public ICharacterCheckChain {
 public:
  CharacterCheckTriggerChain(ICharacterZoneStorage& characterZoneStorage, ITriggerSceneStorage& triggerSceneStorage,
                             contracts::ICharacterDatabase& characterDatabase,
                             ITriggersPointDatabase& triggersPointsDatabase,
                             IProxyCharacterTriggerDatabase& proxyTriggerDatabase);
  bool Check(const contracts::ICharacter& character, const TriggerZoneData& zoneData) const override;

 private:
  ICharacterZoneStorage& _characterZoneStorage;
  ITriggerSceneStorage& _triggerSceneStorage;
  contracts::ICharacterDatabase& _characterDatabase;
  ITriggersPointDatabase& _triggersPointsDatabase;
  IProxyCharacterTriggerDatabase& _proxyTriggerDatabase;
};

class ITriggerZoneController {
 public:
  virtual ~ITriggerZoneController() = default;
  // A random one of the zones that an availability check accepts for the character;
  // nullptr when none does.
  virtual const TriggerZoneData* GetAvailableZone(const std::vector<const TriggerZoneData*>& zones,
                                                  const contracts::ICharacter& character) = 0;
  // Some scene's quest range holds.
  virtual bool IsAnyTriggersAvailable(const std::vector<TriggerData>& triggers) const = 0;
  // The group's own quest range holds.
  virtual bool IsGroupAvailable(const TriggerGroupData& groupData) const = 0;
  // One of the groups, uniformly at random; nullptr for none.
  virtual const TriggerGroupData* GetRandomGroupForCheck(const std::vector<const TriggerGroupData*>& groupList) = 0;
  // The group's group zones, in order, whose points name every one of the characters.
  virtual std::vector<const TriggerZoneData*> GetFreeZonesFromGroup(
      const TriggerGroupData& groupData, const std::vector<contracts::ICharacter*>& occupiedGroupZones) const = 0;
};

class TriggerZoneController : public ITriggerZoneController {
 public:
  TriggerZoneController(std::vector<ITriggerZoneAvailableChain*> chains, const IQuestIntervalProvider& quests,
                        engine::IRandomSource& random)
      : _zoneCheckChain(std::move(chains)), _questComplitedProvider(quests), _random(random) {}
  const TriggerZoneData* GetAvailableZone(const std::vector<const TriggerZoneData*>& zones,
                                          const contracts::ICharacter& character) override;
  bool IsAnyTriggersAvailable(const std::vector<TriggerData>& triggers) const override;
  bool IsGroupAvailable(const TriggerGroupData& groupData) const override;
  const TriggerGroupData* GetRandomGroupForCheck(const std::vector<const TriggerGroupData*>& groupList) override;
  std::vector<const TriggerZoneData*> GetFreeZonesFromGroup(
      const TriggerGroupData& groupData, const std::vector<contracts::ICharacter*>& occupiedGroupZones) const override;

 private:
  std::vector<ITriggerZoneAvailableChain*> _zoneCheckChain;
  const IQuestIntervalProvider& _questComplitedProvider;
  engine::IRandomSource& _random;
};

}  // namespace meta
