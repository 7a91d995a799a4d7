/*
 * Maps each character id to one pointer and raises an event after a successful add or removal.
 * Lookup by id goes through the map, while lookup by scene object walks the entries in id order.
 */
#include "meta/characters/character_database.h"

namespace meta {

std::vector<contracts::ICharacter*> CharacterDatabase::All() const {
  std::vector<contracts::ICharacter*> all;
  all.reserve(_characters.size());
  for (const auto& [id, character] : _characters) all.push_back(character);
  return all;
}

void CharacterDatabase::Add(contracts::ICharacter* character) {
  if (!character) return;
  // emplace leaves an existing entry alone, so a second character with the same id is ignored
  // without an event.
  if (!_characters.emplace(character->CharacterId(), character).second) return;
  OnAdded.Raise(*character);
}

void CharacterDatabase::Remove(contracts::ICharacter& character) {
  const auto it = _characters.find(character.CharacterId());
  if (it == _characters.end()) return;
  // The entry is found by id alone; the character handed in is the one destroyed.
  character.RemoveCharacter();
  _characters.erase(it);
  OnRemoved.Raise(character);
}

contracts::ICharacter* CharacterDatabase::Get(contracts::ECharacterId characterId) {
  const auto it = _characters.find(characterId);
  return it == _characters.end() ? nullptr : it->second;
}

contracts::ICharacter* CharacterDatabase::GetCharacter(contracts::SceneObjectHandle object) {
  for (const auto& [id, character] : _characters)
    if (character->Equals(object)) return character;
  return nullptr;
}

// Drops the listeners only; the entries stay in the map.
void CharacterDatabase::Dispose() {
  OnAdded.Clear();
  OnRemoved.Clear();
}

}  // namespace meta
