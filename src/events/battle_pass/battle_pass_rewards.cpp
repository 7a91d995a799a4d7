/*
 * Pays out battle pass rewards and paces the windows that show them. A claim is filtered down to
 * the steps that may pay, then granted window by window in a fiber, which sleeps on a flag until
 * the view controller reports that the reward window was left. The end of a claim is announced
 * through OnDone, and the season-end controller waits on that with a flag of its own before it
 * tries the final reward. Both flags must be raised before the call whose answer lowers them, or
 * the fiber waits forever.
 */
#include "events/battle_pass/battle_pass_rewards.h"

#include <memory>
#include <utility>

#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "storage/change_scope.h"

namespace events {

// An empty list shows no window, so OnRewardsShown will not follow. A caller that waits for that
// event has to rule the case out first, as Grant does.
void BattlePassRewardViewController::ShowRewards(const std::vector<economy::CurrencyItemData>& itemData, bool isChest) {
  if (itemData.empty()) return;
  auto reward = std::make_shared<economy::RewardInfo>(
      std::string("BattlePass"),
      isChest ? economy::EVisualDataTypeId::BattlePassChest : economy::EVisualDataTypeId::BattlePassCurrency, itemData);
  _isShowed = true;
  _rewardsController.ShowRewardEnqueue(std::move(reward));
}

// Reacts only when the window just left is the reward window and a reward was queued from here, so
// other uses of that window raise nothing. The mark is cleared before the event: a handler that
// queues the next reward sets it again, and clearing it afterwards would lose that.
void BattlePassRewardViewController::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::RewardUniversal || !_isShowed) return;
  _isShowed = false;
  OnRewardsShown.Raise();
}

// ---- currency rewards ----

BattlePassCurrencyRewardController::BattlePassCurrencyRewardController(
    IBattlePassStorage& storage, IBattlePassRewardConfigProvider& rewardConfig,
    IBattlePassRewardViewController& rewardViewController, app::IFiberManager& fiberManager,
    storage::IStorageTransactions& transactions)
    : _battlePassStorage(storage),
      _rewardConfigProvider(rewardConfig),
      _rewardViewController(rewardViewController),
      _fiberManager(fiberManager),
      _transactions(transactions) {
  // This is what wakes the fibers below: each waits on the flag after a grant.
  _shown = _rewardViewController.OnRewardsShown.Subscribe([this] { _isRewardObtainProcess = false; });
}

// Keeps the order of the ids and silently drops those that are unknown or not claimable. The
// pointers belong to the config table, which must outlive the fiber that works through them.
BattlePassCurrencyRewardController::Rewards BattlePassCurrencyRewardController::Find(
    const std::vector<std::string>& ids) const {
  Rewards found;
  const auto* table = _rewardConfigProvider.GetRewardsData(_battlePassStorage.SeasonId());
  if (!table) return found;
  for (const auto& id : ids) {
    const auto it = table->find(id);
    if (it == table->end()) continue;
    // Only a step that waits for its claim pays: a repeated request, or one for a step
    // not reached, grants nothing.
    const auto* steps = _battlePassStorage.GetStepData(it->second->RewardType);
    // The empty iterator is a placeholder for a track without data. It is not compared, since the
    // condition below tests steps first.
    const auto step = steps ? steps->find(it->second->Step) : BattlePassStepTable::const_iterator{};
    // The final track pays from Opened, the other tracks from Ready. A free step that is Opened is
    // therefore skipped, while a final step in the same state is paid.
    const auto claimable = it->second->RewardType == EBattlePassRewardConfigType::Final ? EBattlePassStepState::Opened
                                                                                        : EBattlePassStepState::Ready;
    if (!steps || step == steps->end() || step->second.State != claimable) continue;
    found.push_back(it->second.get());
  }
  return found;
}

// Lists the free track first, then the premium one. The final track is left out because
// TryTakeFinalReward claims it separately. A step without a reward in the season's config is
// passed over.
std::vector<std::string> BattlePassCurrencyRewardController::GetCompletedRewards() {
  std::vector<std::string> ids;
  for (auto track : {EBattlePassRewardConfigType::Free, EBattlePassRewardConfigType::Premium}) {
    const auto* steps = _battlePassStorage.GetStepData(track);
    const auto* rewards = _rewardConfigProvider.GetRewardsStepData(_battlePassStorage.SeasonId(), track);
    if (!steps || !rewards) continue;
    for (const auto& [number, step] : *steps)
      if (step.State == EBattlePassStepState::Ready && rewards->contains(number))
        ids.push_back(rewards->at(number)->RewardId);
  }
  return ids;
}

void BattlePassCurrencyRewardController::Grant(const Rewards& rewards, bool isChest) {
  std::vector<economy::CurrencyItemData> items;
  for (const auto* reward : rewards) items.insert(items.end(), reward->Data.begin(), reward->Data.end());
  // Leaves before the flag is raised: without a window nothing would lower it again, and the
  // waiting fiber would hang.
  if (items.empty()) return;
  _isRewardObtainProcess = true;
  // Stays open to the end of the method, so what the OnRewardTaken handlers store belongs to the
  // same change as the queued window.
  const storage::ChangeScope change = _transactions.Begin();
  _rewardViewController.ShowRewards(items, isChest);
  for (const auto* reward : rewards) OnRewardTaken.Raise(reward->Step, reward->RewardType);
}

// A reward that is not claimable or holds no items ends here without OnDone, so a caller waiting
// for OnDone must check that beforehand.
void BattlePassCurrencyRewardController::ObtainReward(const std::string& rewardId) {
  const Rewards found = Find({rewardId});
  if (found.empty() || found.front()->Data.empty()) return;
  const auto* reward = found.front();
  // The lambda captures nothing and takes its data as parameters, because a coroutine copies its
  // parameters into its frame, while captures would die with the temporary lambda.
  _fiberManager.StartFiber(
      [](BattlePassCurrencyRewardController& self, const BattlePassRewardData* one) -> engine::Routine {
        self.Grant({one}, one->IsChest);
        co_await engine::WaitWhile{[&self] { return self._isRewardObtainProcess; }};
        self.OnDone.Raise();
      }(*this, reward));
}

// Filters before the fiber starts. If nothing remains, the fiber grants nothing and still raises
// OnDone.
void BattlePassCurrencyRewardController::ObtainRewards(const std::vector<std::string>& rewardIdList) {
  _fiberManager.StartFiber(ObtainBundleReward(Find(rewardIdList)));
}

engine::Routine BattlePassCurrencyRewardController::ObtainBundleReward(Rewards rewards) {
  // Single-item rewards share windows of up to seven items.
  std::vector<Rewards> batches;
  // Ten single-item rewards give windows of seven and three: the eighth finds seven waiting, 1 + 7
  // reaches 8, and the full batch is closed first.
  Rewards batch;
  for (const auto* reward : rewards) {
    if (reward->IsChest) continue;
    if (reward->Data.size() + batch.size() >= 8) {
      batches.push_back(std::move(batch));
      // A moved-from vector has no guaranteed content, so it is emptied explicitly before reuse.
      batch.clear();
    }
    batch.push_back(reward);
  }
  if (!batch.empty()) batches.push_back(std::move(batch));
  for (const auto& one : batches) {
    Grant(one, false);
    co_await engine::WaitWhile{[this] { return _isRewardObtainProcess; }};
  }
  // Chests come after the shared windows, one window each.
  for (const auto* reward : rewards) {
    if (!reward->IsChest) continue;
    Grant({reward}, true);
    co_await engine::WaitWhile{[this] { return _isRewardObtainProcess; }};
  }
  OnDone.Raise();
}

// With nothing to claim, OnDone is raised inside this call, so listeners must be subscribed before
// it.
void BattlePassCurrencyRewardController::ObtainAllRewards() {
  const auto ids = GetCompletedRewards();
  if (ids.empty()) {
    OnDone.Raise();
    return;
  }
  ObtainRewards(ids);
}

void BattlePassCurrencyRewardController::Dispose() {
  _shown.Reset();
  OnDone.Clear();
  OnRewardTaken.Clear();
}

// ---- season-end claim ----

void BattlePassCompleteRewardController::CheckAllNonTakenRewards(bool silent) {
  // Subscribed before the fiber starts, since OnDone can arrive within the first call the fiber
  // makes.
  _currencyDone = _currencyRewardController.OnDone.Subscribe([this] { _rewardObtainProceed = false; });
  _fiberManager.StartFiber(CheckRewardsProcess(true, silent));
}

void BattlePassCompleteRewardController::CheckBaseNonTakenRewards(bool silent) {
  _currencyDone = _currencyRewardController.OnDone.Subscribe([this] { _rewardObtainProceed = false; });
  _fiberManager.StartFiber(CheckRewardsProcess(false, silent));
}

// Starts at most one final reward and returns true only if OnDone will follow, which tells the
// caller whether to wait.
bool BattlePassCompleteRewardController::TryTakeFinalReward() {
  if (!_battlePassStorage.IsPremiumActive()) return false;
  const auto* rewards =
      _rewardConfigProvider.GetRewardsStepData(_battlePassStorage.SeasonId(), EBattlePassRewardConfigType::Final);
  const auto* steps = _battlePassStorage.GetStepData(EBattlePassRewardConfigType::Final);
  if (!rewards || !steps) return false;
  for (const auto& [number, step] : *steps) {
    if (step.State != EBattlePassStepState::Opened) continue;
    const auto it = rewards->find(number);
    if (it == rewards->end() || it->second->Data.empty()) continue;  // nothing to show: no wait
    _rewardObtainProceed = true;
    _currencyRewardController.ObtainReward(it->second->RewardId);
    return true;
  }
  return false;
}

engine::Routine BattlePassCompleteRewardController::CheckRewardsProcess(bool withFinal, bool silent) {
  _rewardObtainProceed = true;
  _currencyRewardController.ObtainAllRewards();
  co_await engine::WaitWhile{[this] { return _rewardObtainProceed; }};
  if (withFinal && TryTakeFinalReward()) co_await engine::WaitWhile{[this] { return _rewardObtainProceed; }};
  // Dropped before OnComplete, so a handler that starts another check keeps its new subscription.
  _currencyDone.Reset();
  if (!silent) OnComplete.Raise();
}

void BattlePassCompleteRewardController::Dispose() {
  _currencyDone.Reset();
  OnComplete.Clear();
}

}  // namespace events
