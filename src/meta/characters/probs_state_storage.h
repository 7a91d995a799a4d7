#pragma once
// The props a character keeps holding (or keeps not holding) for good, saved under
// "ProbsStateStorageData": one entry per character and prop, in the order the pairs
// were first saved. Entries are added and changed, never removed.

#include <string>
#include <vector>

#include "contracts/characters/characters.h"
#include "storage/data_storage.h"

namespace meta {

struct ProbsStateData {
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  contracts::ECharacterProbType Probs = contracts::ECharacterProbType::HOTDOG;
  bool Active = false;

  bool operator==(const ProbsStateData&) const = default;
};

// Copies clone: the entries are plain values.
struct ProbsStateStorageData {
  std::vector<ProbsStateData> Probs;

  bool operator==(const ProbsStateStorageData&) const = default;
};

// Character ids the game does not know are logged and kept as they are.
bool ReadRecord(const std::string& text, ProbsStateStorageData& out);
std::string WriteRecord(const ProbsStateStorageData& record);

class IProbsStateStorage {
 public:
  virtual ~IProbsStateStorage() = default;
  // False without an entry.
  virtual bool GetProbsActive(contracts::ECharacterId characterId, contracts::ECharacterProbType probs) const = 0;
  // Saves, also when the value is unchanged.
  virtual void SetProbsActive(contracts::ECharacterId characterId, contracts::ECharacterProbType probs,
                              bool active) = 0;
  // The first entry of the pair, or nullptr; callers only read it.
  virtual const ProbsStateData* GetProbsData(contracts::ECharacterId characterId,
                                             contracts::ECharacterProbType probs) const = 0;
};

class ProbsStateStorage : public storage::DataStorage<ProbsStateStorageData>, public IProbsStateStorage {
 public:
  static constexpr const char* StorageKey = "ProbsStateStorageData";

  ProbsStateStorage() : DataStorage(StorageKey) {}

  bool GetProbsActive(contracts::ECharacterId characterId, contracts::ECharacterProbType probs) const override;
  void SetProbsActive(contracts::ECharacterId characterId, contracts::ECharacterProbType probs, bool active) override;
  const ProbsStateData* GetProbsData(contracts::ECharacterId characterId,
                                     contracts::ECharacterProbType probs) const override;

 private:
  ProbsStateData* FindEntry(contracts::ECharacterId characterId, contracts::ECharacterProbType probs);
};

}  // namespace meta
