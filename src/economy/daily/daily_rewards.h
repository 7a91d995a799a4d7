#pragma once
// One reward per reward day for coming back to the home scene. Consecutive days form
// a streak that pays the reward configured for each streak day and starts again after
// its last day or after a missed day. The launch step prepares the day's reward, the
// daily reward window shows and grants it, and the claim is saved in the streak's
// history.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "config/conditions/condition_data.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "contracts/notifications/notifications.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/reward_generator.h"
#include "economy/rewards/rewards.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "storage/data_storage.h"
#include "ui/windows/ui_controller.h"

namespace contracts {
class ILocalization;
}

namespace economy {

// ---- configuration (EConfigType::DailyRewards; keys are the field names) ----

struct DailyRewardDayData {
  std::int32_t _day = 0;
  std::string _reward;

  std::int32_t Day() const { return _day; }
  const std::string& Reward() const { return _reward; }
};

struct DailyRewardConfig {
  std::int32_t _rewardPeriod = 0;
  std::vector<RewardGenerationData> _rewards;
  std::vector<DailyRewardDayData> _days;
  config::ConditionDataList _conditions;

  std::int32_t RewardPeriod() const { return _rewardPeriod; }
  const std::vector<RewardGenerationData>& Rewards() const { return _rewards; }
  const std::vector<DailyRewardDayData>& Days() const { return _days; }
  const config::ConditionDataList& Conditions() const { return _conditions; }
};

engine::Result<void> ReadConfig(const std::string& text, DailyRewardConfig& out);

class IDailyRewardDataProvider {
 public:
  virtual ~IDailyRewardDataProvider() = default;
  // The last streak day (counted from 0); 0 before configuration.
  virtual std::int32_t MaxDay() const = 0;
  // Seconds of one reward day; 0 before configuration.
  virtual std::int32_t RewardPeriod() const = 0;
  virtual const config::ConditionDataList& GetConditions() const = 0;
  // nullptr when the day has no template.
  virtual const RewardGenerationData* GetDayReward(std::int32_t day) const = 0;
};

class DailyRewardDataProvider : public IDailyRewardDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit DailyRewardDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  std::int32_t MaxDay() const override { return _maxDay; }
  std::int32_t RewardPeriod() const override { return _rewardPeriod; }
  const config::ConditionDataList& GetConditions() const override { return _data._conditions; }
  const RewardGenerationData* GetDayReward(std::int32_t day) const override;
  // Reads the record. A later template of the same id, or a later entry of the same
  // day, wins; a failure is logged and keeps what was set before it.
  void Initialize() override;

 private:
  config::IConfigDatabase& _configDatabase;
  DailyRewardConfig _data;
  std::int32_t _maxDay = 0;
  std::int32_t _rewardPeriod = 0;
  std::map<std::string, RewardGenerationData> _rewards;
  std::map<std::int32_t, RewardGenerationData> _dayToReward;
};

// ---- saved streak history (key "DailyRewardStorageData") ----

struct RewardState {
  std::int64_t Date = 0;  // ticks of the game clock when the reward was prepared
  std::int32_t Day = 0;
  std::vector<CurrencyItem> Items;

  bool operator==(const RewardState&) const = default;
};

struct DailyRewardStorageData {
  std::vector<RewardState> Rewards;

  bool operator==(const DailyRewardStorageData&) const = default;
};

bool ReadRecord(const std::string& text, DailyRewardStorageData& out);
std::string WriteRecord(const DailyRewardStorageData& record);

class IDailyRewardStateInfo {
 public:
  virtual ~IDailyRewardStateInfo() = default;
  virtual engine::DateTime Date() const = 0;
  virtual std::int32_t Day() const = 0;
  virtual const std::vector<CurrencyItemData>& Items() const = 0;
};

class DailyRewardStateInfo : public IDailyRewardStateInfo {
 public:
  DailyRewardStateInfo() = default;
  DailyRewardStateInfo(engine::DateTime date, std::int32_t day, std::vector<CurrencyItemData> items)
      : _date(date), _day(day), _items(std::move(items)) {}
  // The content id of a line is not saved: type and amount only.
  explicit DailyRewardStateInfo(const RewardState& state);
  RewardState ToRewardState() const;

  engine::DateTime Date() const override { return _date; }
  std::int32_t Day() const override { return _day; }
  const std::vector<CurrencyItemData>& Items() const override { return _items; }

 private:
  engine::DateTime _date;
  std::int32_t _day = 0;
  std::vector<CurrencyItemData> _items;
};

using DailyRewardStateInfos = std::vector<std::shared_ptr<const IDailyRewardStateInfo>>;

class IDailyRewardStateStorage {
 public:
  virtual ~IDailyRewardStateStorage() = default;
  // The rewards claimed in the current streak, in the order claimed.
  virtual const DailyRewardStateInfos& AllRewards() const = 0;
  virtual void Clear() = 0;
  // The latest Date; the last recorded among equal dates; nullptr when empty.
  virtual std::shared_ptr<const IDailyRewardStateInfo> GetLastReward() const = 0;
  virtual void RecordReward(std::shared_ptr<const IDailyRewardStateInfo> info) = 0;
};

class DailyRewardStateStorage : public storage::DataStorage<DailyRewardStorageData>, public IDailyRewardStateStorage {
 public:
  static constexpr const char* StorageKey = "DailyRewardStorageData";

  DailyRewardStateStorage() : DataStorage(StorageKey) {}

  const DailyRewardStateInfos& AllRewards() const override { return _infos; }
  void Clear() override;
  std::shared_ptr<const IDailyRewardStateInfo> GetLastReward() const override;
  void RecordReward(std::shared_ptr<const IDailyRewardStateInfo> info) override;

 protected:
  void OnDataSet() override;

 private:
  DailyRewardStateInfos _infos;
};

// ---- the launch step and the window's contract ----

struct DailyRewardWindowData {
  std::vector<CurrencyItemData> NewRewardItems;
  std::int32_t NewRewardDay = 0;
  // The storage's live list of the rewards already claimed in this streak.
  const DailyRewardStateInfos* ReceivedRewards = nullptr;
};

class IDailyRewardWindow {
 public:
  virtual ~IDailyRewardWindow() = default;
  // Raised when the window closes after granting its items, with the reward of SetData.
  engine::Event<const RewardInfo&> OnObtainRewards;
  // What the next opening shows.
  virtual void SetData(std::shared_ptr<const DailyRewardWindowData> data,
                       std::shared_ptr<const RewardInfo> rewardInfo) = 0;
};

class IDailyRewardController {
 public:
  virtual ~IDailyRewardController() = default;
  // The reward prepared by the last launch began a new streak because the old one broke.
  virtual bool DailyRewardInterruptedRecently() const = 0;
};

// The period number: whole reward periods since 1 January of the year 1.
std::int64_t DailyRewardPeriodNumber(engine::DateTime time, std::int32_t rewardPeriod);

class DailyRewardController : public IDailyRewardController,
                              public app::IEventLauncher,
                              public ui::IAfterWindowSwitchListener,
                              public engine::IDisposable {
 public:
  DailyRewardController(IDailyRewardDataProvider& dataProvider, IRewardGenerator& rewardGenerator,
                        IDailyRewardStateStorage& stateStorage, IDailyRewardWindow& window,
                        ui::IUiController& uiController, app::IDateTimeProvider& dateTimeProvider,
                        app::IFiberManager& fiberManager, config::IConditionsChecker& conditionsChecker);

  bool DailyRewardInterruptedRecently() const override { return _dailyRewardInterruptedRecently; }
  app::ELauncherType LauncherType() const override;
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void OnObtainRewards();

  IDailyRewardDataProvider& _dataProvider;
  IRewardGenerator& _rewardGenerator;
  IDailyRewardStateStorage& _stateStorage;
  IDailyRewardWindow& _window;
  ui::IUiController& _uiController;
  app::IDateTimeProvider& _dateTimeProvider;
  app::IFiberManager& _fiberManager;
  config::IConditionsChecker& _conditionsChecker;
  engine::Subscription _windowObtain;
  bool _dailyRewardInterruptedRecently = false;
  bool _isLaunchOpen = false;
  std::shared_ptr<const DailyRewardStateInfo> _rewardStateInfo;
  engine::LifetimeToken _alive;
};

// Announces the next reward one full period after the last one was prepared.
class DailyRewardNotificationCollector : public contracts::INotificationCollector,
                                         public contracts::INotificationInitialazable {
 public:
  DailyRewardNotificationCollector(IDailyRewardStateStorage& stateStorage, IDailyRewardDataProvider& dataProvider,
                                   contracts::ILocalization& localization,
                                   contracts::INotificationDataProvider& notificationDataProvider)
      : _stateStorage(stateStorage),
        _dataProvider(dataProvider),
        _localization(localization),
        _notificationDataProvider(notificationDataProvider) {}

  bool CanCollect() const override { return _canCollect; }
  void Initialize() override { _canCollect = true; }
  std::vector<contracts::NotificationInfo> Collect(
      const contracts::NotificationAvailability& getNotificationAvailability) override;

 private:
  IDailyRewardStateStorage& _stateStorage;
  IDailyRewardDataProvider& _dataProvider;
  contracts::ILocalization& _localization;
  contracts::INotificationDataProvider& _notificationDataProvider;
  bool _canCollect = false;
};

}  // namespace economy
