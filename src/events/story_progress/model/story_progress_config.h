#pragma once
// The story-progress event's configuration (EventStoryProgress, 34): how long a run lasts
// or which date window ends it, the time a run and its second stage need, the stages with
// their milestones (progress, gift box, reward) and the start rules with the date windows.
// Progress counts over both stages: stage 1's milestones continue stage 0's count.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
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

class IEventStoryProgressStorage;

struct EventStoryProgressStageRewardData {
  std::int32_t _progress = 0;
  std::string _chestDataId;
  std::vector<economy::CurrencyItemData> _items;
};

struct EventStoryProgressRewardData {
  // Counted from 1: 1 (or less) is stage 0, 2 is stage 1.
  std::int32_t _stage = 0;
  std::vector<EventStoryProgressStageRewardData> _rewards;
};

struct EventStoryProgressConfigData {
  std::int32_t _eventTimeH = 0;
  std::int32_t _eventMinTimeH = 0;
  std::int32_t _secondStageMinTimeH = 0;
  std::int32_t _pushNotificationMinTimeH = 0;
  std::int32_t _triggerDate = 0;
  bool _secondStage = false;
  std::vector<EventStoryProgressRewardData> _rewards;
  config::ConditionDataGroups _conditionDatas;
};

engine::Result<void> ReadConfig(const std::string& text, EventStoryProgressConfigData& out);

class IEventStoryProgressConfigProvider {
 public:
  virtual ~IEventStoryProgressConfigProvider() = default;
  virtual const config::ConditionDataGroups& GetConditions() const = 0;
  virtual std::int32_t GetTimeH() const = 0;
  virtual std::int32_t GetEventMinTimeH() const = 0;
  virtual std::int32_t GetSecondStageMinTimeH() const = 0;
  virtual std::int32_t GetPushNotificationMinTimeH() const = 0;
  virtual bool GetSecondStageAvailable() const = 0;
  // -1 for a stage that is not configured or has no milestones.
  virtual std::int32_t GetStageMaxProgress(std::int32_t stage) const = 0;
  virtual std::int32_t GetStageMinProgress(std::int32_t stage) const = 0;
  virtual std::int32_t GetStageByProgress(std::int32_t progress) const = 0;
  virtual std::int32_t GetTriggerDate() const = 0;
  // The current date window: its start (now when none has started), its end (the
  // minimum date when none), its identity (start text then end text, "FirstStart").
  virtual engine::DateTime GetStartDate() const = 0;
  virtual engine::DateTime GetFinishDate() const = 0;
  virtual std::string GetEventDateId() const = 0;
  // The stage's first milestone at exactly this progress; null when none.
  virtual const EventStoryProgressStageRewardData* GetReward(std::int32_t stage, std::int32_t progress) const = 0;
  // The stage's milestones by ascending progress (equal ones in configuration order);
  // none for a stage that is not configured.
  virtual std::optional<std::vector<EventStoryProgressStageRewardData>> GetAllRewardsInStage(
      std::int32_t stage) const = 0;
  virtual bool HasRewards(std::int32_t stage) const = 0;
  // The progress between which the bar toward milestone `boundMinIndex` runs; (0, 0) past
  // the stage's last milestone or for a stage that is not configured.
  virtual void GetStageCurrentProgressBounds(std::int32_t stage, std::int32_t boundMinIndex,
                                             std::int32_t& lowerProgressBound,
                                             std::int32_t& upperProgressBound) const = 0;
  virtual std::int32_t GetRequiredPlayerLevel() const = 0;
  // The first window start at or after now; now when none.
  virtual engine::DateTime GetNextStartDateFromConfig() const = 0;
  // Whether one group's rules would all hold at `startData`, as far as dates, first
  // start, player level and content labels tell.
  virtual bool CheckSendStartEventNotification(engine::DateTime startData) const = 0;
};

class EventStoryProgressConfigProvider : public IEventStoryProgressConfigProvider,
                                         public config::IAfterConfigDatabaseInitializable {
 public:
  EventStoryProgressConfigProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                                   app::IDateTimeProvider& dateTimeProvider, IEventStoryProgressStorage& storage,
                                   storage::IPlayerProgressStorage& playerProgress,
                                   contracts::ICommonFetchablesController* fetchables)
      : _configDatabase(configDatabase),
        _timeParser(timeParser),
        _dateTimeProvider(dateTimeProvider),
        _storage(storage),
        _playerProgress(playerProgress),
        _fetchables(fetchables) {}

  void Initialize() override;
  // The record as read (tests).
  void SetRecord(EventStoryProgressConfigData record);

  const config::ConditionDataGroups& GetConditions() const override;
  std::int32_t GetTimeH() const override { return _data ? _data->_eventTimeH : 0; }
  std::int32_t GetEventMinTimeH() const override { return _data ? _data->_eventMinTimeH : 0; }
  std::int32_t GetSecondStageMinTimeH() const override { return _data ? _data->_secondStageMinTimeH : 0; }
  std::int32_t GetPushNotificationMinTimeH() const override { return _data ? _data->_pushNotificationMinTimeH : 0; }
  bool GetSecondStageAvailable() const override { return _data && _data->_secondStage; }
  std::int32_t GetStageMaxProgress(std::int32_t stage) const override;
  std::int32_t GetStageMinProgress(std::int32_t stage) const override;
  std::int32_t GetStageByProgress(std::int32_t progress) const override;
  std::int32_t GetTriggerDate() const override { return _data ? _data->_triggerDate : 0; }
  engine::DateTime GetStartDate() const override;
  engine::DateTime GetFinishDate() const override;
  std::string GetEventDateId() const override;
  const EventStoryProgressStageRewardData* GetReward(std::int32_t stage, std::int32_t progress) const override;
  std::optional<std::vector<EventStoryProgressStageRewardData>> GetAllRewardsInStage(std::int32_t stage) const override;
  bool HasRewards(std::int32_t stage) const override { return FindStage(stage) != nullptr; }
  void GetStageCurrentProgressBounds(std::int32_t stage, std::int32_t boundMinIndex, std::int32_t& lowerProgressBound,
                                     std::int32_t& upperProgressBound) const override;
  std::int32_t GetRequiredPlayerLevel() const override;
  engine::DateTime GetNextStartDateFromConfig() const override;
  bool CheckSendStartEventNotification(engine::DateTime startData) const override;

 private:
  const EventStoryProgressRewardData* FindStage(std::int32_t stage) const;

  config::IConfigDatabase& _configDatabase;
  app::ITimeParser& _timeParser;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventStoryProgressStorage& _storage;
  storage::IPlayerProgressStorage& _playerProgress;
  contracts::ICommonFetchablesController* _fetchables;
  std::optional<EventStoryProgressConfigData> _data;
  // Stage to its entry of "_rewards", in the order the stages were first configured.
  std::vector<std::pair<std::int32_t, std::size_t>> _stages;
};

}  // namespace events
