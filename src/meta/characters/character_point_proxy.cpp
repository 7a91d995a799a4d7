/*
 * Chooses the spawn-point database for a character through a map of pointers, with the default
 * standing in for ids that have no entry. Initialize points the story characters at the default,
 * and later calls replace single entries.
 */
#include "meta/characters/character_point_proxy.h"

namespace meta {

ProxyCharacterPointDatabase::ProxyCharacterPointDatabase(const CharacterPointDatabaseAsset& defaultDatabase,
                                                         ICharacterBlueprintDatabase& blueprints)
    : _default(defaultDatabase), _blueprints(blueprints) {}

void ProxyCharacterPointDatabase::Initialize() {
  const auto& byType = _blueprints.CharactersByType();
  const auto story = byType.find(contracts::ECharacterType::StoryCharacter);
  if (story == byType.end()) return;
  for (const auto id : story->second.Characters) _databases[id] = &_default;
}

void ProxyCharacterPointDatabase::SetCharacterPointDatabase(contracts::ECharacterId character,
                                                            const CharacterPointDatabaseAsset& database) {
  // Only the address is kept, so the database must live until the entry is reset or replaced.
  _databases[character] = &database;
}

void ProxyCharacterPointDatabase::ResetCharacterPointDatabase(contracts::ECharacterId character) {
  // Writes the default instead of erasing the entry; lookups give the same result either way.
  _databases[character] = &_default;
}

const CharacterPointDatabaseAsset& ProxyCharacterPointDatabase::GetCharacterDatabase(
    contracts::ECharacterId character) const {
  const auto it = _databases.find(character);
  return it == _databases.end() ? _default : *it->second;
}

}  // namespace meta
