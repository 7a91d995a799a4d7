#pragma once
// The home scene's saved tutorial state (key "MetaHardTutorialStateStorageData"): the
// bit set of finished tutorials, whether the first-play cutscene is skipped, and the
// progress of the soft tutorials, which only ever goes forward.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contracts/tutorials/hard_tutorial_type.h"
#include "engine/core/event.h"
#include "storage/data_storage.h"

namespace meta {

using contracts::EHardTutorialType;
using contracts::HasFlag;

enum class EOpenJournalSoftTutorialState : std::int32_t {
  NotStarted = 0,
  Started = 1,
  OpenJournal = 2,
  ExecuteQuest = 3,
  Completed = 4,
};

enum class EPlayLevelSoftTutorialState : std::int32_t {
  NotStarted = 0,
  Started = 1,
  OpenBriefing = 2,
  PlayLevel = 3,
  Completed = 4,
};

struct SoftTutorialProgressData {
  EHardTutorialType TutorialType = EHardTutorialType::None;
  std::int32_t State = 0;

  bool operator==(const SoftTutorialProgressData&) const = default;
};

struct HardTutorialStateStorageData {
  bool isSkipStartCS = false;
  EHardTutorialType TutorialState = EHardTutorialType::None;
  // Absent (null) until the first soft tutorial records a state.
  std::optional<std::vector<SoftTutorialProgressData>> SoftTutorials;

  bool operator==(const HardTutorialStateStorageData&) const = default;
};

bool ReadRecord(const std::string& text, HardTutorialStateStorageData& out);
std::string WriteRecord(const HardTutorialStateStorageData& record);

class IHardTutorialStateStorage {
 public:
  virtual ~IHardTutorialStateStorage() = default;
  engine::Event<> OnSkipStartCSChange;

  // Setters of an equal value change nothing; otherwise they save.
  virtual EHardTutorialType TutorialState() const = 0;
  virtual void SetTutorialState(EHardTutorialType value) = 0;
  virtual bool IsSkipStartCS() const = 0;
  virtual void SetIsSkipStartCS(bool value) = 0;
  // 0 when the type has no entry.
  virtual std::int32_t GetSoftTutorialState(EHardTutorialType tutorialType) const = 0;
  // Raises the state; a state at or below the recorded one changes nothing.
  virtual void SetSoftTutorialState(EHardTutorialType tutorialType, std::int32_t state) = 0;
};

class MetaHardTutorialStateStorage : public storage::DataStorage<HardTutorialStateStorageData>,
                                     public IHardTutorialStateStorage {
 public:
  static constexpr const char* StorageKey = "MetaHardTutorialStateStorageData";
  MetaHardTutorialStateStorage() : DataStorage(StorageKey) {}

  EHardTutorialType TutorialState() const override { return _data.TutorialState; }
  void SetTutorialState(EHardTutorialType value) override;
  bool IsSkipStartCS() const override { return _data.isSkipStartCS; }
  void SetIsSkipStartCS(bool value) override;
  std::int32_t GetSoftTutorialState(EHardTutorialType tutorialType) const override;
  void SetSoftTutorialState(EHardTutorialType tutorialType, std::int32_t state) override;
};

}  // namespace meta
