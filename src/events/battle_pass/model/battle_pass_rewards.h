#pragma once
// Granting the rewards of the track's steps. A grant and the step's move to Completed
// are one change of the saved state: the reward window's pending record (the reward
// memory keeps every reward shown until the window credits it) and the step state are
// written together, so a kill at any moment leaves the reward either still claimable
// or claimed and on its way to the player, never both and never neither.

#include <cstdint>
#include <functional>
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
  bool _underCutscene = false;  // the reward's own cutscene window stands over the reward window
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

  // The ids of the Ready rewards, free track first, each in step order.
  std::vector<std::string> GetCompletedRewards();

 private:
  using Rewards = std::vector<const BattlePassRewardData*>;
  Rewards Find(const std::vector<std::string>& ids) const;  // the claimable ones
  // One window: the items of `rewards` shown and every one of them marked taken, in one change.
  void Grant(const Rewards& rewards, bool isChest);
  // The reward window of this controller has closed.
  void OnRewardsObtained() { _isRewardObtainProcess = false; }
  engine::Routine ObtainSingleReward(const BattlePassRewardData* reward);
  engine::Routine ObtainBundleReward(Rewards rewards);
  // The rewards that are no chests, up to seven to a window.
  engine::Routine ObtainSingleRewards(const Rewards& rewards);
  // Each chest in a window of its own.
  engine::Routine ObtainChestRewards(const Rewards& rewards);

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
// its grant; the reward is reported taken once, after its last item, in one change with
// the currencies it also holds: a kill before leaves the designs and pets owned and the
// step claimable, and claiming it again replays their cutscenes without a second copy
// and pays the currencies once.
class BattlePassContentRewardController : public IBattlePassContentRewardController, public engine::IDisposable {
 public:
  BattlePassContentRewardController(app::IFiberManager& fiberManager, IBattlePassStorage& storage,
                                    IBattlePassRewardConfigProvider& rewardConfig,
                                    economy::ICurrencyBehaviourModelProvider& currencyBehaviourProvider,
                                    storage::IStorageTransactions& transactions,
                                    std::function<void()> leaveDesignCutscene);

  void ObtainReward(const std::string& rewardId) override;
  void ObtainRewards(const std::vector<std::string>& rewardIdList) override;
  void ObtainAllRewards() override;
  void Dispose() override;

  static bool IsAllowedTypes(const economy::CurrencyItemData& item);
  // The Ready rewards holding a design or a pet that no claim has taken up, free track
  // first, each in step order.
  std::vector<const BattlePassRewardData*> GetReadyRewards() const;
  bool IsClaiming() const { return !_claiming.empty(); }

 private:
  using Rewards = std::vector<const BattlePassRewardData*>;
  Rewards Find(const std::vector<std::string>& ids) const;
  // Every reward of `rewards` still claimable taken, with its items that are neither
  // designs nor pets, in one change.
  void Take(const Rewards& rewards);
  // The designs and pets of every reward grouped by currency, the currencies in order of
  // appearance; the other items are paid with the steps.
  using CurrencyGroups = std::vector<std::pair<economy::ECurrencyType, std::vector<economy::CurrencyItemData>>>;
  static CurrencyGroups GetCurrencyItemsFromRewards(const Rewards& rewards);
  // A tapped reward: its designs and pets one by one, each cutscene after the one before.
  engine::Routine ObtainRewardProcess(const BattlePassRewardData* reward);
  // Several rewards: all their designs in one go, their pets one by one.
  engine::Routine ObtainRewardListProcess(Rewards rewards);
  engine::Routine CheckContentRewardsProcess(Rewards rewards);

  app::IFiberManager& _fiberManager;
  IBattlePassStorage& _battlePassStorage;
  IBattlePassRewardConfigProvider& _rewardConfigProvider;
  economy::ICurrencyBehaviourModelProvider& _currencyBehaviourProvider;
  storage::IStorageTransactions& _transactions;
  // A design's cutscene keeps its window open for a next piece: called after the last one.
  std::function<void()> _leaveDesignCutscene;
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
  // A reward controller has finished the phase it was asked for.
  void OnRewardsObtained() { _rewardObtainProceed = false; }
  engine::Routine CheckAllRewardsProcess(bool silent);
  engine::Routine CheckBaseRewardsProcess(bool silent);
  engine::Routine ObtainPhase(IBattlePassRewardController& controller);
  void Finish(bool silent);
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
