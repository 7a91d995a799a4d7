#pragma once
// One-time gifts defined by remote configuration with rule lines: the first time the
// home scene's launch queue finds a gift whose rules all hold and that the player has
// not had yet, it marks the gift given and shows it in the universal reward window,
// which credits it. At most one gift per run of the queue.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/initialization.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/rewards.h"
#include "engine/core/lifetime.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "ui/windows/ui_controller.h"

namespace economy {

// One configured gift (configuration TriggeredRewards, a JSON list of these).
struct TriggeredRewardData {
  std::string Id;
  EVisualDataTypeId VisualDataTypeId = EVisualDataTypeId::Trigger;
  std::string BoxDataId;  // part of the record; not read
  config::ConditionDataList ConditionDatas;
  std::vector<CurrencyItemData> Items;
};

// The configuration record: the list in the order the gifts are tried. A gift that does
// not read fails the text; item lines of an unknown currency or with a negative amount
// are logged and dropped.
struct TriggeredRewardConfig {
  std::vector<TriggeredRewardData> Rewards;
};
engine::Result<void> ReadConfig(const std::string& text, TriggeredRewardConfig& out);

class ITriggeredRewardInfo {
 public:
  virtual ~ITriggeredRewardInfo() = default;
  virtual const RewardInfoPtr& Reward() const = 0;
  virtual const config::ConditionDataList& ConditionDatas() const = 0;
};

class TriggeredRewardInfo : public ITriggeredRewardInfo {
 public:
  TriggeredRewardInfo(RewardInfoPtr reward, config::ConditionDataList conditionDatas)
      : _reward(std::move(reward)), _conditionDatas(std::move(conditionDatas)) {}
  const RewardInfoPtr& Reward() const override { return _reward; }
  const config::ConditionDataList& ConditionDatas() const override { return _conditionDatas; }

 private:
  RewardInfoPtr _reward;
  config::ConditionDataList _conditionDatas;
};

class ITriggeredRewardProvider {
 public:
  virtual ~ITriggeredRewardProvider() = default;
  // The ids in the order of first appearance in the configuration.
  virtual const std::vector<std::string>& AllRewards() const = 0;
  // nullptr for an unknown id.
  virtual const ITriggeredRewardInfo* GetRewardInfo(const std::string& rewardId) const = 0;
};

class TriggeredRewardProvider : public ITriggeredRewardProvider, public app::IDataInitializable {
 public:
  explicit TriggeredRewardProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  // Builds the gifts from the configuration; a later record of an id replaces the
  // earlier one's gift and keeps its place.
  void Initialize() override;
  const std::vector<std::string>& AllRewards() const override { return _order; }
  const ITriggeredRewardInfo* GetRewardInfo(const std::string& rewardId) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  std::vector<std::string> _order;
  std::unordered_map<std::string, std::unique_ptr<TriggeredRewardInfo>> _rewards;
};

// Key "TriggeredRewardStateStorageData". JSON: {"GivenRewards": ["A", "B"]}.
struct TriggeredRewardStateStorageData {
  std::vector<std::string> GivenRewards;
  TriggeredRewardStateStorageData Clone() const { return *this; }
  bool operator==(const TriggeredRewardStateStorageData&) const = default;
};
bool ReadRecord(const std::string& text, TriggeredRewardStateStorageData& out);
std::string WriteRecord(const TriggeredRewardStateStorageData& record);

class ITriggeredRewardStateStorage {
 public:
  virtual ~ITriggeredRewardStateStorage() = default;
  virtual bool CheckRewardGiven(const std::string& rewardId) const = 0;
  // Appends the id and saves at once.
  virtual void RecordRewardGiven(const std::string& rewardId) = 0;
};

class TriggeredRewardStateStorage : public storage::DataStorage<TriggeredRewardStateStorageData>,
                                    public ITriggeredRewardStateStorage {
 public:
  static constexpr const char* StorageKey = "TriggeredRewardStateStorageData";
  TriggeredRewardStateStorage() : DataStorage(StorageKey) {}

  bool CheckRewardGiven(const std::string& rewardId) const override;
  void RecordRewardGiven(const std::string& rewardId) override;
};

// The launch step TriggerRewards.
class TriggeredRewardLauncher : public app::IEventLauncher,
                                public ui::IAfterWindowSwitchListener,
                                public engine::IDisposable {
 public:
  TriggeredRewardLauncher(ITriggeredRewardProvider& provider, ITriggeredRewardStateStorage& stateStorage,
                          config::IConditionsChecker& conditionsChecker, IRewardsController& rewardsController,
                          app::IFiberManager& fiberManager, storage::IStorageTransactions& transactions)
      : _provider(provider),
        _stateStorage(stateStorage),
        _conditionsChecker(conditionsChecker),
        _rewardsController(rewardsController),
        _fiberManager(fiberManager),
        _transactions(transactions) {}

  app::ELauncherType LauncherType() const override;
  // Shows the first gift not given yet whose rules hold, recording it as given in the
  // same change that the reward memory saves it in (the show announces it); OnDone at
  // once when there is none.
  void Launch() override;
  // Leaving the reward window that the launch opened: OnDone on the next frame.
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  const ITriggeredRewardInfo* FindReward(bool record);

  ITriggeredRewardProvider& _provider;
  ITriggeredRewardStateStorage& _stateStorage;
  config::IConditionsChecker& _conditionsChecker;
  IRewardsController& _rewardsController;
  app::IFiberManager& _fiberManager;
  storage::IStorageTransactions& _transactions;
  bool _isLaunchOpen = false;
  engine::LifetimeToken _alive;
};

}  // namespace economy
