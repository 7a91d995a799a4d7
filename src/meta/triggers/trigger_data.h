#pragma once
// The designer data of the home scene's trigger zones: a zone is a spot of one or more
// character points where a short scene plays; zones come in groups; a trigger set
// gives each character its groups. Groups and sets are shared objects, and the
// trigger machinery tells groups apart by identity.
//
// Content (content/meta/triggers/): trigger_groups.json lists the groups with their
// zones, trigger_set.json the home scene's default set; both name characters and
// character groups as the characters' files do.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/load_result.h"
#include "meta/characters/character_data.h"

namespace meta {

enum class ETriggerZoneState : std::int32_t { Available = 0, Cooldown = 1, Occupied = 2 };
enum class ECharacterTriggerType : std::int32_t { Idle = 0, Interaction = 1, Group = 3 };

// One scene of a zone: a cutscene graph, or a group of graphs of which one is picked at
// random; the graph wins when both are given. Both are references under the content
// folder ("meta/cutscenes/triggers/host_wipe_counter").
struct TriggerData {
  std::int32_t QuestFrom = -1;
  std::int32_t QuestTo = -1;
  std::string CutScene;
  std::string CutSceneGroupReference;
};

// A group of cutscene graphs: {"_cutScenes": ["meta/cutscenes/triggers/...", ...]}.
struct CutSceneGroupDatabaseAsset {
  std::vector<std::string> _cutScenes;
  const std::vector<std::string>& CutScenes() const { return _cutScenes; }
};

// An empty list, an empty reference or a field of the wrong kind fails the read.
engine::Result<CutSceneGroupDatabaseAsset> ReadCutSceneGroupDatabaseAsset(const std::string& text);

struct TriggerZoneData {
  struct CharacterPoint {
    std::string PointId;
    CharacterGroupPtr CharacterGroup;
  };

  // Unique over all zones.
  std::string Description;
  std::vector<TriggerData> Triggers;
  std::int32_t QuestFrom = -1;
  std::int32_t QuestTo = -1;
  // Seconds.
  std::int32_t Cooldown = 0;
  // Played by several characters at once.
  bool IsGroup = false;
  std::vector<CharacterPoint> CharacterPoints;
};

struct TriggerGroupData {
  std::string Description;
  std::vector<TriggerZoneData> TriggerZones;
  std::int32_t QuestFrom = -1;
  std::int32_t QuestTo = -1;
  // One character at a time may hold a blocked group.
  bool IsBlocked = false;
};

struct CharacterTriggersDatabaseAsset {
  TriggerGroupData _triggerGroup;
};

using TriggerGroupPtr = std::shared_ptr<const CharacterTriggersDatabaseAsset>;

struct CharacterTriggerData {
  ECharacterTriggerType _triggerType = ECharacterTriggerType::Idle;
  TriggerGroupPtr _triggersDatabase;
  ECharacterTriggerType TriggerType() const { return _triggerType; }
  const TriggerGroupPtr& TriggersDatabase() const { return _triggersDatabase; }
};

struct CharacterTriggersAssetData {
  contracts::ECharacterId _characterId = contracts::ECharacterId::None;
  std::vector<CharacterTriggerData> _triggersData;
  const std::vector<CharacterTriggerData>& TriggersData() const { return _triggersData; }
};

// A trigger set.
struct CharactersDatabaseAsset {
  std::vector<CharacterTriggersAssetData> _characterTriggerGroupDatas;
  // Scene units: how near its point a group zone's other member must stand.
  float _triggerMaxDistance = 0.0f;
  const std::vector<CharacterTriggersAssetData>& CharacterTriggerGroupDatas() const {
    return _characterTriggerGroupDatas;
  }
  float TriggerMaxDistance() const { return _triggerMaxDistance; }
};

using TriggerSetPtr = std::shared_ptr<const CharactersDatabaseAsset>;

// The groups by Description.
using TriggerGroups = std::map<std::string, TriggerGroupPtr>;

// A group named twice or without a name, an unknown character group or group, or a field
// of the wrong kind fails the read, naming the entry and the field; zones are taken as
// written.
engine::Result<TriggerGroups> ReadTriggerGroups(const std::string& text, const CharacterGroups& characterGroups);
engine::Result<TriggerSetPtr> ReadTriggerSet(const std::string& text, const TriggerGroups& groups);

// Zones that only a tap starts (a tap target names its zone): no group, never offered to
// idle characters. Shared, as the zone models point into them.
using TapTriggerZones = std::shared_ptr<const std::vector<TriggerZoneData>>;

// {"_triggerZones": [zone, ...]}. Besides the faults of a group's zone, a zone without a
// character to call (the first id of its first point's group) fails the read.
engine::Result<TapTriggerZones> ReadTapTriggerZones(const std::string& text, const CharacterGroups& characterGroups);

struct TriggerContent {
  TriggerGroups groups;
  TriggerSetPtr defaultSet;
  TapTriggerZones tapZones;
};

// trigger_groups.json, trigger_set.json and, when there is one, tap_zones.json of
// `folder`; a failure names the file.
engine::Result<TriggerContent> LoadTriggerContent(const std::string& folder, const CharacterGroups& characterGroups);

}  // namespace meta
