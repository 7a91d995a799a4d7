#include "meta/characters/probs_state_storage.h"

#include "meta/characters/saved_character_ids.h"
#include "storage/record_json_extra.h"
#include "storage/record_json_lists.h"

namespace meta {

namespace {

namespace probs_json = storage::record_json;

bool ReadProbsStateEntry(const nlohmann::json& value, ProbsStateData& out) {
  return probs_json::extra::ReadEnumMember(value, "CharacterId", out.CharacterId) &&
         probs_json::extra::ReadEnumMember(value, "Probs", out.Probs) &&
         probs_json::ReadMember(value, "Active", out.Active);
}

nlohmann::json WriteProbsStateEntry(const ProbsStateData& entry) {
  return nlohmann::json{{"CharacterId", static_cast<std::int32_t>(entry.CharacterId)},
                        {"Probs", static_cast<std::int32_t>(entry.Probs)},
                        {"Active", entry.Active}};
}

}  // namespace

bool ReadRecord(const std::string& text, ProbsStateStorageData& out) {
  const auto object = probs_json::ParseObject(text);
  if (!object) return false;
  ProbsStateStorageData record;
  if (!probs_json::ReadListMember(*object, "Probs", record.Probs, ReadProbsStateEntry)) return false;
  for (std::size_t i = 0; i < record.Probs.size(); ++i)
    NoteUnknownSavedCharacterId(ProbsStateStorage::StorageKey, "Probs", i, record.Probs[i].CharacterId);
  out = std::move(record);
  return true;
}

std::string WriteRecord(const ProbsStateStorageData& record) {
  return nlohmann::json{{"Probs", probs_json::WriteList(record.Probs, WriteProbsStateEntry)}}.dump();
}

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
  return entry && entry->Active;
}

void ProbsStateStorage::SetProbsActive(contracts::ECharacterId characterId, contracts::ECharacterProbType probs,
                                       bool active) {
  auto* entry = FindEntry(characterId, probs);
  if (!entry) {
    _data.Probs.push_back(ProbsStateData{characterId, probs, false});
    entry = &_data.Probs.back();
  }
  entry->Active = active;
  Changed();
}

}  // namespace meta
