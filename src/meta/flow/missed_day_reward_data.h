#pragma once
// What the missed-day reward reads: the time since the previous start of the home scene
// with the day streak it keeps, and the "MissDayReward" record (the reward entries of
// each payer cohort and the rules that must hold).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/rewards.h"
#include "engine/core/date_time.h"
#include "storage/cohort_storage.h"

namespace app {
class IDateTimeProvider;
}
namespace storage {
class IGameInfoStorage;
class IStorageTransactions;
}  // namespace storage

namespace meta {

class IGameInfoController {
 public:
  virtual ~IGameInfoController() = default;
  // Measured at this start of the home scene.
  virtual engine::TimeSpan GetTimeSinceLastLaunch() const = 0;
};

// At each start of the home scene, first of the ordered phase: the time since the
// previous start, and the day streak, which an absence of more than 25 hours resets
// (one change: a streak is never counted from a start that was not recorded).
class GameInfoController : public IGameInfoController, public app::IOrderedInitializable {
 public:
  static constexpr int MAX_HOURS_TRESHOLD = 25;

  GameInfoController(storage::IGameInfoStorage& gameInfoStorage, app::IDateTimeProvider& dateTimeProvider,
                     storage::IStorageTransactions& transactions)
      : _gameInfoStorage(gameInfoStorage), _dateTimeProvider(dateTimeProvider), _transactions(transactions) {}

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::GameInfo; }
  // A clock set back before the previous start counts as no time away.
  void Initialize() override;
  engine::TimeSpan GetTimeSinceLastLaunch() const override;

 private:
  storage::IGameInfoStorage& _gameInfoStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
};

// One reward entry: from how many whole days away it applies, its cutscene and items.
struct MissDayRewardItemData {
  std::int32_t MissDayCount = 0;
  std::string CutsceneKey;
  std::string BoxDataId;
  economy::EVisualDataTypeId VisualDataTypeId = economy::EVisualDataTypeId::MissDay;
  std::string NotificationText;
  std::vector<economy::CurrencyItemData> Items;
};

// The record of EConfigType::MissDayReward. "_missDayRewardItems" is an object from
// cohort (its member name, "Paying", or its number, "2") to the cohort's entries in
// ascending order of MissDayCount; a key that names no cohort fails the record. Item
// lines of an unknown currency or a negative amount are logged and dropped.
struct MissDayRewardData {
  std::map<storage::ECohort, std::vector<MissDayRewardItemData>> _missDayRewardItems;
  std::optional<config::ConditionDataList> _conditionDatas;
};

engine::Result<void> ReadConfig(const std::string& text, MissDayRewardData& out);

class IMissDayRewardsDataProvider {
 public:
  virtual ~IMissDayRewardsDataProvider() = default;
  // Nullptr when configuration has no readable record.
  virtual const MissDayRewardData* MissDayRewardDatas() const = 0;
  // The cohort's entries; nullptr when the record has none for it.
  virtual const std::vector<MissDayRewardItemData>* GetRewardItemData(storage::ECohort cohort) const = 0;
};

// The home scene reads the record once per start, in its data phase; the project's
// reader, for the notifications of every scene, once configuration is ready.
class MissDayRewardsDataProvider : public IMissDayRewardsDataProvider,
                                   public app::IDataInitializable,
                                   public config::IAfterConfigDatabaseInitializable {
 public:
  explicit MissDayRewardsDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  void Initialize() override;
  const MissDayRewardData* MissDayRewardDatas() const override;
  const std::vector<MissDayRewardItemData>* GetRewardItemData(storage::ECohort cohort) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  std::optional<MissDayRewardData> _data;
};

}  // namespace meta
