#pragma once
// Granting the rewards of the track's steps. A grant and the step's move to Completed
// are one change of the saved state: the reward window's pending record (the reward
// memory keeps every reward shown until the window credits it) and the step state are
// written together, so a kill at any moment leaves the reward either still claimable
// or claimed and on its way to the player, never both and never neither.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "ui/windows/window_switch.h"

namespace economy {
class ICurrencyBehaviourModelProvider;
class IRewardsController;
}  // namespace economy
namespace storage {
class IStorageTransactions;
}

namespace events {

class IBattlePassRewardController {
 public:
  virtual ~IBattlePassRewardController() = default;
  // A claim of several rewards has been shown to its end.
  engine::Event<> OnDone;
  // One reward has been granted (inside the grant's change).
  engine::Event<std::int32_t, EBattlePassRewardConfigType> OnRewardTaken;
  virtual void ObtainReward(const std::string& rewardId) = 0;
  virtual void ObtainRewards(const std::vector<std::string>& rewardIdList) = 0;
  // Every Ready reward of the running season this controller handles.
  virtual void ObtainAllRewards() = 0;
};

class IBattlePassCurrencyRewardController : public virtual IBattlePassRewardController {};
class IBattlePassContentRewardController : public virtual IBattlePassRewardController {};

// Hands a list of items to the universal reward window and tells when it closed.
class IBattlePassRewardViewController {
 public:
  virtual ~IBattlePassRewardViewController() = default;
  engine::Event<> OnRewardsShown;
  virtual void ShowRewards(const std::vector<economy::CurrencyItemData>& itemData, bool isChest) = 0;
};

class BattlePassRewardViewController : public IBattlePassRewardViewController,
                                       public ui::IAfterWindowSwitchListener,
                                       public engine::IDisposable {
 public:
  explicit BattlePassRewardViewController(economy::IRewardsController& rewardsController)
      : _rewardsController(rewardsController) {}
  void ShowRewards(const std::vector<economy::CurrencyItemData>& itemData, bool isChest) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { OnRewardsShown.Clear(); }

 private:
  economy::IRewardsController& _rewardsController;
  bool _isShowed = false;
};

// Grants rewards through the universal reward window: single-item rewards up to seven
// to a window, each chest in a window of its own.
class BattlePassCurrencyRewardController : public IBattlePassCurrencyRewardController, public engine::IDisposable {
 public:
  BattlePassCurrencyRewardController(IBattlePassStorage& storage, IBattlePassRewardConfigProvider& rewardConfig,
                                     IBattlePassRewardViewController& rewardViewController,
                                     app::IFiberManager& fiberManager, storage::IStorageTransactions& transactions);

  void ObtainReward(const std::string& rewardId) override;
  void ObtainRewards(const std::vector<std::string>& rewardIdList) override;
  void ObtainAllRewards() override;
  void Dispose() override;

  // The ids of the Ready rewards but those of designs and pets only, free track first,
  // each in step order.
  std::vector<std::string> GetCompletedRewards();

 private:
  using Rewards = std::vector<const BattlePassRewardData*>;
  Rewards Find(const std::vector<std::string>& ids) const;  // the claimable ones
  // One window: the items of `rewards` shown and every one of them marked taken, in one change.
  void Grant(const Rewards& rewards, bool isChest);
  engine::Routine ObtainBundleReward(Rewards rewards);

  IBattlePassStorage& _battlePassStorage;
  IBattlePassRewardConfigProvider& _rewardConfigProvider;
  IBattlePassRewardViewController& _rewardViewController;
  app::IFiberManager& _fiberManager;
  storage::IStorageTransactions& _transactions;
  bool _isRewardObtainProcess = false;
  engine::Subscription _shown;
};

// Grants the rewards that hold decor and pets straight through the behaviours of those
// currencies, which play each item's buy cutscene. The item is owned from the start of
// its grant and the step is taken once its cutscene has ended: a kill in between leaves
// the item owned and the step claimable, and claiming it again replays the cutscene
// without a second copy.
class BattlePassContentRewardController : public IBattlePassContentRewardController, public engine::IDisposable {
 public:
  BattlePassContentRewardController(app::IFiberManager& fiberManager, IBattlePassStorage& storage,
                                    IBattlePassRewardConfigProvider& rewardConfig,
                                    economy::ICurrencyBehaviourModelProvider& currencyBehaviourProvider,
                                    storage::IStorageTransactions& transactions);

  void ObtainReward(const std::string& rewardId) override;
  void ObtainRewards(const std::vector<std::string>& rewardIdList) override;
  void ObtainAllRewards() override;
  void Dispose() override;

  static bool IsAllowedTypes(const economy::CurrencyItemData& item);
  // Whether every item of the reward is a design or a pet: only those are this claim's.
  // A reward that mixes in currencies goes to the reward window whole, which pays them
  // all; taken here, its currencies would be lost with the step marked claimed.
  static bool IsContentOnly(const BattlePassRewardData& reward);
  // The Ready rewards holding decor or pets that no claim has taken up, free track first,
  // each in step order.
  std::vector<const BattlePassRewardData*> GetReadyRewards() const;
  bool IsClaiming() const { return !_claiming.empty(); }

 private:
  using Rewards = std::vector<const BattlePassRewardData*>;
  Rewards Find(const std::vector<std::string>& ids) const;
  // Every reward of `rewards` taken, in one change.
  void Take(const Rewards& rewards);
  engine::Routine ObtainRewardListProcess(Rewards rewards, bool raiseDone);

  app::IFiberManager& _fiberManager;
  IBattlePassStorage& _battlePassStorage;
  IBattlePassRewardConfigProvider& _rewardConfigProvider;
  economy::ICurrencyBehaviourModelProvider& _currencyBehaviourProvider;
  storage::IStorageTransactions& _transactions;
  // Rewards whose grant runs: a second claim of one (a tap while the main window's claim
  // plays) would give it twice over.
  std::set<const BattlePassRewardData*> _claiming;
  engine::LifetimeToken _alive;
};

// The claim of everything left when a season ends: the currency rewards, the final
// reward, then the designs and pets still ready, each phase to its end before the next.
class IBattlePassCompleteRewardController {
 public:
  virtual ~IBattlePassCompleteRewardController() = default;
  engine::Event<> OnComplete;
  virtual void CheckBaseNonTakenRewards(bool silent) = 0;
  virtual void CheckAllNonTakenRewards(bool silent) = 0;
};

class BattlePassCompleteRewardController : public IBattlePassCompleteRewardController, public engine::IDisposable {
 public:
  BattlePassCompleteRewardController(IBattlePassStorage& storage, IBattlePassCurrencyRewardController& currency,
                                     IBattlePassContentRewardController& content,
                                     IBattlePassRewardConfigProvider& rewardConfig, app::IFiberManager& fiberManager)
      : _battlePassStorage(storage),
        _currencyRewardController(currency),
        _contentRewardController(content),
        _rewardConfigProvider(rewardConfig),
        _fiberManager(fiberManager) {}

  void CheckBaseNonTakenRewards(bool silent) override;
  void CheckAllNonTakenRewards(bool silent) override;
  void Dispose() override;

 private:
  void SubscribeDone();
  engine::Routine CheckRewardsProcess(bool withFinal, bool silent);
  bool TryTakeFinalReward();

  IBattlePassStorage& _battlePassStorage;
  IBattlePassCurrencyRewardController& _currencyRewardController;
  IBattlePassContentRewardController& _contentRewardController;
  IBattlePassRewardConfigProvider& _rewardConfigProvider;
  app::IFiberManager& _fiberManager;
  bool _rewardObtainProceed = false;
  engine::Subscription _currencyDone;
  engine::Subscription _contentDone;
};

}  // namespace events
