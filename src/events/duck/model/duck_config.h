#pragma once
// The duck event's configuration (EventDuck, 24): how long a run lasts or which date window
// ends it, the streak index a run starts at, how many wins make a streak step and how many
// steps a loss costs, the bonuses of each streak index and the start rules with the date
// windows and the required level.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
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

class IEventDuckStateStorage;

enum class EEventDuckBonusType : std::int32_t {
  None = 0,
  Bomb = 1,
  Rocket = 2,
  Moves = 3,
  Rainbow = 4,
};

class IEventDuckBonus {
 public:
  virtual ~IEventDuckBonus() = default;
  virtual EEventDuckBonusType GetBonusType() const = 0;
  virtual std::int32_t GetBonusAmount() const = 0;
};

struct EventDuckBonusAmountData : IEventDuckBonus {
  EEventDuckBonusType Bonus = EEventDuckBonusType::None;
  std::int32_t Amount = 0;
  EEventDuckBonusType GetBonusType() const override { return Bonus; }
  std::int32_t GetBonusAmount() const override { return Amount; }
};

struct EventDuckRewardStreakData {
  std::int32_t StreakIndex = 0;
  std::vector<EventDuckBonusAmountData> Bonuses;
};

struct EventDuckConfigData {
  std::int32_t EventTimeH = 72;
  std::int32_t StartDuckPosition = 0;
  std::int32_t TriggerDate = 0;
  std::int32_t RequiredWinsForStreakProgress = 1;
  std::int32_t StreakRegressPerFail = 1;
  float SpawnAnimationDuration = 1.0f;
  std::vector<EventDuckRewardStreakData> RewardStreaks;
  config::ConditionDataGroups _conditionDatas;
  const config::ConditionDataGroups& ConditionDatas() const { return _conditionDatas; }
};

// A streak index's bonuses, as the configuration lists them; not to be changed by callers.
using EventDuckBonuses = std::vector<const IEventDuckBonus*>;

engine::Result<void> ReadConfig(const std::string& text, EventDuckConfigData& out);

class IEventDuckConfigProvider {
 public:
  virtual ~IEventDuckConfigProvider() = default;
  engine::Event<> OnInitialized;
  virtual std::int32_t EventTimeH() const = 0;
  virtual std::int32_t StartDuckPosition() const = 0;
  virtual std::int32_t TriggerDate() const = 0;
  virtual std::int32_t RequiredWinsForStreakProgress() const = 0;
  virtual std::int32_t StreakRegressPerFail() const = 0;
  // The highest streak index configured, 0 without any: the ceiling of the streak.
  virtual std::int32_t MaxStreakProgress() const = 0;
  virtual float SpawnAnimationDuration() const = 0;
  // The first entry of exactly this index; empty when none (the index is not clamped).
  virtual const EventDuckBonuses& GetBonuses(std::int32_t rewardStreakIndex) const = 0;
  virtual const config::ConditionDataGroups& GetConditions() const = 0;
  virtual std::int32_t GetRequiredPlayerLevel() const = 0;
  virtual engine::DateTime GetStartDate() const = 0;
  virtual engine::DateTime GetFinishDate() const = 0;
  virtual std::string GetEventDateId() const = 0;
  // The amount of the index's first Moves bonus; 0 when none.
  virtual std::int32_t GetMoves(std::int32_t rewardStreak) const = 0;
  virtual engine::DateTime GetNextStartDateFromConfig() const = 0;
  virtual bool CheckSendStartEventNotification(engine::DateTime startData) const = 0;
  // Until the next record is taken (debug console).
  virtual void SetRequiredWinsForStreakProgressDebug(std::int32_t streakProgress) = 0;
  virtual void SetStreakRegressPerFailDebug(std::int32_t streakRegress) = 0;
};

class EventDuckConfigProvider : public IEventDuckConfigProvider,
                                public config::IAfterConfigDatabaseInitializable,
                                public engine::IDisposable {
 public:
  EventDuckConfigProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                          app::IDateTimeProvider& dateTimeProvider, IEventDuckStateStorage& storage,
                          storage::IPlayerProgressStorage& playerProgress,
                          contracts::ICommonFetchablesController* fetchables)
      : _configDatabase(configDatabase),
        _timeParser(timeParser),
        _dateTimeProvider(dateTimeProvider),
        _storage(storage),
        _playerProgress(playerProgress),
        _fetchables(fetchables) {}

  void Initialize() override;
  // The record as read, checked as Initialize checks it (tests and the debug console).
  void SetRecord(EventDuckConfigData record);
  void Dispose() override { OnInitialized.Clear(); }

  std::int32_t EventTimeH() const override { return _data.EventTimeH; }
  std::int32_t StartDuckPosition() const override { return _data.StartDuckPosition; }
  std::int32_t TriggerDate() const override { return _data.TriggerDate; }
  std::int32_t RequiredWinsForStreakProgress() const override { return _data.RequiredWinsForStreakProgress; }
  std::int32_t StreakRegressPerFail() const override { return _data.StreakRegressPerFail; }
  std::int32_t MaxStreakProgress() const override { return _maxStreakProgress; }
  float SpawnAnimationDuration() const override { return _data.SpawnAnimationDuration; }
  const EventDuckBonuses& GetBonuses(std::int32_t rewardStreakIndex) const override;
  const config::ConditionDataGroups& GetConditions() const override { return _data._conditionDatas; }
  std::int32_t GetRequiredPlayerLevel() const override;
  engine::DateTime GetStartDate() const override;
  engine::DateTime GetFinishDate() const override;
  std::string GetEventDateId() const override;
  std::int32_t GetMoves(std::int32_t rewardStreak) const override;
  engine::DateTime GetNextStartDateFromConfig() const override;
  bool CheckSendStartEventNotification(engine::DateTime startData) const override;
  void SetRequiredWinsForStreakProgressDebug(std::int32_t streakProgress) override {
    _data.RequiredWinsForStreakProgress = streakProgress;
  }
  void SetStreakRegressPerFailDebug(std::int32_t streakRegress) override { _data.StreakRegressPerFail = streakRegress; }

 private:
  void Index();

  config::IConfigDatabase& _configDatabase;
  app::ITimeParser& _timeParser;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventDuckStateStorage& _storage;
  storage::IPlayerProgressStorage& _playerProgress;
  contracts::ICommonFetchablesController* _fetchables;
  EventDuckConfigData _data;
  // Each streak entry's bonuses as the interface hands them out, in entry order.
  std::vector<EventDuckBonuses> _bonuses;
  std::int32_t _maxStreakProgress = 0;
  mutable bool _retaking = false;
};

}  // namespace events
