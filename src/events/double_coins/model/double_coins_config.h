#pragma once
// The double-coins event's configuration (EventDoubleCoins, 44): how long a run lasts or
// which date window ends it, the coin multiplier, whether the first multiplied purchase
// ends the run and whether each offer is multiplied once per run, and the start rules
// that also carry the date windows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"

namespace app {
class IDateTimeProvider;
class ITimeParser;
}  // namespace app

namespace events {

struct EventDoubleCoinsConfigData {
  std::int32_t _eventTimeH = 0;
  std::int32_t _triggerDate = 0;
  std::int32_t _coinMultiplier = 0;
  std::int32_t _abortEventIsNonPayment = 0;
  std::int32_t _positionSingleCoinsBonus = 0;
  config::ConditionDataGroups _conditionDatas;
};

engine::Result<void> ReadConfig(const std::string& text, EventDoubleCoinsConfigData& out);

class IEventDoubleCoinsConfigProvider {
 public:
  virtual ~IEventDoubleCoinsConfigProvider() = default;
  virtual std::int32_t EventTimeH() const = 0;
  // Hours between two openings of the window by the launcher; not configurable.
  virtual std::int32_t ShowWindowTresHoldH() const = 0;
  virtual std::int32_t TriggerDate() const = 0;
  virtual std::int32_t CoinMultiplier() const = 0;
  virtual std::int32_t AbortEventIsNonPayment() const = 0;
  virtual std::int32_t PositionSingleCoinsBonus() const = 0;
  virtual const config::ConditionDataGroups& GetConditions() = 0;
  // The end of the date window running now; the minimum date when none has started.
  virtual engine::DateTime GetFinishDate() const = 0;
  // A record was read: without one no run starts and no purchase is multiplied.
  virtual bool IsUsable() const = 0;
};

class EventDoubleCoinsConfigProvider : public IEventDoubleCoinsConfigProvider,
                                       public config::IAfterConfigDatabaseInitializable {
 public:
  static constexpr std::int32_t kShowWindowTresHoldH = 24;

  EventDoubleCoinsConfigProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                                 app::IDateTimeProvider& dateTimeProvider)
      : _configDatabase(configDatabase), _timeParser(timeParser), _dateTimeProvider(dateTimeProvider) {}

  void Initialize() override;
  // The record as read (tests and the debug console).
  void SetRecord(EventDoubleCoinsConfigData record);

  std::int32_t EventTimeH() const override { return _data ? _data->_eventTimeH : 0; }
  std::int32_t ShowWindowTresHoldH() const override { return kShowWindowTresHoldH; }
  std::int32_t TriggerDate() const override { return _data ? _data->_triggerDate : 0; }
  // 1 before any record, so a question asked anyway multiplies nothing.
  std::int32_t CoinMultiplier() const override { return _data ? _data->_coinMultiplier : 1; }
  std::int32_t AbortEventIsNonPayment() const override { return _data ? _data->_abortEventIsNonPayment : 0; }
  std::int32_t PositionSingleCoinsBonus() const override { return _data ? _data->_positionSingleCoinsBonus : 0; }
  const config::ConditionDataGroups& GetConditions() override;
  engine::DateTime GetFinishDate() const override;
  bool IsUsable() const override { return _data.has_value(); }

 private:
  config::IConfigDatabase& _configDatabase;
  app::ITimeParser& _timeParser;
  app::IDateTimeProvider& _dateTimeProvider;
  std::optional<EventDoubleCoinsConfigData> _data;
  bool _initialized = false;
};

}  // namespace events
