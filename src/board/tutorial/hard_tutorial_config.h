#pragma once
// Whether a level has a scripted tutorial and whether it is still due: the configuration
// rows by tutorial name, the name read out of a level's name, and the saved set of
// completed tutorials.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/initialization.h"
#include "board/tutorial/tutorial_type.h"
#include "engine/core/load_result.h"
#include "storage/data_storage.h"

namespace config {
class IConfigDatabase;
}

namespace board {

// Flags: 3 saves on either, 0 never.
enum class ETutorialCompleteCondition : std::int32_t {
  ON_TUTORIAL_FINISH = 1,
  ON_LEVEL_VICTORY = 2,
};

// One configuration row (record CoreHardTutorial, a JSON array of these).
struct HardTutorialConfig {
  std::string _levelName;
  std::string _builderName;
  ETutorialType _type = ETutorialType::NONE;
  ETutorialCompleteCondition _completeConditions = static_cast<ETutorialCompleteCondition>(0);
  std::vector<std::string> _steps;
  bool _enable = false;

  const std::string& LevelName() const { return _levelName; }
  const std::string& BuilderName() const { return _builderName; }
  ETutorialType Type() const { return _type; }
  ETutorialCompleteCondition CompleteConditions() const { return _completeConditions; }
  const std::vector<std::string>& Steps() const { return _steps; }
  bool Enable() const { return _enable; }
  bool Completes(ETutorialCompleteCondition condition) const {
    return (static_cast<std::int32_t>(_completeConditions) & static_cast<std::int32_t>(condition)) != 0;
  }
};

// Throws the configuration reader's error on a row of the wrong shape.
engine::Result<void> ReadConfig(const std::string& text, std::vector<HardTutorialConfig>& out);

class IHardTutorialConfigProvider {
 public:
  virtual ~IHardTutorialConfigProvider() = default;
  virtual bool CheckTutorialEnabled(const std::string& tutorialName) const = 0;
  virtual bool CheckTutorialStepEnabled(const std::string& tutorialName, const std::string& stepName) const = 0;
  // Null when there is no row.
  virtual const HardTutorialConfig* GetTutorial(const std::string& tutorialName) const = 0;
};

// Reads the rows once per level scene; an unreadable record, a repeated or missing
// _levelName leaves no row at all (logged), so no tutorial starts in the scene.
class HardTutorialConfigProvider : public IHardTutorialConfigProvider, public app::IDataInitializable {
 public:
  explicit HardTutorialConfigProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override;
  bool CheckTutorialEnabled(const std::string& tutorialName) const override;
  bool CheckTutorialStepEnabled(const std::string& tutorialName, const std::string& stepName) const override;
  const HardTutorialConfig* GetTutorial(const std::string& tutorialName) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  std::unordered_map<std::string, HardTutorialConfig> _tutorials;
};

class IHardTutorialLevelNameParser {
 public:
  virtual ~IHardTutorialLevelNameParser() = default;
  // The first "QZ_" with its digits in the value; empty when there is none.
  virtual std::string GetName(const std::string& value) const = 0;
};

class HardTutorialLevelNameParser : public IHardTutorialLevelNameParser {
 public:
  std::string GetName(const std::string& value) const override;
};

struct HardTutorialStateStorageData {
  ETutorialType TutorialState = ETutorialType::NONE;
  bool operator==(const HardTutorialStateStorageData&) const = default;
};

bool ReadRecord(const std::string& text, HardTutorialStateStorageData& out);
std::string WriteRecord(const HardTutorialStateStorageData& record);

class IHardTutorialStateStorage {
 public:
  virtual ~IHardTutorialStateStorage() = default;
  virtual ETutorialType TutorialState() const = 0;
  // Saved only when it differs from the stored value.
  virtual void SetTutorialState(ETutorialType value) = 0;
};

class CoreHardTutorialStateStorage : public storage::DataStorage<HardTutorialStateStorageData>,
                                     public IHardTutorialStateStorage {
 public:
  static constexpr const char* StorageKey = "CoreHardTutorialStateStorage";
  CoreHardTutorialStateStorage() : DataStorage(StorageKey) {}
  ETutorialType TutorialState() const override { return _data.TutorialState; }
  void SetTutorialState(ETutorialType value) override;
};

}  // namespace board
