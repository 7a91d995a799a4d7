#pragma once
// What designers configure of the chain event (remote record EventChain): the gate of the
// event, when the story home scene shows its window, the event's lives, its launches (a
// launch is one possible run: its date windows, its chain of levels by name and its
// reward table by name), the level chains and the milestone reward tables. Read once
// configuration is ready; every other part of the event asks IEventChainConfigProvider.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/loading/level_data_sources.h"
#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"

namespace app {
class IDateTimeProvider;
class ITimeParser;
}  // namespace app
namespace board {
class ILevelABXController;
}

namespace events {

class IEventChainStorage;

struct EventChainLaunchData {
  std::int32_t _eventTimeH = 0;
  std::int32_t _triggerDate = 0;  // 1: the run ends with its date window
  std::string _chainName;
  std::string _rewardName;
  std::int32_t _healthRestorationDelay = 0;  // units of the record's _timeConverter
  std::int32_t _healthRestorationPrice = 0;
  config::ConditionDataGroups _conditionDatas;

  std::int32_t EventTimeH() const { return _eventTimeH; }
  std::int32_t TriggerDate() const { return _triggerDate; }
  const std::string& ChainName() const { return _chainName; }
  const std::string& RewardName() const { return _rewardName; }
  std::int32_t HealthRestorationDelay() const { return _healthRestorationDelay; }
  std::int32_t HealthRestorationPrice() const { return _healthRestorationPrice; }
  const config::ConditionDataGroups& ConditionDatas() const { return _conditionDatas; }
};

struct EventChainLevelChainData {
  std::string _name;
  std::vector<std::string> _levels;  // in play order: index n is played at progress n

  const std::string& Name() const { return _name; }
  const std::vector<std::string>& Levels() const { return _levels; }
};

// One milestone: due once the run has `_progress` levels won.
struct EventChainLevelRewardData {
  std::int32_t _progress = 0;
  std::string _chestDataId;  // the box's look
  std::vector<economy::CurrencyItemData> _items;

  std::int32_t Progress() const { return _progress; }
  const std::string& ChestDataId() const { return _chestDataId; }
  const std::vector<economy::CurrencyItemData>& Items() const { return _items; }
};

struct EventChainRewardData {
  std::vector<EventChainLevelRewardData> _rewards;
  std::string _name;

  std::vector<EventChainLevelRewardData>& Rewards() { return _rewards; }
  const std::vector<EventChainLevelRewardData>& Rewards() const { return _rewards; }
  const std::string& Name() const { return _name; }
};

struct EventChainConfigData {
  std::int32_t _metaWindowCooldown = 0;
  std::int32_t _metaWindowExpire = 0;
  std::int32_t _maxHealth = 0;
  std::int32_t _timeConverter = 0;  // seconds per unit
  std::vector<EventChainLaunchData> _launchParams;
  std::vector<EventChainRewardData> _rewards;
  std::vector<EventChainLevelChainData> _levelChains;
  config::ConditionDataList _conditionDatas;

  std::int32_t MetaWindowCooldown() const { return _metaWindowCooldown; }
  std::int32_t MetaWindowExpire() const { return _metaWindowExpire; }
  std::int32_t MaxHealth() const { return _maxHealth; }
  std::int32_t TimeConverter() const { return _timeConverter; }
  const std::vector<EventChainLaunchData>& LaunchParams() const { return _launchParams; }
  const std::vector<EventChainRewardData>& Rewards() const { return _rewards; }
  const std::vector<EventChainLevelChainData>& LevelChains() const { return _levelChains; }
  const config::ConditionDataList& ConditionDatas() const { return _conditionDatas; }
};

engine::Result<void> ReadConfig(const std::string& text, EventChainConfigData& out);

class IEventChainConfigProvider {
 public:
  static constexpr const char* FirstStartId = "FirstStart";

  virtual ~IEventChainConfigProvider() = default;
  virtual std::vector<std::string> AllChains() const = 0;
  virtual std::int32_t MetaWindowCooldown() const = 0;
  virtual std::int32_t MaxHealth() const = 0;
  virtual std::int32_t TimeConverter() const = 0;
  virtual std::int32_t MetaWindowExpire() const = 0;
  // Empty when the run or its chain is not configured or the index lies outside it.
  virtual std::string GetLevelName(const std::string& eventDateId, std::int32_t levelIndex) const = 0;
  virtual const EventChainRewardData* GetAllLevelRewards(const std::string& rewardName) const = 0;
  virtual std::int32_t GetLevelCount(const std::string& eventDateId) const = 0;
  // The lookups below take the table's first line of that progress.
  virtual bool HasReward(const std::string& rewardName, std::int32_t progress) const = 0;
  virtual const std::vector<economy::CurrencyItemData>* GetRewards(const std::string& rewardName,
                                                                   std::int32_t progress) const = 0;
  virtual const std::string* GetBoxDataId(const std::string& rewardName, std::int32_t progress) const = 0;
  virtual bool RewardTaken(const std::string& rewardName, std::int32_t level, std::int32_t progress) const = 0;
  // The latest begun date window of the launch, as its id and its end; "FirstStart" and
  // the minimum date when none has begun.
  virtual std::string GetEventDateId(const EventChainLaunchData& launch) const = 0;
  virtual engine::DateTime GetFinishDate(const EventChainLaunchData& launch) const = 0;
  virtual config::ConditionDataList GetConditions() const = 0;
  virtual const std::vector<EventChainLaunchData>& GetAllLaunchParams() const = 0;
  virtual std::int32_t GetRequiredPlayerLevel() const = 0;
  virtual const EventChainLaunchData* TryGetLaunchData(const std::string& eventDateId) const = 0;
};

class EventChainConfigProvider : public IEventChainConfigProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  EventChainConfigProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                           app::IDateTimeProvider& dateTimeProvider)
      : _configDatabase(configDatabase), _timeParser(timeParser), _dateTimeProvider(dateTimeProvider) {}

  // Reads the record; without one the present state stays. A launch whose chain or reward
  // table is missing, or whose chain names no level, is logged naming the field.
  void Initialize() override;

  std::vector<std::string> AllChains() const override;
  std::int32_t MetaWindowCooldown() const override { return _metaWindowCooldown; }
  std::int32_t MaxHealth() const override { return _maxHealth; }
  std::int32_t TimeConverter() const override { return _timeConverter; }
  std::int32_t MetaWindowExpire() const override { return _metaWindowExpire; }
  std::string GetLevelName(const std::string& eventDateId, std::int32_t levelIndex) const override;
  const EventChainRewardData* GetAllLevelRewards(const std::string& rewardName) const override;
  std::int32_t GetLevelCount(const std::string& eventDateId) const override;
  bool HasReward(const std::string& rewardName, std::int32_t progress) const override;
  const std::vector<economy::CurrencyItemData>* GetRewards(const std::string& rewardName,
                                                           std::int32_t progress) const override;
  const std::string* GetBoxDataId(const std::string& rewardName, std::int32_t progress) const override;
  bool RewardTaken(const std::string& rewardName, std::int32_t level, std::int32_t progress) const override;
  std::string GetEventDateId(const EventChainLaunchData& launch) const override;
  engine::DateTime GetFinishDate(const EventChainLaunchData& launch) const override;
  config::ConditionDataList GetConditions() const override { return _data.ConditionDatas(); }
  const std::vector<EventChainLaunchData>& GetAllLaunchParams() const override { return _data.LaunchParams(); }
  std::int32_t GetRequiredPlayerLevel() const override;
  const EventChainLaunchData* TryGetLaunchData(const std::string& eventDateId) const override;

 private:
  const EventChainLevelChainData* ChainOf(const std::string& eventDateId) const;
  const EventChainLevelRewardData* LineOf(const std::string& rewardName, std::int32_t progress) const;
  // The walk of the date windows: the id and the end of the latest begun window.
  void Window(const EventChainLaunchData& launch, std::string& id, engine::DateTime& finish) const;

  config::IConfigDatabase& _configDatabase;
  app::ITimeParser& _timeParser;
  app::IDateTimeProvider& _dateTimeProvider;
  std::int32_t _metaWindowCooldown = 0;
  std::int32_t _metaWindowExpire = 0;
  std::int32_t _maxHealth = 0;
  std::int32_t _timeConverter = 0;
  std::map<std::string, EventChainLevelChainData> _levelChains;
  std::map<std::string, EventChainRewardData> _rewards;
  std::map<std::string, EventChainLaunchData> _launchData;
  EventChainConfigData _data;
};

// The chain's level naming: the saved run's chain, its current level (with its variant)
// and number.
class IEventChainLevelNameProvider : public board::ILevelNameProvider {};

class EventChainLevelNameProvider : public IEventChainLevelNameProvider {
 public:
  EventChainLevelNameProvider(IEventChainStorage& storage, IEventChainConfigProvider& config,
                              board::ILevelABXController& abx)
      : _storage(storage), _config(config), _abx(abx) {}

  storage::ECoreType CoreType() const override { return storage::ECoreType::Chain; }
  std::string GetName() const override;
  std::int32_t GetLevelNumber() override;
  // Asks for a fresh variant the first time after a win, and records the progress asked.
  std::string GetLevelName() override;

 private:
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  board::ILevelABXController& _abx;
};

}  // namespace events
