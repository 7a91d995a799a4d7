#pragma once
// What designers configure of the booster-points competition (remote record
// EventCompetition): when a run may start (rule groups, each with a date window), how
// long its stages last, the score that passes stage 1, the rewards of both stages and the
// boosters that score. Read once configuration is ready; every other part of the
// competition asks IEventCompetitionConfigProvider. All dates are game time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/model/block_type.h"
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

class IEventCompetitionStorage;

enum class EBoostId : std::int32_t {
  SmallBomb = 0,
  HorizontalBomb = 1,
  VerticalBomb = 2,
  BigBomb = 3,
  Rainbow = 4,
};

struct EventCompetitionStageRewardData {
  std::int32_t _place = 0;  // 1-based; not read for stage 1
  std::string _chestDataId;
  std::vector<economy::CurrencyItemData> _items;

  std::int32_t Place() const { return _place; }
  const std::string& ChestDataId() const { return _chestDataId; }
  const std::vector<economy::CurrencyItemData>& Items() const { return _items; }
};

struct EventCompetitionRewardData {
  std::int32_t _stage = 0;  // 1 or 2
  std::vector<EventCompetitionStageRewardData> _rewards;

  std::int32_t Stage() const { return _stage; }
  const std::vector<EventCompetitionStageRewardData>& Rewards() const { return _rewards; }
};

struct EventCompetitionBoosterData {
  board::EBlockType _blockType = board::EBlockType::BOMB;
  board::EBombType _bombType = board::EBombType::NONE;
  bool _eventBooster = false;
  std::int32_t _scores = 0;
  std::string _localization;
  EBoostId _boostId = EBoostId::SmallBomb;

  board::EBlockType BlockType() const { return _blockType; }
  board::EBombType BombType() const { return _bombType; }
  bool EventBooster() const { return _eventBooster; }
  std::int32_t Scores() const { return _scores; }
  const std::string& Localization() const { return _localization; }
  EBoostId BoostId() const { return _boostId; }
};

// A key missing from the text keeps the zero value.
struct EventCompetitionConfigData {
  config::ConditionDataGroups _conditionDatas;
  std::vector<EventCompetitionRewardData> _rewards;
  std::vector<EventCompetitionBoosterData> _boosters;
  std::int32_t _eventTimeH = 0;
  std::int32_t _firstStageMinTimeH = 0;
  std::int32_t _secondStageMinTimeH = 0;
  std::int32_t _secondStageScoreCalculationTimeMin = 0;
  std::int32_t _firstStageScoresRequired = 0;
  std::int32_t _pushNotificationPlaceChangeDelayTimeMin = 0;
  std::int32_t _minCoinsWarningCount = 0;
  bool _handleLeftoverBoosts = false;
  bool _handleBonusBoosts = false;

  const config::ConditionDataGroups& ConditionDatas() const { return _conditionDatas; }
  const std::vector<EventCompetitionRewardData>& Rewards() const { return _rewards; }
  const std::vector<EventCompetitionBoosterData>& Boosters() const { return _boosters; }
  std::int32_t EventTimeH() const { return _eventTimeH; }
  std::int32_t FirstStageMinTimeH() const { return _firstStageMinTimeH; }
  std::int32_t SecondStageMinTimeH() const { return _secondStageMinTimeH; }
  std::int32_t SecondStageScoreCalculationTimeMin() const { return _secondStageScoreCalculationTimeMin; }
  std::int32_t FirstStageScoresRequired() const { return _firstStageScoresRequired; }
  std::int32_t PushNotificationPlaceChangeDelayTimeMin() const { return _pushNotificationPlaceChangeDelayTimeMin; }
  std::int32_t MinCoinsWarningCount() const { return _minCoinsWarningCount; }
  bool HandleLeftoverBoosts() const { return _handleLeftoverBoosts; }
  bool HandleBonusBoosts() const { return _handleBonusBoosts; }
};

engine::Result<void> ReadConfig(const std::string& text, EventCompetitionConfigData& out);

class IEventCompetitionConfigProvider {
 public:
  virtual ~IEventCompetitionConfigProvider() = default;
  // The current window: the last begun one before the first still to come. Without
  // one: now, the minimum date and "FirstStart".
  virtual engine::DateTime GetStartDate() const = 0;
  virtual engine::DateTime GetFinishDate() const = 0;
  virtual std::string GetEventDateId() const = 0;
  virtual const config::ConditionDataGroups& GetConditions() const = 0;
  // `stage` 0-based; `place` 1-based (not read for stage 0). nullptr when none.
  virtual const EventCompetitionStageRewardData* GetReward(std::int32_t stage, std::int32_t place) const = 0;
  // The entries that score in play; none without a record or without entries.
  virtual std::optional<std::vector<EventCompetitionBoosterData>> GetEventBoosters() const = 0;
  virtual const std::vector<EventCompetitionBoosterData>& GetAllBoosters() const = 0;
  // -1 without a record.
  virtual std::int32_t GetRequiredScoresForFirstStage() const = 0;
  virtual std::int32_t GetEventFirstStageMinTimeH() const = 0;
  virtual std::int32_t GetEventSecondStageMinTimeH() const = 0;
  // -1 without a record.
  virtual std::int32_t GetSecondStageScoreCalculationTimeMin() const = 0;
  virtual std::int32_t GetPushNotificationPlaceChangeDelayTimeMin() const = 0;
  virtual std::int32_t GetMinCoinsWarningCount() const = 0;
  virtual bool GetHandleLeftoverBoosts() const = 0;
  virtual bool GetHandleBonusBoosts() const = 0;
  virtual std::int32_t GetEventTimeH() const = 0;
  // The first window start at or after now; now when none.
  virtual engine::DateTime GetNextStartDateFromConfig() const = 0;
  virtual bool CheckSendStartEventNotification(engine::DateTime nextStartData) const = 0;
  // False while no record was read: no new run starts from nothing; a running one goes on.
  virtual bool CanStartRuns() const = 0;
};

class EventCompetitionConfigProvider : public IEventCompetitionConfigProvider,
                                       public config::IAfterConfigDatabaseInitializable {
 public:
  EventCompetitionConfigProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                                 app::IDateTimeProvider& dateTimeProvider,
                                 storage::IPlayerProgressStorage& playerProgress,
                                 contracts::ICommonFetchablesController& fetchables, IEventCompetitionStorage& storage);

  void Initialize() override;
  // Takes a record as a read from the database would (tests, the debug console).
  void SetRecord(EventCompetitionConfigData record);

  engine::DateTime GetStartDate() const override;
  engine::DateTime GetFinishDate() const override;
  std::string GetEventDateId() const override;
  const config::ConditionDataGroups& GetConditions() const override;
  const EventCompetitionStageRewardData* GetReward(std::int32_t stage, std::int32_t place) const override;
  std::optional<std::vector<EventCompetitionBoosterData>> GetEventBoosters() const override;
  const std::vector<EventCompetitionBoosterData>& GetAllBoosters() const override;
  std::int32_t GetRequiredScoresForFirstStage() const override;
  std::int32_t GetEventFirstStageMinTimeH() const override { return _data ? _data->FirstStageMinTimeH() : 0; }
  std::int32_t GetEventSecondStageMinTimeH() const override { return _data ? _data->SecondStageMinTimeH() : 0; }
  std::int32_t GetSecondStageScoreCalculationTimeMin() const override;
  std::int32_t GetPushNotificationPlaceChangeDelayTimeMin() const override {
    return _data ? _data->PushNotificationPlaceChangeDelayTimeMin() : 0;
  }
  std::int32_t GetMinCoinsWarningCount() const override { return _data ? _data->MinCoinsWarningCount() : 0; }
  bool GetHandleLeftoverBoosts() const override { return _data && _data->HandleLeftoverBoosts(); }
  bool GetHandleBonusBoosts() const override { return _data && _data->HandleBonusBoosts(); }
  std::int32_t GetEventTimeH() const override { return _data ? _data->EventTimeH() : 0; }
  engine::DateTime GetNextStartDateFromConfig() const override;
  bool CheckSendStartEventNotification(engine::DateTime nextStartData) const override;
  bool CanStartRuns() const override { return _data.has_value(); }

 private:
  struct Window {
    std::size_t group = 0;
    engine::DateTime start;
    engine::DateTime end;
    std::string startText;
    std::string endText;
  };
  // The groups' windows in list order; a window overlapping an earlier one is left out.
  void BuildWindows();
  const Window* CurrentWindow() const;

  config::IConfigDatabase& _configDatabase;
  app::ITimeParser& _timeParser;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IPlayerProgressStorage& _playerProgress;
  contracts::ICommonFetchablesController& _fetchables;
  IEventCompetitionStorage& _storage;
  std::optional<EventCompetitionConfigData> _data;
  // 0-based stage -> the stage's entry (the last of a stage wins).
  std::vector<std::optional<EventCompetitionRewardData>> _rewardTable;
  std::vector<Window> _windows;
};

}  // namespace events
