/*
 * Answers which trigger groups a character may use from two maps: one leads from an id to its
 * entry inside a set, the other from an id to the set itself, which keeps that entry alive. The
 * constructor fills the first from the default set and Initialize the second for story characters.
 * Later switches and resets both go through UseSet, which changes the two together and then raises
 * the change event.
 */
#include "meta/triggers/trigger_sets.h"

#include "meta/characters/character_data.h"

namespace meta {

namespace {

// The first matching entry wins. The pointer leads into the set, so it is good only while that set
// is held.
const CharacterTriggersAssetData* TriggerSetEntryOf(const CharactersDatabaseAsset& set, contracts::ECharacterId id) {
  for (const auto& entry : set.CharacterTriggerGroupDatas())
    if (entry._characterId == id) return &entry;
  return nullptr;
}

}  // namespace

contracts::ECharacterId CharacterToNPCIdConverter::ConvertNPCIds(contracts::ECharacterId id) const {
  using contracts::ECharacterId;
  switch (id) {
    case ECharacterId::CitizenGirl1:
    case ECharacterId::CitizenGirl2:
    case ECharacterId::CitizenMan1:
    case ECharacterId::CitizenWoman1:
    case ECharacterId::CitizenWoman2:
    case ECharacterId::CitizenMan2: return ECharacterId::NPC;
    default: return id;
  }
}

// A null default becomes an empty set, so the other methods can read _default unchecked.
ProxyCharacterTriggerDatabase::ProxyCharacterTriggerDatabase(TriggerSetPtr defaultSet,
                                                             ICharacterBlueprintDatabase& blueprints,
                                                             ICharacterToNPCIdConverter& converter)
    : _default(defaultSet ? std::move(defaultSet) : std::make_shared<const CharactersDatabaseAsset>()),
      _blueprints(blueprints),
      _converter(converter) {
  for (const auto& entry : _default->CharacterTriggerGroupDatas()) _charactersAsset[entry._characterId] = &entry;
}

// Overwrites recorded sets without touching _charactersAsset or raising the event, so it has to
// run before any switch: a replaced record no longer holds the set its entry points into.
void ProxyCharacterTriggerDatabase::Initialize() {
  const auto& byType = _blueprints.CharactersByType();
  const auto story = byType.find(contracts::ECharacterType::StoryCharacter);
  if (story == byType.end()) return;
  for (const auto id : story->second.Characters) _characterTriggerDatabase[id] = _default;
}

// A null set, or one without an entry for the id, removes the id's entry instead of falling back
// to the default's.
void ProxyCharacterTriggerDatabase::UseSet(contracts::ECharacterId character, const TriggerSetPtr& set) {
  if (const auto* entry = set ? TriggerSetEntryOf(*set, character) : nullptr)
    _charactersAsset[character] = entry;
  else
    _charactersAsset.erase(character);
  _characterTriggerDatabase[character] = set;
  // Raised last, so a listener that queries from its handler reads both maps already updated.
  OnCharacterTriggerDatabaseChange.Raise(character);
}

void ProxyCharacterTriggerDatabase::SetTriggerDatabase(contracts::ECharacterId character, TriggerSetPtr database) {
  UseSet(character, database);
}

void ProxyCharacterTriggerDatabase::ResetTriggerDatabase(contracts::ECharacterId character) {
  UseSet(character, _default);
}

const CharactersDatabaseAsset* ProxyCharacterTriggerDatabase::GetCharacterDatabase(
    contracts::ECharacterId character) const {
  const auto it = _characterTriggerDatabase.find(character);
  return it != _characterTriggerDatabase.end() && it->second ? it->second.get() : _default.get();
}

std::vector<const TriggerGroupData*> ProxyCharacterTriggerDatabase::GetTriggerGroupsForCharacter(
    const contracts::ICharacter& character) const {
  std::vector<const TriggerGroupData*> groups;
  const auto it = _charactersAsset.find(_converter.ConvertNPCIds(character.CharacterId()));
  if (it == _charactersAsset.end()) return groups;
  for (const auto& trigger : it->second->TriggersData())
    if (trigger.TriggersDatabase()) groups.push_back(&trigger.TriggersDatabase()->_triggerGroup);
  return groups;
}

void ProxyCharacterTriggerDatabase::Dispose() {
  OnCharacterTriggerDatabaseChange.Clear();
  _charactersAsset.clear();
  _characterTriggerDatabase.clear();
}

}  // namespace meta
