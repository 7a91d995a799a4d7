#pragma once
// What designers configure of the battle pass: the seasons with their date windows,
// the points of each step and of each won level, the premium pass, the tutorials, and
// each season's reward tables. Read once; every other part asks these providers.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "events/common/tutorial_steps_record.h"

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

enum class EDifficultType : std::int32_t {
  Normal = 0,
  Hard = 1,
  Expert = 2,
};

// ---- season record (EConfigType::BattlePass) ----

struct BattlePassSeasonConfigData {
  std::string seasonId;
  config::ConditionDataGroups _conditionDatas;

  const std::string& SeasonId() const { return seasonId; }
  const config::ConditionDataGroups& Conditions() const { return _conditionDatas; }
};

struct BattlePassAttemptConfigData {
  std::int32_t Difficult = 0;  // EDifficultType
  std::vector<std::int32_t> AttemptScoreValues;
};

struct BattlePassConfigData {
  std::vector<std::string> _seasonIdList;
  std::vector<BattlePassSeasonConfigData> _seasonDatas;
  std::vector<BattlePassAttemptConfigData> _attemptScoreDatas;
  std::vector<std::int32_t> _stepDatas;
  std::int32_t _eventTimeH = 0;
  std::int32_t _triggerDate = 0;
  std::int32_t _eventRestartTimeD = 0;
  std::int32_t _maxAttemptForReward = 0;
  std::int32_t _pushNotificationMinTimeD = 0;
  std::string _defaultSeasonId;
};

engine::Result<void> ReadConfig(const std::string& text, BattlePassConfigData& out);

// A season's date window, wall-clock values compared with the game time.
struct BattlePassSeasonData {
  std::string SeasonId;
  engine::DateTime StartDate;
  engine::DateTime FinishDate;
};

class IBattlePassConfigProvider {
 public:
  virtual ~IBattlePassConfigProvider() = default;
  virtual const std::vector<BattlePassSeasonConfigData>& GetSeasonsConfigData() const = 0;
  // Windows in the order each id was first entered.
  virtual const std::vector<BattlePassSeasonData>& GetSeasonsData() const = 0;
  virtual const BattlePassSeasonData* GetSeasonData(const std::string& seasonId) const = 0;
  // Step i needs entry i points.
  virtual const std::vector<std::int32_t>& GetStepPointsData() const = 0;
  virtual const std::vector<std::string>& GetSeasonIds() const = 0;
  virtual bool IsSeasonValid(const std::string& seasonId) const = 0;
  virtual const std::string& DefaultSeasonId() const = 0;
  virtual std::int32_t MinBattlePassTimeH() const = 0;
  virtual std::int32_t EventTimeH() const = 0;
  virtual std::int32_t MaxRewardAttempt() const = 0;
  virtual std::int32_t MinTimeForPushD() const = 0;
  virtual std::int32_t TriggerDate() const = 0;
  // The first window whose start lies after now.
  virtual std::optional<std::string> GetNextSeasonId() const = 0;
  // Points for a won level at a zero-based attempt; 0 without a list.
  virtual std::int32_t GetScoreByAttempt(EDifficultType difficultType, std::int32_t attempt) const = 0;
  virtual bool IsNotificationsAble(const std::string& seasonId) const = 0;
};

// Builds the windows and tables from a record. A season with an empty id is logged and
// left out; a group without both dates, or whose dates do not read, gives no window. The
// step points are the record's as written, a step of 0 points included.
class BattlePassConfigTables {
 public:
  void Build(BattlePassConfigData data, const app::ITimeParser& timeParser);

  BattlePassConfigData data;
  std::vector<BattlePassSeasonData> windows;
  std::map<EDifficultType, std::vector<std::int32_t>> attemptScores;
};

class BattlePassConfigProvider : public IBattlePassConfigProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  BattlePassConfigProvider(config::IConfigDatabase& configDatabase, app::IDateTimeProvider& dateTimeProvider,
                           storage::IPlayerProgressStorage& playerProgress,
                           contracts::ICommonFetchablesController& fetchables, app::ITimeParser& timeParser)
      : _configDatabase(configDatabase),
        _dateTimeProvider(dateTimeProvider),
        _playerProgress(playerProgress),
        _fetchables(fetchables),
        _timeParser(timeParser) {}

  void Initialize() override;

  const std::vector<BattlePassSeasonConfigData>& GetSeasonsConfigData() const override {
    return _tables.data._seasonDatas;
  }
  const std::vector<BattlePassSeasonData>& GetSeasonsData() const override { return _tables.windows; }
  const BattlePassSeasonData* GetSeasonData(const std::string& seasonId) const override;
  const std::vector<std::int32_t>& GetStepPointsData() const override { return _tables.data._stepDatas; }
  const std::vector<std::string>& GetSeasonIds() const override { return _tables.data._seasonIdList; }
  bool IsSeasonValid(const std::string& seasonId) const override;
  const std::string& DefaultSeasonId() const override { return _tables.data._defaultSeasonId; }
  std::int32_t MinBattlePassTimeH() const override { return 0; }
  std::int32_t EventTimeH() const override { return _tables.data._eventTimeH; }
  std::int32_t MaxRewardAttempt() const override { return _tables.data._maxAttemptForReward; }
  std::int32_t MinTimeForPushD() const override { return _tables.data._pushNotificationMinTimeD; }
  std::int32_t TriggerDate() const override { return _tables.data._triggerDate; }
  std::optional<std::string> GetNextSeasonId() const override;
  std::int32_t GetScoreByAttempt(EDifficultType difficultType, std::int32_t attempt) const override;
  bool IsNotificationsAble(const std::string& seasonId) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IPlayerProgressStorage& _playerProgress;
  contracts::ICommonFetchablesController& _fetchables;
  app::ITimeParser& _timeParser;
  BattlePassConfigTables _tables;
};

// ---- premium record (EConfigType::BattlePassPremium) ----

struct BattlePassPremiumConfigData {
  std::string purchaseId;
  std::int32_t maxLifeAmount = 0;
  std::int32_t lifeRestoreDelay = 0;
  std::vector<economy::CurrencyItemData> currencyItems;
};

engine::Result<void> ReadConfig(const std::string& text, BattlePassPremiumConfigData& out);

struct BattlePassPremiumRewardData {
  std::string RewardPurchaseId;
  std::int32_t MaxLifeCount = 0;
  std::int32_t RestoreLifeDelay = 0;
  std::vector<economy::CurrencyItemData> CurrencyItems;
};

class IBattlePassPremiumConfigProvider {
 public:
  virtual ~IBattlePassPremiumConfigProvider() = default;
  // nullptr when no record was read.
  virtual const BattlePassPremiumRewardData* GetData() const = 0;
};

class BattlePassPremiumConfigProvider : public IBattlePassPremiumConfigProvider,
                                        public config::IAfterConfigDatabaseInitializable {
 public:
  explicit BattlePassPremiumConfigProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override;
  const BattlePassPremiumRewardData* GetData() const override { return _data ? &*_data : nullptr; }

 private:
  config::IConfigDatabase& _configDatabase;
  std::optional<BattlePassPremiumRewardData> _data;
};

// ---- tutorial record (EConfigType::BattlePassTutorial) ----

class IBattlePassTutorialConfigProvider {
 public:
  virtual ~IBattlePassTutorialConfigProvider() = default;
  // False without an entry.
  virtual bool CheckTutorialEnabled(EBattlePassTutorialType tutorialType) const = 0;
  // The hint's text key; empty without an entry.
  virtual std::string GetTutorialLocale(EBattlePassTutorialType tutorialType) const = 0;
};

class BattlePassTutorialConfigProvider : public IBattlePassTutorialConfigProvider, public app::IDataInitializable {
 public:
  explicit BattlePassTutorialConfigProvider(config::IConfigDatabase& configDatabase)
      : _configDatabase(configDatabase) {}
  // A later entry of the same tutorial wins; a name that is no tutorial is passed over.
  void Initialize() override;
  bool CheckTutorialEnabled(EBattlePassTutorialType tutorialType) const override;
  std::string GetTutorialLocale(EBattlePassTutorialType tutorialType) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  std::map<EBattlePassTutorialType, BattlePassTutorialStepData> _steps;
};

// ---- reward tables (designer data, one asset per season) ----

enum class EBattlePassRewardIconConfigType : std::int32_t {
  Undefined = 0,
  Currency = 1,
  Chest_Small = 2,
  Chest_Middle = 3,
  Chest_Large = 4,
  Pet = 5,
  Decor = 6,
};

enum class EBattlePassRewardBackgroundConfigType : std::int32_t {
  Undefined = 0,
  FreeBack = 1,
  PremiumBack = 2,
  UniqueBack = 3,
  PetBack = 4,
  DecorBack = 5,
};

enum class EBattlePassRewardTextFormatType : std::int32_t {
  Currency = 0,
  InfiniteCurrency = 1,
  UniqueContent = 2,
};

enum class EBattlePassRewardBlueprintType : std::int32_t {
  Undefined = 0,
  Free = 1,
  FreeInfinite = 2,
  Premium = 3,
  PremiumInfinite = 4,
  PremiumInitial = 5,
  Final = 6,
  PremiumContent = 7,
  FreeContent = 8,
};

// The designer's records of the reward files; the members are their keys, the getters
// what the tables are built from.
struct BattlePassRewardConfigDisplayData {
  EBattlePassRewardIconConfigType iconType = EBattlePassRewardIconConfigType::Undefined;
  EBattlePassRewardBackgroundConfigType backgroundType = EBattlePassRewardBackgroundConfigType::Undefined;
  EBattlePassRewardTextFormatType textFormatType = EBattlePassRewardTextFormatType::Currency;

  EBattlePassRewardIconConfigType Icon() const { return iconType; }
  EBattlePassRewardBackgroundConfigType Background() const { return backgroundType; }
  EBattlePassRewardTextFormatType TextFormatType() const { return textFormatType; }
};

// One step's reward as the designer set it.
class IBattlePassRewardConfigDataInfo {
 public:
  virtual ~IBattlePassRewardConfigDataInfo() = default;
  virtual std::int32_t Step() const = 0;
  virtual const std::vector<economy::CurrencyItemData>& Data() const = 0;
  virtual const BattlePassRewardConfigDisplayData& VisualData() const = 0;
  // More than one item.
  virtual bool IsChest() const = 0;
};

struct BattlePassRewardConfigDataInfo : IBattlePassRewardConfigDataInfo {
  std::int32_t stepNumber = 0;
  std::vector<economy::CurrencyItemData> data;
  BattlePassRewardConfigDisplayData visualData;

  std::int32_t Step() const override { return stepNumber; }
  const std::vector<economy::CurrencyItemData>& Data() const override { return data; }
  const BattlePassRewardConfigDisplayData& VisualData() const override { return visualData; }
  bool IsChest() const override { return data.size() > 1; }
};

struct BattlePassRewardListAsset {
  EBattlePassRewardConfigType categoryType = EBattlePassRewardConfigType::None;
  std::vector<BattlePassRewardConfigDataInfo> rewardInfoList;

  EBattlePassRewardConfigType Category() const { return categoryType; }
  const std::vector<BattlePassRewardConfigDataInfo>& StepRewardList() const { return rewardInfoList; }
};

struct BattlePassSeasonRewardAsset {
  std::string seasonId;
  std::vector<BattlePassRewardListAsset> rewardsList;

  const std::string& SeasonId() const { return seasonId; }
  const std::vector<BattlePassRewardListAsset>& RewardList() const { return rewardsList; }
  // Seasons that pay the same steps under ids of their own.
  std::vector<std::string> reusedBy;
};

// The assets of a reward file: {"_seasons": [asset, ...]}. A malformed asset is
// logged naming the file, the asset and the field, and left out; the others load.
std::vector<BattlePassSeasonRewardAsset> ReadSeasonRewardAssets(const std::string& text, const std::string& file);
std::vector<BattlePassSeasonRewardAsset> LoadSeasonRewardAssets(const std::string& path);

struct BattlePassRewardData {
  std::string RewardId;
  std::int32_t Step = 0;
  EBattlePassRewardConfigType RewardType = EBattlePassRewardConfigType::None;
  std::vector<economy::CurrencyItemData> Data;
  bool IsContent = false;
  bool IsChest = false;
};

struct BattlePassRewardVisualData {
  EBattlePassRewardBlueprintType BlueprintType = EBattlePassRewardBlueprintType::Undefined;
  EBattlePassRewardIconConfigType IconType = EBattlePassRewardIconConfigType::Undefined;
  EBattlePassRewardTextFormatType TextFormatType = EBattlePassRewardTextFormatType::Currency;
  EBattlePassRewardBackgroundConfigType BackType = EBattlePassRewardBackgroundConfigType::Undefined;
};

using BattlePassRewardTable = std::map<std::string, std::shared_ptr<const BattlePassRewardData>>;
using BattlePassStepRewardTable = std::map<std::int32_t, std::shared_ptr<const BattlePassRewardData>>;

struct BattlePassSeasonRewardData {
  BattlePassRewardTable RewardData;
  std::map<std::string, BattlePassRewardVisualData> RewardDisplayData;
  std::map<EBattlePassRewardConfigType, BattlePassStepRewardTable> IndexedRewardData;
};

// "{track}_{step}": Free_3, Final_0.
std::string BattlePassRewardId(EBattlePassRewardConfigType track, std::int32_t step);

class IBattlePassRewardDataProvider {
 public:
  virtual ~IBattlePassRewardDataProvider() = default;
  virtual const std::map<std::string, BattlePassSeasonRewardAsset>& GetData() const = 0;
  virtual const BattlePassSeasonRewardAsset* GetRewardDatabase(const std::string& seasonId) const = 0;
};

class BattlePassRewardDataProvider : public IBattlePassRewardDataProvider {
 public:
  // A second asset of one season id is logged and left out.
  explicit BattlePassRewardDataProvider(std::vector<BattlePassSeasonRewardAsset> assets);
  const std::map<std::string, BattlePassSeasonRewardAsset>& GetData() const override { return _assets; }
  const BattlePassSeasonRewardAsset* GetRewardDatabase(const std::string& seasonId) const override;

 private:
  std::map<std::string, BattlePassSeasonRewardAsset> _assets;
};

class IBattlePassRewardConfigProvider {
 public:
  virtual ~IBattlePassRewardConfigProvider() = default;
  // An empty id gives an empty table; an id without tables nullptr.
  virtual const BattlePassRewardTable* GetRewardsData(const std::string& seasonId) const = 0;
  // An empty id or one without tables gives an empty table; a season without the
  // track nullptr.
  virtual const BattlePassStepRewardTable* GetRewardsStepData(const std::string& seasonId,
                                                              EBattlePassRewardConfigType type) const = 0;
  virtual const BattlePassRewardVisualData* GetRewardsVisualData(const std::string& seasonId,
                                                                 const std::string& rewardId) const = 0;
};

class BattlePassRewardConfigProvider : public IBattlePassRewardConfigProvider {
 public:
  explicit BattlePassRewardConfigProvider(IBattlePassRewardDataProvider& dataProvider);
  const BattlePassRewardTable* GetRewardsData(const std::string& seasonId) const override;
  const BattlePassStepRewardTable* GetRewardsStepData(const std::string& seasonId,
                                                      EBattlePassRewardConfigType type) const override;
  const BattlePassRewardVisualData* GetRewardsVisualData(const std::string& seasonId,
                                                         const std::string& rewardId) const override;

 private:
  std::map<std::string, BattlePassSeasonRewardData> _seasons;
  BattlePassRewardTable _emptyRewards;
  BattlePassStepRewardTable _emptySteps;
};

}  // namespace events
