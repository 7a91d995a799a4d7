#pragma once
// What designers configure of the room event (remote record Event2DLocation): how long
// an event lasts, when its start window may show, the start balance of tokens, how
// levels drop marks, the exchange tiers of leftover tokens and the rooms with their
// launch rules and date windows. Read once configuration is ready; every other part of
// the event asks IEventRoomConfigProvider. All dates are game time.

#include <cstdint>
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

class IEventRoomStorage;

// One room and the rules that launch it. Its date window is a CurrentDateTime line
// with MoreThan (the start) and one with LessThan (the end), dates "MM/dd/yyyy HH:mm".
struct EventRoomLaunchSettingsData {
  std::string _roomID;
  std::string _questRewardID;  // carried along; nothing reads it
  config::ConditionDataList _conditionDatas;

  const std::string& RoomId() const { return _roomID; }
  const std::string& QuestRewardId() const { return _questRewardID; }
  const config::ConditionDataList& ConditionDatas() const { return _conditionDatas; }
};

// One tier of the leftover-token exchange: applies from `_currency` tokens on.
struct ExchangeBonusData {
  std::int32_t _currency = 0;
  std::string _chestDataId;
  std::vector<economy::CurrencyItemData> _items;

  std::int32_t Currency() const { return _currency; }
  const std::string& ChestDataId() const { return _chestDataId; }
  const std::vector<economy::CurrencyItemData>& Items() const { return _items; }
};

// The record; a key missing from the text keeps the default below.
struct EventRoomConfigData {
  std::int32_t _eventTimeH = 0;
  // 1: a started event ends with its configured date window; otherwise it lasts
  // _eventTimeH hours from its start.
  std::int32_t _triggerDate = 0;
  std::int32_t _eventMinTimeH = 0;
  std::int32_t _metaWindowExpireH = 0;
  std::int32_t _cooldownShowWindowH = 0;
  std::int32_t _pushNotificationMinTimeD = 0;
  std::int32_t _startBalance = 0;
  std::int32_t _startMarkCount = 0;
  float _markChance = 0.0f;  // percent, 0 to 100
  std::int32_t _markCapOnLevel = 0;
  std::vector<ExchangeBonusData> _exchangeBonus;                 // a missing list reads as empty
  std::vector<EventRoomLaunchSettingsData> _roomLaunchSettings;  // in the order they are tried

  const std::vector<ExchangeBonusData>& ExchangeBonus() const { return _exchangeBonus; }
  const std::vector<EventRoomLaunchSettingsData>& RoomLaunchSettings() const { return _roomLaunchSettings; }
};

engine::Result<void> ReadConfig(const std::string& text, EventRoomConfigData& out);

class IEventRoomConfigProvider {
 public:
  virtual ~IEventRoomConfigProvider() = default;
  // The record's values; the defaults until configuration has been read.
  virtual std::int32_t CooldownShowWindowH() const = 0;
  virtual std::int32_t EventTimeH() const = 0;
  virtual std::int32_t EventMinTimeH() const = 0;
  virtual std::int32_t TriggerDate() const = 0;
  virtual std::int32_t StartBalance() const = 0;
  virtual std::int32_t StartMarkCount() const = 0;
  virtual std::int32_t MarkCapOnLevel() const = 0;
  virtual float MarkChance() const = 0;
  virtual std::int32_t PushNotificationMinTimeD() const = 0;
  virtual std::int32_t MetaWindowExpireH() const = 0;
  // One group holding the lines of the first entry of that room; nothing for an empty
  // or unknown id.
  virtual std::optional<config::ConditionDataGroups> GetConditions(const std::string& roomID) const = 0;
  virtual const std::vector<EventRoomLaunchSettingsData>& GetRoomsLaunchSettings() const = 0;
  // The end of the latest window that has started, walking the entries in order and
  // stopping at the first that starts in the future; MinValue when none has started.
  virtual engine::DateTime GetFinishDate() const = 0;
  // The last tier in list order whose threshold `tokens` reaches; nullptr when none.
  virtual const ExchangeBonusData* GetExchangeItems(std::int32_t tokens) const = 0;
  // The start of the first entry in list order that starts in the future; MinValue
  // when none does.
  virtual engine::DateTime GetNextLaunchData() const = 0;
  // Whether the rules of some entry are met for a launch at `startData` (dates, level,
  // start count and downloaded content only).
  virtual bool CheckSendStartEventNotification(engine::DateTime startData) const = 0;
};

class EventRoomConfigProvider : public IEventRoomConfigProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  EventRoomConfigProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                          app::IDateTimeProvider& dateTimeProvider, storage::IPlayerProgressStorage& playerProgress,
                          contracts::ICommonFetchablesController& fetchables, IEventRoomStorage& eventRoomStorage);

  // Reads the record anew and takes it as it stands; a failed read keeps the current one.
  void Initialize() override;

  std::int32_t CooldownShowWindowH() const override { return _data._cooldownShowWindowH; }
  std::int32_t EventTimeH() const override { return _data._eventTimeH; }
  std::int32_t EventMinTimeH() const override { return _data._eventMinTimeH; }
  std::int32_t TriggerDate() const override { return _data._triggerDate; }
  std::int32_t StartBalance() const override { return _data._startBalance; }
  std::int32_t StartMarkCount() const override { return _data._startMarkCount; }
  std::int32_t MarkCapOnLevel() const override { return _data._markCapOnLevel; }
  float MarkChance() const override { return _data._markChance; }
  std::int32_t PushNotificationMinTimeD() const override { return _data._pushNotificationMinTimeD; }
  std::int32_t MetaWindowExpireH() const override { return _data._metaWindowExpireH; }
  std::optional<config::ConditionDataGroups> GetConditions(const std::string& roomID) const override;
  const std::vector<EventRoomLaunchSettingsData>& GetRoomsLaunchSettings() const override {
    return _data.RoomLaunchSettings();
  }
  engine::DateTime GetFinishDate() const override;
  const ExchangeBonusData* GetExchangeItems(std::int32_t tokens) const override;
  engine::DateTime GetNextLaunchData() const override;
  bool CheckSendStartEventNotification(engine::DateTime startData) const override;

  const EventRoomConfigData& Data() const { return _data; }

 private:
  config::IConfigDatabase& _configDatabase;
  app::ITimeParser& _timeParser;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IPlayerProgressStorage& _playerProgress;
  contracts::ICommonFetchablesController& _fetchables;
  IEventRoomStorage& _eventRoomStorage;
  EventRoomConfigData _data;
};

}  // namespace events
