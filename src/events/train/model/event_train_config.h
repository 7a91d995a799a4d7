#pragma once
// What designers configure of the train event (remote record EventTrain): the tuning of
// its start window, lives and notifications, and its launches. A launch is one possible
// run: the chain of level names it plays, the reward boxes paid on the way and the
// condition groups that make it available, one of which carries its date window.
// Read once configuration is ready; every other part of the event asks
// IEventTrainDataProvider.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"

namespace app {
class IDateTimeProvider;
class ITimeParser;
}  // namespace app
namespace contracts {
class ICommonFetchablesController;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace events {

// One reward box: paid once the run has `_progress` levels won.
struct RewardData {
  std::int32_t _progress = 0;
  std::vector<economy::CurrencyItemData> _items;

  std::int32_t Progress() const { return _progress; }
  const std::vector<economy::CurrencyItemData>& Items() const { return _items; }
};

struct LaunchParamsData {
  std::vector<RewardData> _rewardDatas;
  std::vector<std::string> _levels;  // first level first; the run's progress indexes it
  config::ConditionDataGroups _conditionDatas;

  const std::vector<RewardData>& RewardDatas() const { return _rewardDatas; }
  const std::vector<std::string>& Levels() const { return _levels; }
  const config::ConditionDataGroups& ConditionDatas() const { return _conditionDatas; }
};

// The record; a key missing from the text keeps the default below.
struct EventTrainData {
  std::int32_t _metaStartWindowShowCooldownM = 0;
  std::int32_t _metaWindowShowExpireH = 0;
  std::int32_t _eventMinStartTimeH = 0;  // carried along; nothing reads it
  std::int32_t _stageMinStartTimeH = 0;  // carried along; nothing reads it
  std::int32_t _eventDurationTimeH = 0;
  std::int32_t _maxHealth = 0;
  std::int32_t _healthRestorationDelayM = 0;
  std::int32_t _healthRestorationPrice = 0;
  std::vector<LaunchParamsData> _launchParamDatas;  // in the order they are tried
  std::int32_t _pushNotificationMinTimeH = 0;

  std::int32_t MetaStartWindowShowCooldownM() const { return _metaStartWindowShowCooldownM; }
  std::int32_t MetaWindowShowExpireH() const { return _metaWindowShowExpireH; }
  std::int32_t EventDurationTimeH() const { return _eventDurationTimeH; }
  std::int32_t MaxHealth() const { return _maxHealth; }
  std::int32_t HealthRestorationDelayM() const { return _healthRestorationDelayM; }
  std::int32_t HealthRestorationPrice() const { return _healthRestorationPrice; }
  const std::vector<LaunchParamsData>& LaunchParamDatas() const { return _launchParamDatas; }
  std::int32_t PushMinTimeH() const { return _pushNotificationMinTimeH; }
};

engine::Result<void> ReadConfig(const std::string& text, EventTrainData& out);

// The date window of a launch; MinValue stands for an end that is not given.
struct StartFinishEventModel {
  engine::DateTime StartTime = engine::DateTime::MinValue;
  engine::DateTime FinishTime = engine::DateTime::MinValue;
};

class IEventTrainDataProvider {
 public:
  virtual ~IEventTrainDataProvider() = default;
  // The record read by the last Initialize (the defaults before).
  virtual const EventTrainData& GetData() const = 0;
  // The window of a launch of GetData() (by identity); nullptr when it has none.
  virtual const StartFinishEventModel* GetStartFinishModel(const LaunchParamsData& paramsData) const = 0;
  // The first launch whose window has both ends and has not started yet; nullptr when none.
  virtual const LaunchParamsData* GetNextLaunchParams() const = 0;
  // Whether every Level and HaveBundle line of the launch already holds (and there is one).
  virtual bool IsAbleStartNotifications(const LaunchParamsData& paramsData) const = 0;
};

class EventTrainDataProvider : public IEventTrainDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  EventTrainDataProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                         app::IDateTimeProvider& dateTimeProvider, storage::IPlayerProgressStorage& playerProgress,
                         contracts::ICommonFetchablesController& fetchables)
      : _configDatabase(configDatabase),
        _timeParser(timeParser),
        _dateTimeProvider(dateTimeProvider),
        _playerProgress(playerProgress),
        _fetchables(fetchables) {}

  // Reads the record anew and caches each launch's date window; a failed read keeps the
  // current one. A launch without a window stays in the list but can make no run.
  void Initialize() override;

  const EventTrainData& GetData() const override { return _eventTrainData; }
  const StartFinishEventModel* GetStartFinishModel(const LaunchParamsData& paramsData) const override;
  const LaunchParamsData* GetNextLaunchParams() const override;
  bool IsAbleStartNotifications(const LaunchParamsData& paramsData) const override;

 private:
  // The window of the launch's first dated group; `dated` false when no group has a date.
  StartFinishEventModel ReadWindow(const LaunchParamsData& launch, bool& dated) const;

  config::IConfigDatabase& _configDatabase;
  app::ITimeParser& _timeParser;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IPlayerProgressStorage& _playerProgress;
  contracts::ICommonFetchablesController& _fetchables;
  EventTrainData _eventTrainData;
  // In the order of the launches.
  std::vector<std::pair<const LaunchParamsData*, StartFinishEventModel>> _startFinishModels;
};

}  // namespace events
