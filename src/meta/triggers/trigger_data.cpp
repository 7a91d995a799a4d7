/*
 * Turns the JSON text of trigger groups, tap zones, the trigger set and cutscene groups into
 * content structures. Each reader stops at the first error and returns it with the path of the
 * offending entry, so no partly read content is handed out. LoadTriggerContent drives the first
 * three and must read the groups before the set, because the set refers to groups by Description
 * and shares the loaded assets. Group zones and tap zones go through the same zone reader; the tap
 * reader adds one rule of its own.
 */
#include "meta/triggers/trigger_data.h"

#include <filesystem>
#include <set>
#include <utility>

#include "engine/core/record_codec.h"
#include "meta/characters/character_json.h"

namespace meta {

namespace {

using engine::LoadError;
using engine::Result;

// Built once, on the first call, and shared by later ones. A new ECharacterTriggerType value needs
// an entry here before content can name it.
const codec::KindNames<ECharacterTriggerType>& TriggerTypeNames() {
  static const codec::KindNames<ECharacterTriggerType> names{"trigger type",
                                                             {{ECharacterTriggerType::Idle, "Idle"},
                                                              {ECharacterTriggerType::Interaction, "Interaction"},
                                                              {ECharacterTriggerType::Group, "Group"}},
                                                             true};
  return names;
}

// Both bounds are parsed before either output is written, so a failure leaves the caller's fields
// untouched. The bounds are not compared with each other.
Result<void> ReadTriggerQuestRange(const codec::json& entry, std::int32_t& from, std::int32_t& to) {
  auto questFrom = codec::fields::Whole(entry, "QuestFrom", -1);
  // The error is moved out and wrapped again because the field's Result holds a different value
  // type from the one returned here.
  if (!questFrom) return std::move(questFrom.Error());
  auto questTo = codec::fields::Whole(entry, "QuestTo", -1);
  if (!questTo) return std::move(questTo.Error());
  from = *questFrom;
  to = *questTo;
  return {};
}

Result<TriggerData> ReadTriggerScene(const codec::json& entry) {
  // A list item can be any JSON value, so its kind is tested before fields are read. The path
  // stays empty because only the caller knows the item's index and adds it with Under.
  if (!entry.is_object()) return LoadError::At({}, "expected an object, found " + entry.dump());
  TriggerData scene;
  if (auto range = ReadTriggerQuestRange(entry, scene.QuestFrom, scene.QuestTo); !range)
    return std::move(range.Error());
  auto cutscene = codec::fields::Text(entry, "CutScene", std::string());
  if (!cutscene) return std::move(cutscene.Error());
  auto group = codec::fields::Text(entry, "CutSceneGroupReference", std::string());
  if (!group) return std::move(group.Error());
  // A trigger with neither is kept: it plays nothing when its turn comes.
  scene.CutScene = *cutscene;
  scene.CutSceneGroupReference = *group;
  return scene;
}

// Errors leave here with paths relative to the zone, which lets both callers put their own list
// position in front.
Result<TriggerZoneData> ReadTriggerZone(const codec::json& entry, const CharacterGroups& characterGroups) {
  if (!entry.is_object()) return LoadError::At({}, "expected an object, found " + entry.dump());
  TriggerZoneData zone;
  auto description = codec::fields::Text(entry, "Description");
  if (!description) return std::move(description.Error());
  zone.Description = *description;
  if (auto range = ReadTriggerQuestRange(entry, zone.QuestFrom, zone.QuestTo); !range) return std::move(range.Error());
  // A cooldown below 0 is over at once.
  auto cooldown = codec::fields::Whole(entry, "Cooldown", 0);
  if (!cooldown) return std::move(cooldown.Error());
  zone.Cooldown = *cooldown;
  auto isGroup = codec::fields::Flag(entry, "IsGroup", false);
  if (!isGroup) return std::move(isGroup.Error());
  // This flag decides which availability chain can accept the zone: SingleTriggerZoneChain needs
  // it false, GroupTriggerZoneChain needs it true.
  zone.IsGroup = *isGroup;
  // An empty list loads without error, but TriggerZoneQuestCheckChain then refuses the zone, since
  // no scene can be in range.
  auto scenes = codec::fields::List(entry, "Triggers");
  if (!scenes) return std::move(scenes.Error());
  for (std::size_t i = 0; i < (*scenes)->size(); ++i) {
    auto scene = ReadTriggerScene((**scenes)[i]);
    // Paths grow from the inside out: the scene's error first gets its Triggers index, then
    // ReadTriggerGroups adds the TriggerZones index and the group's own.
    if (!scene) return std::move(scene.Error()).Under(codec::fields::Index("Triggers", i));
    zone.Triggers.push_back(std::move(*scene));
  }
  auto points = codec::fields::RequiredList(entry, "CharacterPoints");
  if (!points) return std::move(points.Error());
  for (std::size_t i = 0; i < (*points)->size(); ++i) {
    const auto& item = (**points)[i];
    // Computed once per point, because several failures below report the same position.
    const std::string where = codec::fields::Index("CharacterPoints", i);
    if (!item.is_object()) return LoadError::At(where, "expected an object, found " + item.dump());
    TriggerZoneData::CharacterPoint point;
    auto pointId = codec::fields::Text(item, "PointId");
    if (!pointId) return std::move(pointId.Error()).Under(where);
    point.PointId = *pointId;
    // The field is resolved against the character groups passed in, so those must be loaded before
    // any zone is read. Code that walks the points tests CharacterGroup for null before using it.
    auto group = character_json::CharacterGroupField(item, "CharacterGroup", characterGroups);
    if (!group) return std::move(group.Error()).Under(where);
    point.CharacterGroup = *group;
    zone.CharacterPoints.push_back(std::move(point));
  }
  return zone;
}

}  // namespace

// Builds a map keyed by group Description, the name by which ReadTriggerSet later finds each
// group.
Result<TriggerGroups> ReadTriggerGroups(const std::string& text, const CharacterGroups& characterGroups) {
  // With exceptions off, malformed text yields a discarded value instead of a throw, so the next
  // line covers both broken JSON and a root of the wrong kind.
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return LoadError::At({}, "not a JSON object");
  auto list = codec::fields::RequiredList(root, "_triggerGroups");
  if (!list) return std::move(list.Error());
  TriggerGroups groups;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& entry = (**list)[i];
    const std::string where = codec::fields::Index("_triggerGroups", i);
    if (!entry.is_object()) return LoadError::At(where, "expected an object, found " + entry.dump());
    auto asset = std::make_shared<CharacterTriggersDatabaseAsset>();
    // A reference into the shared asset, so filling group fills the object that goes into the map.
    auto& group = asset->_triggerGroup;
    auto description = codec::fields::Text(entry, "Description");
    if (!description) return std::move(description.Error()).Under(where);
    // The Description becomes the map key, so a group without one could not be sensibly referred
    // to.
    if (description->empty()) return LoadError::At(where + ".Description", "empty");
    group.Description = *description;
    if (auto range = ReadTriggerQuestRange(entry, group.QuestFrom, group.QuestTo); !range)
      return std::move(range.Error()).Under(where);
    auto blocked = codec::fields::Flag(entry, "IsBlocked", false);
    if (!blocked) return std::move(blocked.Error()).Under(where);
    group.IsBlocked = *blocked;
    auto zones = codec::fields::RequiredList(entry, "TriggerZones");
    if (!zones) return std::move(zones.Error()).Under(where);
    for (std::size_t k = 0; k < (*zones)->size(); ++k) {
      // Combines the group's position with the zone's, so a zone error names both levels.
      const std::string zoneWhere = where + "." + codec::fields::Index("TriggerZones", k);
      auto zone = ReadTriggerZone((**zones)[k], characterGroups);
      if (!zone) return std::move(zone.Error()).Under(zoneWhere);
      // A zone's Description is its identity: zones that share one share the model made
      // for the first of them.
      group.TriggerZones.push_back(std::move(*zone));
    }
    // emplace leaves an existing entry alone and reports false, which exposes a repeated
    // Description. The asset is passed by copy, so the local pointer still keeps group alive for
    // the message.
    if (!groups.emplace(group.Description, asset).second)
      return LoadError::At(where + ".Description", "group \"" + group.Description + "\" given twice");
  }
  return groups;
}

// One bad zone fails the whole list; zones keep the order they have in the text.
Result<TapTriggerZones> ReadTapTriggerZones(const std::string& text, const CharacterGroups& characterGroups) {
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return LoadError::At({}, "not a JSON object");
  auto list = codec::fields::RequiredList(root, "_triggerZones");
  if (!list) return std::move(list.Error());
  auto zones = std::make_shared<std::vector<TriggerZoneData>>();
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const std::string where = codec::fields::Index("_triggerZones", i);
    auto zone = ReadTriggerZone((**list)[i], characterGroups);
    if (!zone) return std::move(zone.Error()).Under(where);
    // The order of the tests matters: front() is valid only on a non-empty list, and the group
    // pointer must be set before its ids are read. Only the first point counts, so a zone whose
    // first group is empty is refused even if its second point names someone.
    const bool callsSomeone = !zone->CharacterPoints.empty() && zone->CharacterPoints.front().CharacterGroup &&
                              !zone->CharacterPoints.front().CharacterGroup->CharacterIds().empty();
    if (!callsSomeone)
      return LoadError::At(where + ".CharacterPoints", "a tap zone's first point must name the character it calls");
    zones->push_back(std::move(*zone));
  }
  // The vector is complete before it is handed out as the shared result.
  return TapTriggerZones(std::move(zones));
}

// The groups must be fully loaded first, since each trigger's database name is resolved here and
// an unknown name is an error.
Result<TriggerSetPtr> ReadTriggerSet(const std::string& text, const TriggerGroups& groups) {
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return LoadError::At({}, "not a JSON object");
  auto set = std::make_shared<CharactersDatabaseAsset>();
  // Taken as written: below 0 no other member is ever near enough, and no group zone is
  // chosen.
  auto distance = codec::fields::Number(root, "_triggerMaxDistance", 0.0f);
  if (!distance) return std::move(distance.Error());
  // The limit is inclusive in CharacterCheckTriggerChain, so a value of 0 admits a member only
  // when it stands exactly on its point.
  set->_triggerMaxDistance = *distance;
  auto list = codec::fields::List(root, "_characterTriggerGroupDatas");
  if (!list) return std::move(list.Error());
  // Collects ids across the whole list, so a repeated character is caught even when its two
  // entries are far apart.
  std::set<contracts::ECharacterId> seen;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& entry = (**list)[i];
    const std::string where = codec::fields::Index("_characterTriggerGroupDatas", i);
    if (!entry.is_object()) return LoadError::At(where, "expected an object, found " + entry.dump());
    CharacterTriggersAssetData data;
    auto id = character_json::CharacterIdField(entry, "_characterId");
    if (!id) return std::move(id.Error()).Under(where);
    // insert reports false when the id is already present. Each character therefore has at most
    // one entry, which holds all its triggers.
    if (!seen.insert(*id).second)
      return LoadError::At(where + "._characterId",
                           "character " + std::string(contracts::CharacterIdName(*id)) + " given twice");
    data._characterId = *id;
    auto triggers = codec::fields::RequiredList(entry, "_triggersData");
    if (!triggers) return std::move(triggers.Error()).Under(where);
    for (std::size_t k = 0; k < (*triggers)->size(); ++k) {
      const auto& item = (**triggers)[k];
      const std::string itemWhere = where + "." + codec::fields::Index("_triggersData", k);
      if (!item.is_object()) return LoadError::At(itemWhere, "expected an object, found " + item.dump());
      CharacterTriggerData trigger;
      auto type = codec::fields::Kind(item, "_triggerType", TriggerTypeNames(), ECharacterTriggerType::Idle);
      if (!type) return std::move(type.Error()).Under(itemWhere);
      trigger._triggerType = *type;
      auto name = codec::fields::Text(item, "_triggersDatabase");
      if (!name) return std::move(name.Error()).Under(itemWhere);
      // The name must equal a group's Description exactly, including case.
      const auto group = groups.find(*name);
      if (group == groups.end())
        return LoadError::At(itemWhere + "._triggersDatabase", "no trigger group \"" + *name + "\"");
      // Takes the pointer from the map rather than a copy of the group, so triggers that name the
      // same group share one asset.
      trigger._triggersDatabase = group->second;
      data._triggersData.push_back(std::move(trigger));
    }
    set->_characterTriggerGroupDatas.push_back(std::move(data));
  }
  return TriggerSetPtr(std::move(set));
}

// The first failure ends the load and its error is returned in place of the content.
Result<TriggerContent> LoadTriggerContent(const std::string& folder, const CharacterGroups& characterGroups) {
  TriggerContent content;
  auto groups = engine::LoadFile(folder + "/trigger_groups.json",
                                 [&](const std::string& text) { return ReadTriggerGroups(text, characterGroups); });
  if (!groups) return std::move(groups.Error());
  // Must happen before the set is read, because the set's reader looks names up in content.groups.
  content.groups = std::move(*groups);
  auto set = engine::LoadFile(folder + "/trigger_set.json",
                              [&](const std::string& text) { return ReadTriggerSet(text, content.groups); });
  if (!set) return std::move(set.Error());
  content.defaultSet = std::move(*set);
  const std::string tapFile = folder + "/tap_zones.json";
  std::error_code missing;
  // The tap file is optional, and without it tapZones keeps its default value. The error_code
  // overload makes a failed lookup return false instead of throwing, so that counts as absent too.
  // A file that exists but does not parse still fails the whole load.
  if (std::filesystem::exists(tapFile, missing)) {
    auto tapZones =
        engine::LoadFile(tapFile, [&](const std::string& text) { return ReadTapTriggerZones(text, characterGroups); });
    if (!tapZones) return std::move(tapZones.Error());
    content.tapZones = std::move(*tapZones);
  }
  return content;
}

Result<CutSceneGroupDatabaseAsset> ReadCutSceneGroupDatabaseAsset(const std::string& text) {
  // Built on the first call and deliberately never destroyed, so it stays usable during program
  // exit whatever the order of static destruction.
  static const auto& codec =
      *new auto(codec::Record<CutSceneGroupDatabaseAsset>(codec::Rules::Content)
                    .Field("_cutScenes", &CutSceneGroupDatabaseAsset::_cutScenes,
                           codec::ListOf<std::string>(codec::Text{}), codec::Presence::Required));
  auto group = codec.ReadText(text);
  if (!group) return std::move(group.Error());
  // A pick from an empty group would play nothing, silently.
  if (group->_cutScenes.empty()) return LoadError::At("_cutScenes", "lists no cutscene graph");
  // Reports the index of the first empty name: for the names "a", "" and "b", the error points at
  // index 1.
  for (std::size_t i = 0; i < group->_cutScenes.size(); ++i)
    if (group->_cutScenes[i].empty()) return LoadError::At(codec::fields::Index("_cutScenes", i), "empty");
  return group;
}

}  // namespace meta
