/*
 * Keeps which props stay active per character in a saved list and turns that list to and from
 * text. Reads and writes go through the same linear search over character and prop, so the first
 * match is the one seen and changed. A write adds the entry if the pair has none, sets the flag
 * and then reports the change to the storage base.
 */
#include "meta/characters/probs_state_storage.h"

#include "engine/core/record_codec.h"

namespace meta {

namespace {

const codec::Record<ProbsStateStorageData>& ProbsStateCodec() {
  // Built before the storage codec, whose list field is made from it. Both objects are allocated
  // and never freed, so they stay usable while other statics are destroyed at exit.
  static const auto& entry = *new auto(codec::Record<ProbsStateData>(codec::Rules::Saved)
                                           .Field("CharacterId", &ProbsStateData::CharacterId)
                                           .Field("Probs", &ProbsStateData::Probs)
                                           .Field("Active", &ProbsStateData::Active));
  static const auto& codec =
      *new auto(codec::Record<ProbsStateStorageData>(codec::Rules::Saved)
                    .Field("Probs", &ProbsStateStorageData::Probs, codec::ListOf<ProbsStateData>(entry)));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, ProbsStateStorageData& out) {
  // An entry of a character this build does not know is kept as saved.
  auto read = ProbsStateCodec().ReadText(text);
  // On unreadable text `out` is left untouched.
  if (!read) return false;
  out = std::move(*read);
  return true;
}

std::string WriteRecord(const ProbsStateStorageData& record) { return ProbsStateCodec().WriteText(record); }

const ProbsStateData* ProbsStateStorage::GetProbsData(contracts::ECharacterId characterId,
                                                      contracts::ECharacterProbType probs) const {
  for (const auto& entry : _data.Probs)
    if (entry.CharacterId == characterId && entry.Probs == probs) return &entry;
  return nullptr;
}

ProbsStateData* ProbsStateStorage::FindEntry(contracts::ECharacterId characterId, contracts::ECharacterProbType probs) {
  for (auto& entry : _data.Probs)
    if (entry.CharacterId == characterId && entry.Probs == probs) return &entry;
  return nullptr;
}

bool ProbsStateStorage::GetProbsActive(contracts::ECharacterId characterId, contracts::ECharacterProbType probs) const {
  const auto* entry = GetProbsData(characterId, probs);
  // A missing entry and one saved as inactive both give false; GetProbsData tells them apart.
  return entry && entry->Active;
}

void ProbsStateStorage::SetProbsActive(contracts::ECharacterId characterId, contracts::ECharacterProbType probs,
                                       bool active) {
  auto* entry = FindEntry(characterId, probs);
  if (!entry) {
    _data.Probs.push_back(ProbsStateData{characterId, probs, false});
    // Taken after the push, which may move the whole vector; pointers handed out earlier by
    // GetProbsData can dangle from here on.
    entry = &_data.Probs.back();
  }
  entry->Active = active;
  Changed();
}

}  // namespace meta
