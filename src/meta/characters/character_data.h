#pragma once
// The characters' designer data: the groups of characters that points serve, the
// template database with its three lists (story characters, citizens, pets), the
// spawn-point database and the on-scene settings; and the template database the scene
// asks for a character's template.
//
// Content files (content/meta/characters/) name characters by their member names
// ("Redorev") and groups by their "_name"; a group is shared by everyone who names it,
// so a group is one object however many points list it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/characters/character_id.h"
#include "engine/core/load_result.h"

namespace engine {
class IRandomSource;
}

namespace meta {

struct CharacterGroupDatabaseAsset {
  std::string _name;
  std::vector<contracts::ECharacterId> _characterIds;
  const std::vector<contracts::ECharacterId>& CharacterIds() const { return _characterIds; }
};

using CharacterGroupPtr = std::shared_ptr<const CharacterGroupDatabaseAsset>;

// The groups by name, as the other files find them.
using CharacterGroups = std::map<std::string, CharacterGroupPtr>;

// The home scene's groups, read once by the characters' installer for everything that
// names them (trigger zones, the events' character set-ups).
struct CharacterGroupsAsset {
  CharacterGroups groups;
};

struct CharacterNextData {
  std::vector<contracts::ECharacterId> Characters;
};

struct CharacterBlueprintData {
  // The template of downloadable content.
  std::string BlueprintReference;
  std::int32_t QuestFrom = -1;
  std::int32_t QuestTo = -1;
  contracts::ECharacterId BlueprintId = contracts::ECharacterId::None;
};

struct CharacterBlueprint {
  contracts::ECharacterId _id = contracts::ECharacterId::None;
  std::string _name;
  std::vector<CharacterBlueprintData> _characterBlueprints;
  contracts::ECharacterId Id() const { return _id; }
  const std::string& Name() const { return _name; }
  const std::vector<CharacterBlueprintData>& CharacterBlueprints() const { return _characterBlueprints; }
};

struct CharacterBlueprintDatabaseAsset {
  std::vector<CharacterBlueprint> _storyCharacters;
  std::vector<CharacterBlueprint> _cityzensCharacters;
  std::vector<CharacterBlueprint> _petsCharacters;
  const std::vector<CharacterBlueprint>& StoryCharacters() const { return _storyCharacters; }
  const std::vector<CharacterBlueprint>& CityzensCharacters() const { return _cityzensCharacters; }
  const std::vector<CharacterBlueprint>& PetsCharacters() const { return _petsCharacters; }
};

struct SpawnPoint {
  std::vector<std::string> pointIds;
  std::int32_t QuestFrom = -1;
  std::int32_t QuestTo = -1;
};

struct CharacterPointAsset {
  CharacterGroupPtr _characterGroup;
  std::vector<SpawnPoint> _pointGroups;
  const CharacterGroupPtr& CharacterGroup() const { return _characterGroup; }
  const std::vector<SpawnPoint>& PointGroups() const { return _pointGroups; }
};

struct CharacterPointDatabaseAsset {
  std::vector<CharacterPointAsset> _spawnPoints;
  std::int32_t _minNPC = -1;
  std::int32_t _maxNPC = -1;
  std::vector<contracts::ECharacterId> _excludedNPC;
  const std::vector<CharacterPointAsset>& SpawnPoints() const { return _spawnPoints; }
  std::int32_t MinNPC() const { return _minNPC; }
  std::int32_t MaxNPC() const { return _maxNPC; }
  const std::vector<contracts::ECharacterId>& ExcludedNPC() const { return _excludedNPC; }
};

struct CharacterOnSceneSettings {
  std::int32_t _minCount = 0;
  std::int32_t _maxCount = 0;
  std::int32_t MinCount() const { return _minCount; }
  std::int32_t MaxCount() const { return _maxCount; }
};

// Each reader fails on the first entry at fault, naming its field and the reason; a
// character or group named twice is a fault too.
engine::Result<CharacterGroups> ReadCharacterGroups(const std::string& text);
engine::Result<CharacterBlueprintDatabaseAsset> ReadCharacterBlueprintDatabaseAsset(const std::string& text);
engine::Result<CharacterPointDatabaseAsset> ReadCharacterPointDatabaseAsset(const std::string& text,
                                                                            const CharacterGroups& groups);
engine::Result<CharacterOnSceneSettings> ReadCharacterOnSceneSettings(const std::string& text);

struct CharacterContent {
  CharacterGroups groups;
  CharacterBlueprintDatabaseAsset blueprints;
  CharacterPointDatabaseAsset spawnPoints;
  CharacterOnSceneSettings onSceneSettings;
};

// The four files of `folder` (character_groups.json, character_blueprints.json,
// character_spawn_points.json, character_on_scene_settings.json); a failure names the
// file.
engine::Result<CharacterContent> LoadCharacterContent(const std::string& folder);

class ICharacterBlueprintDatabase {
 public:
  virtual ~ICharacterBlueprintDatabase() = default;
  // One list per type, in asset order shuffled once. The lists are shared: a user may
  // reorder them for everyone (the host is moved to the front of the story list).
  virtual const std::map<contracts::ECharacterType, CharacterNextData>& CharactersByType() const = 0;
  virtual std::map<contracts::ECharacterType, CharacterNextData>& CharactersByType() = 0;
  // The first template whose quest range holds `questId`, else the character's first
  // template; nothing without the character or its templates. A character listed by
  // several lists answers with its last entry (pets over citizens over story).
  virtual std::optional<std::string> Get(contracts::ECharacterId id, std::int32_t questId) const = 0;
  // The character's first template listed under `blueprintId`, or nothing.
  virtual std::optional<std::string> GetFromBlueprintId(contracts::ECharacterId id,
                                                        contracts::ECharacterId blueprintId) const = 0;
};

class CharacterBlueprintDatabase : public ICharacterBlueprintDatabase {
 public:
  CharacterBlueprintDatabase(const CharacterBlueprintDatabaseAsset& asset, engine::IRandomSource& random);

  const std::map<contracts::ECharacterType, CharacterNextData>& CharactersByType() const override {
    return _charactersByType;
  }
  std::map<contracts::ECharacterType, CharacterNextData>& CharactersByType() override { return _charactersByType; }
  std::optional<std::string> Get(contracts::ECharacterId id, std::int32_t questId) const override;
  std::optional<std::string> GetFromBlueprintId(contracts::ECharacterId id,
                                                contracts::ECharacterId blueprintId) const override;

 private:
  const CharacterBlueprint* Find(contracts::ECharacterId id) const;

  CharacterBlueprintDatabaseAsset _asset;
  std::map<contracts::ECharacterType, CharacterNextData> _charactersByType;
};

}  // namespace meta
