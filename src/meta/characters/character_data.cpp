/*
 * Reads the characters' JSON files into plain structs and answers which template a character uses
 * for a quest. Errors travel as Result values: a reader stops at the first fault, and the callers
 * above it add their own position to the field path. Groups have to be read before spawn points,
 * which look them up by name and share the group objects. The database then copies the blueprint
 * asset, shuffles a separate list of ids per type once, and does its lookups on the unshuffled
 * copy.
 */
#include "meta/characters/character_data.h"

#include <set>
#include <utility>

#include "engine/core/random.h"
#include "meta/characters/character_json.h"

namespace meta {

using engine::LoadError;
using engine::Result;

namespace character_json {

// The table is built once, on first use, by walking the ids up from 0 until one is unknown. The
// known ids must therefore run without a gap: with 0, 1 and 3 known, the walk would stop at 2 and
// the name of 3 would never be accepted in a file.
const codec::KindNames<contracts::ECharacterId>& CharacterIdNames() {
  static const codec::KindNames<contracts::ECharacterId> names = [] {
    codec::KindNames<contracts::ECharacterId> table{"character", {}, true};
    for (std::int32_t i = 0; contracts::IsKnownCharacterId(static_cast<contracts::ECharacterId>(i)); ++i) {
      const auto id = static_cast<contracts::ECharacterId>(i);
      table.members.emplace_back(id, std::string(contracts::CharacterIdName(id)));
    }
    return table;
  }();
  return names;
}

Result<contracts::ECharacterId> CharacterIdField(const codec::json& object, const std::string& field) {
  return codec::fields::Kind(object, field, CharacterIdNames());
}

Result<std::vector<contracts::ECharacterId>> CharacterIdList(const codec::json& object, const std::string& field) {
  auto list = codec::fields::List(object, field);
  // The failed Result holds another value type than the one returned here, so only its error is
  // moved out and passed on.
  if (!list) return std::move(list.Error());
  std::vector<contracts::ECharacterId> ids;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    auto id = codec::KindValue((**list)[i], CharacterIdNames());
    // KindValue sees a bare value and not its place in the list, so only the reason is kept and
    // the path is rebuilt from the field and index. Order and repeats in the list are preserved,
    // as nothing here looks for duplicates.
    if (!id) return LoadError::At(codec::fields::Index(field, i), id.Error().reason);
    ids.push_back(*id);
  }
  return ids;
}

// Returns the pointer stored in the map, not a copy of the group, so spawn points that name the
// same group hold the same object. An unknown name is an error rather than a null pointer, which
// lets users of a loaded point rely on its group being set.
Result<CharacterGroupPtr> CharacterGroupField(const codec::json& object, const std::string& field,
                                              const CharacterGroups& groups) {
  auto name = codec::fields::Text(object, field);
  if (!name) return std::move(name.Error());
  const auto it = groups.find(*name);
  if (it == groups.end()) return LoadError::At(field, "no character group \"" + *name + "\"");
  return it->second;
}

}  // namespace character_json

namespace {

Result<codec::json> ParseCharacterFile(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value instead of throwing. The object
  // test also turns away valid JSON of another shape, such as a top-level array, before the
  // readers look up fields by name.
  codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return LoadError::At({}, "not a JSON object");
  return root;
}

Result<CharacterBlueprintData> ReadBlueprintData(const codec::json& entry) {
  CharacterBlueprintData data;
  auto reference = codec::fields::Text(entry, "BlueprintReference");
  if (!reference) return std::move(reference.Error());
  // Get hands this string out as the template to use, so an empty one is refused at load and not
  // discovered when the character is needed.
  if (reference->empty()) return LoadError::At("BlueprintReference", "empty");
  data.BlueprintReference = *reference;
  // The fallback of -1 is what QuestRangeHolds takes as an open end, so an entry with neither
  // bound fits any quest. The two bounds are not compared with each other here.
  auto from = codec::fields::Whole(entry, "QuestFrom", -1);
  if (!from) return std::move(from.Error());
  auto to = codec::fields::Whole(entry, "QuestTo", -1);
  if (!to) return std::move(to.Error());
  data.QuestFrom = *from;
  data.QuestTo = *to;
  auto blueprintId =
      codec::fields::Kind(entry, "BlueprintId", character_json::CharacterIdNames(), contracts::ECharacterId::None);
  if (!blueprintId) return std::move(blueprintId.Error());
  data.BlueprintId = *blueprintId;
  return data;
}

Result<CharacterBlueprint> ReadBlueprint(const codec::json& entry) {
  if (!entry.is_object()) return LoadError::At({}, "expected an object, found " + entry.dump());
  CharacterBlueprint blueprint;
  auto id = character_json::CharacterIdField(entry, "_id");
  if (!id) return std::move(id.Error());
  blueprint._id = *id;
  // The display name falls back to the id's own name, which is why the id has to be read first.
  auto name = codec::fields::Text(entry, "_name", std::string(contracts::CharacterIdName(*id)));
  if (!name) return std::move(name.Error());
  blueprint._name = *name;
  auto list = codec::fields::RequiredList(entry, "_characterBlueprints");
  if (!list) return std::move(list.Error());
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& item = (**list)[i];
    if (!item.is_object()) return LoadError::At(codec::fields::Index("_characterBlueprints", i), "expected an object");
    auto data = ReadBlueprintData(item);
    // The inner reader knows only its own field names; the list position is added here and the
    // outer list's position by ReadBlueprintList, so the final path leads from the root to the
    // fault.
    if (!data) return std::move(data.Error()).Under(codec::fields::Index("_characterBlueprints", i));
    blueprint._characterBlueprints.push_back(std::move(*data));
  }
  return blueprint;
}

// The caller passes the same `seen` set for all three lists, so an id used by a story character is
// refused again among the citizens or pets, not just within one list.
Result<std::vector<CharacterBlueprint>> ReadBlueprintList(const codec::json& root, const char* key,
                                                          std::set<contracts::ECharacterId>& seen) {
  auto list = codec::fields::RequiredList(root, key);
  if (!list) return std::move(list.Error());
  std::vector<CharacterBlueprint> blueprints;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    auto blueprint = ReadBlueprint((**list)[i]);
    if (!blueprint) return std::move(blueprint.Error()).Under(codec::fields::Index(key, i));
    // insert reports false in `second` when the id was already there. This must run before the
    // blueprint is moved into the result, since the message still reads its id.
    if (!seen.insert(blueprint->_id).second)
      return LoadError::At(codec::fields::Index(key, i) + "._id",
                           "character " + std::string(contracts::CharacterIdName(blueprint->_id)) + " listed twice");
    blueprints.push_back(std::move(*blueprint));
  }
  return blueprints;
}

Result<SpawnPoint> ReadSpawnPointGroup(const codec::json& entry) {
  if (!entry.is_object()) return LoadError::At({}, "expected an object, found " + entry.dump());
  SpawnPoint group;
  auto ids = codec::fields::RequiredList(entry, "pointIds");
  if (!ids) return std::move(ids.Error());
  for (std::size_t i = 0; i < (*ids)->size(); ++i) {
    const auto& id = (**ids)[i];
    // The type test must come first: get_ref on a value that is not a string throws, and these
    // readers report faults through Result instead.
    if (!id.is_string() || id.get_ref<const std::string&>().empty())
      return LoadError::At(codec::fields::Index("pointIds", i), "expected a point id, found " + id.dump());
    group.pointIds.push_back(id.get<std::string>());
  }
  auto from = codec::fields::Whole(entry, "QuestFrom", -1);
  if (!from) return std::move(from.Error());
  auto to = codec::fields::Whole(entry, "QuestTo", -1);
  if (!to) return std::move(to.Error());
  group.QuestFrom = *from;
  group.QuestTo = *to;
  return group;
}

// Both ends are inclusive and -1 leaves an end open. A range of 3 to 5 holds quest 5 but not 6; a
// range of 5 to -1 holds 5 and everything after it.
bool QuestRangeHolds(std::int32_t from, std::int32_t to, std::int32_t questId) {
  return (from == -1 || from <= questId) && (to == -1 || to >= questId);
}

}  // namespace

Result<CharacterGroups> ReadCharacterGroups(const std::string& text) {
  auto root = ParseCharacterFile(text);
  if (!root) return std::move(root.Error());
  auto list = codec::fields::RequiredList(*root, "_groups");
  if (!list) return std::move(list.Error());
  CharacterGroups groups;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& entry = (**list)[i];
    const std::string where = codec::fields::Index("_groups", i);
    if (!entry.is_object()) return LoadError::At(where, "expected an object, found " + entry.dump());
    auto group = std::make_shared<CharacterGroupDatabaseAsset>();
    auto name = codec::fields::Text(entry, "_name");
    if (!name) return std::move(name.Error()).Under(where);
    if (name->empty()) return LoadError::At(where + "._name", "empty");
    group->_name = *name;
    auto ids = character_json::CharacterIdList(entry, "_characterIds");
    if (!ids) return std::move(ids.Error()).Under(where);
    group->_characterIds = std::move(*ids);
    // emplace leaves the map unchanged when the name is taken, but may already have moved the
    // pointer out of `group`. The message therefore uses the separate `name` string and must not
    // read through `group`.
    if (!groups.emplace(group->_name, std::move(group)).second)
      return LoadError::At(where + "._name", "group \"" + *name + "\" given twice");
  }
  return groups;
}

Result<CharacterBlueprintDatabaseAsset> ReadCharacterBlueprintDatabaseAsset(const std::string& text) {
  auto root = ParseCharacterFile(text);
  if (!root) return std::move(root.Error());
  CharacterBlueprintDatabaseAsset asset;
  // One set serves the three calls below. They run in order, so an id repeated across lists is
  // reported at its place in the later list.
  std::set<contracts::ECharacterId> seen;
  auto story = ReadBlueprintList(*root, "_storyCharacters", seen);
  if (!story) return std::move(story.Error());
  auto citizens = ReadBlueprintList(*root, "_cityzensCharacters", seen);
  if (!citizens) return std::move(citizens.Error());
  auto pets = ReadBlueprintList(*root, "_petsCharacters", seen);
  if (!pets) return std::move(pets.Error());
  asset._storyCharacters = std::move(*story);
  asset._cityzensCharacters = std::move(*citizens);
  asset._petsCharacters = std::move(*pets);
  return asset;
}

Result<CharacterPointDatabaseAsset> ReadCharacterPointDatabaseAsset(const std::string& text,
                                                                    const CharacterGroups& groups) {
  auto root = ParseCharacterFile(text);
  if (!root) return std::move(root.Error());
  CharacterPointDatabaseAsset asset;
  auto list = codec::fields::RequiredList(*root, "_spawnPoints");
  if (!list) return std::move(list.Error());
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& entry = (**list)[i];
    const std::string where = codec::fields::Index("_spawnPoints", i);
    if (!entry.is_object()) return LoadError::At(where, "expected an object, found " + entry.dump());
    CharacterPointAsset points;
    auto group = character_json::CharacterGroupField(entry, "_characterGroup", groups);
    if (!group) return std::move(group.Error()).Under(where);
    // This copies the shared pointer only, so the group stays alive with the spawn points even if
    // the map it came from is dropped.
    points._characterGroup = *group;
    auto pointGroups = codec::fields::RequiredList(entry, "_pointGroups");
    if (!pointGroups) return std::move(pointGroups.Error()).Under(where);
    for (std::size_t k = 0; k < (*pointGroups)->size(); ++k) {
      auto spawn = ReadSpawnPointGroup((**pointGroups)[k]);
      // The path is joined from both levels, because a point group's index alone would not tell
      // which spawn point it belongs to.
      if (!spawn) return std::move(spawn.Error()).Under(where + "." + codec::fields::Index("_pointGroups", k));
      points._pointGroups.push_back(std::move(*spawn));
    }
    asset._spawnPoints.push_back(std::move(points));
  }
  auto minNpc = codec::fields::Whole(*root, "_minNPC", -1);
  if (!minNpc) return std::move(minNpc.Error());
  auto maxNpc = codec::fields::Whole(*root, "_maxNPC", -1);
  if (!maxNpc) return std::move(maxNpc.Error());
  // Equal bounds pass, including the two -1 fallbacks. A minimum of 3 with the maximum left at -1
  // fails, so a file that sets a minimum has to set a maximum as well.
  if (*minNpc > *maxNpc) return LoadError::At("_minNPC", "greater than _maxNPC");
  asset._minNPC = *minNpc;
  asset._maxNPC = *maxNpc;
  auto excluded = character_json::CharacterIdList(*root, "_excludedNPC");
  if (!excluded) return std::move(excluded.Error());
  asset._excludedNPC = std::move(*excluded);
  return asset;
}

Result<CharacterOnSceneSettings> ReadCharacterOnSceneSettings(const std::string& text) {
  auto root = ParseCharacterFile(text);
  if (!root) return std::move(root.Error());
  // Unlike the NPC limits above, neither count is given a fallback value here.
  auto minCount = codec::fields::Whole(*root, "_minCount");
  if (!minCount) return std::move(minCount.Error());
  auto maxCount = codec::fields::Whole(*root, "_maxCount");
  if (!maxCount) return std::move(maxCount.Error());
  // Carried as written: no count is drawn from them, so a minimum above the maximum harms
  // nothing and must not cost the scene its characters.
  return CharacterOnSceneSettings{*minCount, *maxCount};
}

// Loads the files one after another and returns at the first failure, so a caller gets either the
// whole content or an error and never a partly filled struct.
Result<CharacterContent> LoadCharacterContent(const std::string& folder) {
  CharacterContent content;
  auto groups = engine::LoadFile(folder + "/character_groups.json", ReadCharacterGroups);
  if (!groups) return std::move(groups.Error());
  content.groups = std::move(*groups);
  auto blueprints = engine::LoadFile(folder + "/character_blueprints.json", ReadCharacterBlueprintDatabaseAsset);
  if (!blueprints) return std::move(blueprints.Error());
  content.blueprints = std::move(*blueprints);
  // The lambda wraps the reader because it needs the groups as a second argument. It captures
  // `content` by reference, so the groups must have been moved in by this point; against an empty
  // map, any group name would be reported as unknown.
  auto spawnPoints = engine::LoadFile(folder + "/character_spawn_points.json", [&](const std::string& text) {
    return ReadCharacterPointDatabaseAsset(text, content.groups);
  });
  if (!spawnPoints) return std::move(spawnPoints.Error());
  content.spawnPoints = std::move(*spawnPoints);
  auto settings = engine::LoadFile(folder + "/character_on_scene_settings.json", ReadCharacterOnSceneSettings);
  if (!settings) return std::move(settings.Error());
  content.onSceneSettings = *settings;
  return content;
}

CharacterBlueprintDatabase::CharacterBlueprintDatabase(const CharacterBlueprintDatabaseAsset& asset,
                                                       engine::IRandomSource& random)
    : _asset(asset) {
  // The pointers go to the lists of the member copy, so the caller's asset may be dropped once the
  // constructor returns.
  const std::pair<contracts::ECharacterType, const std::vector<CharacterBlueprint>*> lists[] = {
      {contracts::ECharacterType::StoryCharacter, &_asset.StoryCharacters()},
      {contracts::ECharacterType::Citizen, &_asset.CityzensCharacters()},
      {contracts::ECharacterType::Pets, &_asset.PetsCharacters()},
  };
  // Random numbers are drawn for story characters first, then citizens, then pets, one draw per
  // id. With a seeded source, changing this order or a list's length changes the later shuffles
  // too.
  for (const auto& [type, blueprints] : lists) {
    // Indexing the map creates the entry, so each of the three types has a list even when it is
    // empty. For an empty list n starts at 0 and the swap loop below is skipped, so ids[0] is
    // never touched.
    auto& ids = _charactersByType[type].Characters;
    for (const auto& blueprint : *blueprints) ids.push_back(blueprint.Id());
    // Entry 0 trades places with a random entry below n, for n from the length down.
    for (std::size_t n = ids.size(); n >= 1; --n)
      std::swap(ids[0], ids[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(n)))]);
  }
}

// The result points into the database's own asset, so it is valid only as long as the database. An
// asset from ReadCharacterBlueprintDatabaseAsset has no repeated ids, so the search order matters
// only for one built in another way.
const CharacterBlueprint* CharacterBlueprintDatabase::Find(contracts::ECharacterId id) const {
  // The later entry wins: pets over citizens over story, and within a list the last.
  for (const auto* list : {&_asset.PetsCharacters(), &_asset.CityzensCharacters(), &_asset.StoryCharacters()})
    for (auto it = list->rbegin(); it != list->rend(); ++it)
      if (it->Id() == id) return &*it;
  return nullptr;
}

std::optional<std::string> CharacterBlueprintDatabase::Get(contracts::ECharacterId id, std::int32_t questId) const {
  const auto* blueprint = Find(id);
  // The emptiness test also protects the fallback at the end, where front() on an empty vector
  // would be undefined behaviour.
  if (!blueprint || blueprint->CharacterBlueprints().empty()) return std::nullopt;
  // Entries are tried in file order, so with overlapping ranges the earlier one wins. Given A for
  // 1 to 5 and B for 6 onwards, quest 8 yields B, while quest 0 fits neither and falls back to A.
  for (const auto& data : blueprint->CharacterBlueprints())
    if (QuestRangeHolds(data.QuestFrom, data.QuestTo, questId)) return data.BlueprintReference;
  return blueprint->CharacterBlueprints().front().BlueprintReference;
}

std::optional<std::string> CharacterBlueprintDatabase::GetFromBlueprintId(contracts::ECharacterId id,
                                                                          contracts::ECharacterId blueprintId) const {
  const auto* blueprint = Find(id);
  if (!blueprint) return std::nullopt;
  // There is no fallback to the first template here, unlike in Get, so a caller can tell that no
  // variant exists. Entries whose BlueprintId was left at None do match when None is asked for.
  for (const auto& data : blueprint->CharacterBlueprints())
    if (data.BlueprintId == blueprintId) return data.BlueprintReference;
  return std::nullopt;
}

}  // namespace meta
