#pragma once
// The switches testers set in the debug console. Saved in every build, like all player
// data, because the game's own code reads them: the home launch queue and the missed-day
// reward (launchers the console enables), the daily limit of local notifications, the
// duck event's level condition and the start-up's forced update. Only the console
// writes them, and it exists only in debug runs.

#include <optional>
#include <string>
#include <vector>

#include "app/event_launcher_type.h"
#include "engine/core/event.h"
#include "storage/data_storage.h"

namespace storage {

struct DebugEventLaunchData {
  app::ELauncherType LauncherType = app::ELauncherType::MoneyBox;
  bool Enabled = false;

  bool operator==(const DebugEventLaunchData&) const = default;
};

// Key "DebugConsoleStorageData".
struct DebugConsoleStorageData {
  bool IsShowMemoryPanel = false;
  bool IsIgnoreEventDuckLevelCondition = false;
  bool IsHardTutorialDisable = false;
  bool IsIgnoreDailyNotificationLimit = false;
  // Absent until the console first switches a launcher; one entry per type, in the
  // order the types were first switched.
  std::optional<std::vector<DebugEventLaunchData>> LaunchDatas;

  bool operator==(const DebugConsoleStorageData&) const = default;
};

bool ReadRecord(const std::string& text, DebugConsoleStorageData& out);
std::string WriteRecord(const DebugConsoleStorageData& record);

class IDebugConsoleStorage {
 public:
  virtual ~IDebugConsoleStorage() = default;
  // Before the change is saved.
  engine::Event<> OnShowMemoryChange;
  virtual bool IsShowMemoryPanel() const = 0;
  virtual void SetIsShowMemoryPanel(bool value) = 0;
  // While set, the start-up skips the forced update.
  virtual bool IsHardTutorialDisable() const = 0;
  virtual void SetIsHardTutorialDisable(bool value) = 0;
  virtual bool IsIgnoreDailyNotificationLimit() const = 0;
  virtual void SetIsIgnoreDailyNotificationLimit(bool value) = 0;
  // Records whether the console enables the launcher type (an entry is kept even for
  // false, so the tester's last word on the type stays visible in the save).
  virtual void ChangeEnableEventLaunch(app::ELauncherType type, bool enable) = 0;
  virtual bool IsEnabledEventLaunch(app::ELauncherType type) const = 0;
  virtual bool IsIgnoreEventDuckLevelCondition() const = 0;
  virtual void SetIsIgnoreEventDuckLevelCondition(bool value) = 0;
  // In memory only: the error panel stays shut for the rest of the run while set.
  virtual bool IsShowErrorPanel() const = 0;
  virtual void SetIsShowErrorPanel(bool value) = 0;
};

class DebugConsoleStorage : public DataStorage<DebugConsoleStorageData>, public IDebugConsoleStorage {
 public:
  static constexpr const char* StorageKey = "DebugConsoleStorageData";
  DebugConsoleStorage() : DataStorage(StorageKey) {}

  bool IsShowMemoryPanel() const override { return _data.IsShowMemoryPanel; }
  void SetIsShowMemoryPanel(bool value) override;
  bool IsHardTutorialDisable() const override { return _data.IsHardTutorialDisable; }
  void SetIsHardTutorialDisable(bool value) override { Set(_data.IsHardTutorialDisable, value); }
  bool IsIgnoreDailyNotificationLimit() const override { return _data.IsIgnoreDailyNotificationLimit; }
  void SetIsIgnoreDailyNotificationLimit(bool value) override { Set(_data.IsIgnoreDailyNotificationLimit, value); }
  void ChangeEnableEventLaunch(app::ELauncherType type, bool enable) override;
  bool IsEnabledEventLaunch(app::ELauncherType type) const override;
  bool IsIgnoreEventDuckLevelCondition() const override { return _data.IsIgnoreEventDuckLevelCondition; }
  void SetIsIgnoreEventDuckLevelCondition(bool value) override { Set(_data.IsIgnoreEventDuckLevelCondition, value); }
  bool IsShowErrorPanel() const override { return _isShowErrorPanel; }
  void SetIsShowErrorPanel(bool value) override { _isShowErrorPanel = value; }

 private:
  void Set(bool& field, bool value);
  bool _isShowErrorPanel = false;
};

}  // namespace storage
