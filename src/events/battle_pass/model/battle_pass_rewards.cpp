/*
 * Pays out the season's step rewards by two routes and runs the claim of what is left at the
 * season's end. The currency controller merges rewards into reward windows and waits for each
 * window to be left; the content controller plays designs and pets one after another and reports
 * the steps taken only afterwards. Both look rewards up through the same claimable check and
 * repeat it just before paying, since a fiber may have waited in between. The season-end
 * controller runs them in turn, using their OnDone events to move on.
 */
#include "events/battle_pass/model/battle_pass_rewards.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "economy/currencies/currency_granting.h"
#include "economy/rewards/rewards.h"
#include "storage/change_scope.h"

namespace events {

void BattlePassRewardViewController::ShowRewards(const std::vector<economy::CurrencyItemData>& itemData, bool isChest) {
  // An empty list opens no window, so OnRewardsShown will not follow; a caller must not wait for
  // it.
  if (itemData.empty()) return;
  auto reward = std::make_shared<economy::RewardInfo>(
      std::string("BattlePass"),
      isChest ? economy::EVisualDataTypeId::BattlePassChest : economy::EVisualDataTypeId::BattlePassCurrency, itemData);
  // The flags are set before the reward is queued, so a window switch caused by the queueing is
  // already tracked.
  _isShowed = true;
  _underCutscene = false;
  _rewardsController.ShowRewardEnqueue(std::move(reward));
}

void BattlePassRewardViewController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  // Switches matter only while a reward of this controller is being shown; other reward windows
  // are ignored.
  if (!_isShowed) return;
  // A design or pet of the reward plays its cutscene over the reward window: the reward
  // is shown to its end once the window comes back and is left, or once the cutscene
  // window, which took the reward window with it, is left for another.
  if (oldWindow == ui::EWindowType::RewardUniversal && newWindow == ui::EWindowType::Cutscene) {
    _underCutscene = true;
    return;
  }
  if (_underCutscene && oldWindow == ui::EWindowType::Cutscene) {
    _underCutscene = false;
    // Reward window to cutscene and back keeps waiting, and leaving the reward window then ends
    // it. Cutscene to another window ends it at once.
    if (newWindow == ui::EWindowType::RewardUniversal) return;
  } else if (oldWindow != ui::EWindowType::RewardUniversal) {
    return;
  }
  // Cleared before the event, because a listener may show the next rewards from inside it, and
  // clearing afterwards would wipe the new flag.
  _isShowed = false;
  OnRewardsShown.Raise();
}

namespace {

// Only a step that waits for its claim pays (the final track's once opened): a repeated
// request, or one for a step not reached, grants nothing.
bool BattlePassStepClaimable(IBattlePassStorage& storage, const BattlePassRewardData& reward) {
  const auto* steps = storage.GetStepData(reward.RewardType);
  // The empty iterator is only a placeholder for a missing track; the return below tests steps
  // first and so never compares it.
  const auto step = steps ? steps->find(reward.Step) : BattlePassStepTable::const_iterator{};
  const auto claimable = reward.RewardType == EBattlePassRewardConfigType::Final ? EBattlePassStepState::Opened
                                                                                 : EBattlePassStepState::Ready;
  return steps && step != steps->end() && step->second.State == claimable;
}

// The claimable rewards of the running season among `ids`, in their order, each once.
std::vector<const BattlePassRewardData*> ClaimableRewards(IBattlePassStorage& storage,
                                                          IBattlePassRewardConfigProvider& rewardConfig,
                                                          const std::vector<std::string>& ids) {
  std::vector<const BattlePassRewardData*> found;
  const auto* table = rewardConfig.GetRewardsData(storage.SeasonId());
  if (!table) return found;
  for (const auto& id : ids) {
    const auto it = table->find(id);
    if (it == table->end() || !it->second || !BattlePassStepClaimable(storage, *it->second)) continue;
    // Ids a, b, a give a, b. The pointers lead into the configuration's own reward table, so they
    // hold only as long as that table does.
    if (std::find(found.begin(), found.end(), it->second.get()) == found.end()) found.push_back(it->second.get());
  }
  return found;
}

}  // namespace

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
  _shown = _rewardViewController.OnRewardsShown.Subscribe([this] { OnRewardsObtained(); });
}

BattlePassCurrencyRewardController::Rewards BattlePassCurrencyRewardController::Find(
    const std::vector<std::string>& ids) const {
  return ClaimableRewards(_battlePassStorage, _rewardConfigProvider, ids);
}

// Lists the ready steps of the free track, then of the premium one. The final track is left out,
// as its claim is made separately by TryTakeFinalReward. A ready step with no configured reward is
// skipped.
std::vector<std::string> BattlePassCurrencyRewardController::GetCompletedRewards() {
  std::vector<std::string> ids;
  for (auto track : {EBattlePassRewardConfigType::Free, EBattlePassRewardConfigType::Premium}) {
    const auto* steps = _battlePassStorage.GetStepData(track);
    const auto* rewards = _rewardConfigProvider.GetRewardsStepData(_battlePassStorage.SeasonId(), track);
    if (!steps || !rewards) continue;
    for (const auto& [number, step] : *steps) {
      if (step.State != EBattlePassStepState::Ready) continue;
      const auto it = rewards->find(number);
      if (it != rewards->end() && it->second) ids.push_back(it->second->RewardId);
    }
  }
  return ids;
}

void BattlePassCurrencyRewardController::Grant(const Rewards& rewards, bool isChest) {
  // A reward another claim took while this one waited for a window is not shown again.
  Rewards open;
  for (const auto* reward : rewards)
    if (BattlePassStepClaimable(_battlePassStorage, *reward)) open.push_back(reward);
  std::vector<economy::CurrencyItemData> items;
  for (const auto* reward : open) items.insert(items.end(), reward->Data.begin(), reward->Data.end());
  // Returning here leaves the process flag as it was, so a fiber that calls this with nothing to
  // show does not start a wait that no window would end.
  if (items.empty()) return;
  // Raised before the window is asked for, so the caller's wait holds from the start.
  _isRewardObtainProcess = true;
  // The scope lives to the end of the method, so queueing the window and reporting each step taken
  // fall within one change.
  const storage::ChangeScope change = _transactions.Begin();
  _rewardViewController.ShowRewards(items, isChest);
  for (const auto* reward : open) OnRewardTaken.Raise(reward->Step, reward->RewardType);
}

void BattlePassCurrencyRewardController::ObtainReward(const std::string& rewardId) {
  const Rewards found = Find({rewardId});
  // Nothing is started for an unknown, unclaimable or empty reward, and OnDone is not raised
  // either. A caller that waits for OnDone has to rule these cases out first.
  if (found.empty() || found.front()->Data.empty()) return;
  _fiberManager.StartFiber(ObtainSingleReward(found.front()));
}

engine::Routine BattlePassCurrencyRewardController::ObtainSingleReward(const BattlePassRewardData* reward) {
  Grant({reward}, reward->IsChest);
  co_await engine::WaitWhile{[this] { return _isRewardObtainProcess; }};
  OnDone.Raise();
}

void BattlePassCurrencyRewardController::ObtainRewards(const std::vector<std::string>& rewardIdList) {
  _fiberManager.StartFiber(ObtainBundleReward(Find(rewardIdList)));
}

// The list is taken by value because the caller's temporary is gone once the fiber is suspended.
// The two inner routines may take it by reference, since this frame stays alive while they are
// awaited. OnDone comes once, after the single rewards and the chests.
engine::Routine BattlePassCurrencyRewardController::ObtainBundleReward(Rewards rewards) {
  co_await ObtainSingleRewards(rewards);
  co_await ObtainChestRewards(rewards);
  OnDone.Raise();
}

engine::Routine BattlePassCurrencyRewardController::ObtainSingleRewards(const Rewards& rewards) {
  // Single-item rewards share windows of up to seven items.
  std::vector<Rewards> batches;
  Rewards batch;
  for (const auto* reward : rewards) {
    if (reward->IsChest) continue;
    // Rewards already in the batch count as one item each. Ten one-item rewards make windows of 7
    // and 3: the eighth would bring the sum to 1 + 7 = 8, so it opens a new batch.
    if (reward->Data.size() + batch.size() >= 8) {
      batches.push_back(std::move(batch));
      // A moved-from vector has no guaranteed contents, so it is cleared before being filled
      // again.
      batch.clear();
    }
    batch.push_back(reward);
  }
  if (!batch.empty()) batches.push_back(std::move(batch));
  for (const auto& one : batches) {
    Grant(one, false);
    // The next window waits until this one is finished; by then a reward may have been claimed
    // elsewhere, which Grant checks again.
    co_await engine::WaitWhile{[this] { return _isRewardObtainProcess; }};
  }
}

// Chests are never merged: each gets a window of its own, shown after the one before it is
// finished.
engine::Routine BattlePassCurrencyRewardController::ObtainChestRewards(const Rewards& rewards) {
  for (const auto* reward : rewards) {
    if (!reward->IsChest) continue;
    Grant({reward}, true);
    co_await engine::WaitWhile{[this] { return _isRewardObtainProcess; }};
  }
}

void BattlePassCurrencyRewardController::ObtainAllRewards() {
  const auto ids = GetCompletedRewards();
  if (ids.empty()) {
    // OnDone is raised even with nothing to claim, because the season-end check waits for it
    // before moving on.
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

// ---- content rewards ----

BattlePassContentRewardController::BattlePassContentRewardController(
    app::IFiberManager& fiberManager, IBattlePassStorage& storage, IBattlePassRewardConfigProvider& rewardConfig,
    economy::ICurrencyBehaviourModelProvider& currencyBehaviourProvider, storage::IStorageTransactions& transactions,
    std::function<void()> leaveDesignCutscene)
    : _fiberManager(fiberManager),
      _battlePassStorage(storage),
      _rewardConfigProvider(rewardConfig),
      _currencyBehaviourProvider(currencyBehaviourProvider),
      _transactions(transactions),
      _leaveDesignCutscene(std::move(leaveDesignCutscene)) {}

bool BattlePassContentRewardController::IsAllowedTypes(const economy::CurrencyItemData& item) {
  return economy::IsContentCurrency(item.Type());
}

BattlePassContentRewardController::Rewards BattlePassContentRewardController::Find(
    const std::vector<std::string>& ids) const {
  Rewards found = ClaimableRewards(_battlePassStorage, _rewardConfigProvider, ids);
  // A reward whose cutscene is playing can still read as claimable, since its step is reported
  // only at the end. Leaving it out keeps a second tap from starting the same flow again.
  std::erase_if(found, [this](const BattlePassRewardData* reward) { return _claiming.contains(reward); });
  return found;
}

std::vector<const BattlePassRewardData*> BattlePassContentRewardController::GetReadyRewards() const {
  Rewards ready;
  for (auto track : {EBattlePassRewardConfigType::Free, EBattlePassRewardConfigType::Premium}) {
    const auto* steps = _battlePassStorage.GetStepData(track);
    const auto* rewards = _rewardConfigProvider.GetRewardsStepData(_battlePassStorage.SeasonId(), track);
    if (!steps || !rewards) continue;
    for (const auto& [number, step] : *steps) {
      if (step.State != EBattlePassStepState::Ready) continue;
      const auto it = rewards->find(number);
      if (it == rewards->end() || !it->second) continue;
      const auto& data = it->second->Data;
      // One design or pet is enough for a reward to belong here, even if it also holds currencies.
      // A reward of currencies alone is left to the currency controller.
      if (std::any_of(data.begin(), data.end(), IsAllowedTypes) && !_claiming.contains(it->second.get()))
        ready.push_back(it->second.get());
    }
  }
  return ready;
}

void BattlePassContentRewardController::Take(const Rewards& rewards) {
  const storage::ChangeScope change = _transactions.Begin();
  for (const auto* reward : rewards) {
    // Checked again after the cutscenes: a step claimed by another route meanwhile neither pays
    // its currencies twice nor is reported twice.
    if (!BattlePassStepClaimable(_battlePassStorage, *reward)) continue;
    // The currencies have no flow to wait for: paid here, with the step, they are paid
    // exactly once whatever moment a kill comes.
    for (const auto& item : reward->Data)
      if (!IsAllowedTypes(item)) _currencyBehaviourProvider.GetBehaviour(item.Type()).ExecuteObtain(item, {});
    OnRewardTaken.Raise(reward->Step, reward->RewardType);
  }
}

void BattlePassContentRewardController::ObtainReward(const std::string& rewardId) {
  const Rewards found = Find({rewardId});
  // A reward without a design or pet is the reward window's: nothing here to play.
  if (found.empty() || !found.front()->IsContent) return;
  _fiberManager.StartFiber(ObtainRewardProcess(found.front()));
}

engine::Routine BattlePassContentRewardController::ObtainRewardProcess(const BattlePassRewardData* reward) {
  // Taken before the first wait. After each wait it tells whether the controller has been disposed
  // of, in which case the fiber leaves without touching any member.
  const auto alive = _alive.Watch();
  _claiming.insert(reward);
  // The callback holds its own share of the flag, so it can still write to it if it comes after
  // the fiber has ended.
  auto waiting = std::make_shared<bool>(false);
  const bool* flag = waiting.get();
  bool played = false;
  for (const auto& item : reward->Data) {
    if (!IsAllowedTypes(item)) continue;
    *waiting = true;
    played = true;
    // The flag is raised before this call because the callback may come from within it; raised
    // afterwards, it would overwrite the answer and the wait would never end.
    _currencyBehaviourProvider.GetBehaviour(item.Type()).ExecuteObtain(item, [waiting] { *waiting = false; });
    co_await engine::WaitWhile{[flag] { return *flag; }};
    if (!alive) co_return;
  }
  _claiming.erase(reward);
  // The step is reported only after each piece has been obtained, so an interruption during the
  // cutscenes leaves the reward to be claimed again.
  Take({reward});
  // The last piece leaves the design's cutscene, back to the window the reward was tapped in.
  if (played && _leaveDesignCutscene) _leaveDesignCutscene();
}

void BattlePassContentRewardController::ObtainRewards(const std::vector<std::string>& rewardIdList) {
  _fiberManager.StartFiber(ObtainRewardListProcess(Find(rewardIdList)));
}

// Groups the designs and pets by currency type, in the order each type first appears; currencies
// are left for Take. Rewards holding A1, B1 and then A2 give A with A1, A2 and B with B1. A
// behaviour that accepts lists can then take its whole group in one call.
BattlePassContentRewardController::CurrencyGroups BattlePassContentRewardController::GetCurrencyItemsFromRewards(
    const Rewards& rewards) {
  CurrencyGroups groups;
  for (const auto* reward : rewards)
    for (const auto& item : reward->Data) {
      if (!IsAllowedTypes(item)) continue;
      auto group =
          std::find_if(groups.begin(), groups.end(), [&item](const auto& g) { return g.first == item.Type(); });
      if (group == groups.end()) group = groups.insert(groups.end(), {item.Type(), {}});
      group->second.push_back(item);
    }
  return groups;
}

engine::Routine BattlePassContentRewardController::ObtainRewardListProcess(Rewards rewards) {
  const auto alive = _alive.Watch();
  // All rewards are marked at once, including those whose turn comes late, so none can be claimed
  // separately while the list is playing.
  _claiming.insert(rewards.begin(), rewards.end());
  // The loop keeps the returned groups alive in the coroutine's frame across the waits, so the
  // items stay valid and can be reversed in place.
  for (auto& [type, items] : GetCurrencyItemsFromRewards(rewards)) {
    auto& behaviour = _currencyBehaviourProvider.GetBehaviour(type);
    auto waiting = std::make_shared<bool>(true);
    const bool* flag = waiting.get();
    // The cast gives null for a behaviour that takes only one item at a time, and the other branch
    // then handles the group.
    if (auto* list = dynamic_cast<economy::IMultipleCurrencyBehaviourModel*>(&behaviour)) {
      // The decor controller takes its ids as a stack: reversed, the cutscenes play in reward order.
      std::reverse(items.begin(), items.end());
      list->ExecuteObtain(items, [waiting] { *waiting = false; });
      co_await engine::WaitWhile{[flag] { return *flag; }};
    } else {
      // One after another, each once the one before has ended: a pet left out here would
      // stay owed with its reward reported taken beside a design.
      for (const auto& item : items) {
        *waiting = true;
        behaviour.ExecuteObtain(item, [waiting] { *waiting = false; });
        co_await engine::WaitWhile{[flag] { return *flag; }};
        // Checked inside the loop as well, so no further item is started after disposal.
        if (!alive) co_return;
      }
    }
    if (!alive) co_return;
  }
  // Every step once every item of the list has been granted: a kill before leaves them
  // all to claim again, the designs and pets owned once.
  for (const auto* reward : rewards) _claiming.erase(reward);
  Take(rewards);
}

engine::Routine BattlePassContentRewardController::CheckContentRewardsProcess(Rewards rewards) {
  const auto alive = _alive.Watch();
  co_await ObtainRewardListProcess(std::move(rewards));
  // The inner routine also returns early on disposal, so its end alone does not prove the claim
  // finished; the event is raised only if the controller is still in use. Claims by id through
  // ObtainRewards end without OnDone.
  if (alive) OnDone.Raise();
}

void BattlePassContentRewardController::ObtainAllRewards() {
  const Rewards ready = GetReadyRewards();
  if (ready.empty()) {
    OnDone.Raise();
    return;
  }
  _fiberManager.StartFiber(CheckContentRewardsProcess(ready));
}

void BattlePassContentRewardController::Dispose() {
  // Ended first, so a fiber still waiting sees it on its next resume and stops.
  _alive.End();
  OnDone.Clear();
  OnRewardTaken.Clear();
}

// ---- season-end claim ----

void BattlePassCompleteRewardController::SubscribeDone() {
  // Both events lead to the same handler. The phases run one at a time, so a single flag is enough
  // to tell when the current one has ended.
  _currencyDone = _currencyRewardController.OnDone.Subscribe([this] { OnRewardsObtained(); });
  _contentDone = _contentRewardController.OnDone.Subscribe([this] { OnRewardsObtained(); });
}

void BattlePassCompleteRewardController::CheckAllNonTakenRewards(bool silent) {
  // Subscribed before the fiber starts, because a controller with nothing to claim raises OnDone
  // at once.
  SubscribeDone();
  _fiberManager.StartFiber(CheckAllRewardsProcess(silent));
}

void BattlePassCompleteRewardController::CheckBaseNonTakenRewards(bool silent) {
  SubscribeDone();
  _fiberManager.StartFiber(CheckBaseRewardsProcess(silent));
}

bool BattlePassCompleteRewardController::TryTakeFinalReward() {
  // The final reward belongs to the golden pass: without it, even an opened final step is not
  // claimed.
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
    // True means a claim was started and the caller has to wait for its OnDone; false means there
    // is nothing to wait for. At most one final step is claimed per call.
    return true;
  }
  return false;
}

engine::Routine BattlePassCompleteRewardController::ObtainPhase(IBattlePassRewardController& controller) {
  // Set before the call, since OnDone may come from within it and would otherwise be missed.
  _rewardObtainProceed = true;
  controller.ObtainAllRewards();
  co_await engine::WaitWhile{[this] { return _rewardObtainProceed; }};
}

void BattlePassCompleteRewardController::Finish(bool silent) {
  // The subscriptions last only for the check, so an OnDone from a later, ordinary claim does not
  // reach this controller. A silent check does the same claiming and differs only in not raising
  // OnComplete.
  _currencyDone.Reset();
  _contentDone.Reset();
  if (!silent) OnComplete.Raise();
}

engine::Routine BattlePassCompleteRewardController::CheckAllRewardsProcess(bool silent) {
  co_await ObtainPhase(_currencyRewardController);
  if (TryTakeFinalReward()) co_await engine::WaitWhile{[this] { return _rewardObtainProceed; }};
  // The reward windows have shown the designs and pets too; what a window left ready
  // comes here, with its cutscenes.
  co_await ObtainPhase(_contentRewardController);
  Finish(silent);
}

// The same two phases as the full check, without trying the final reward.
engine::Routine BattlePassCompleteRewardController::CheckBaseRewardsProcess(bool silent) {
  co_await ObtainPhase(_currencyRewardController);
  co_await ObtainPhase(_contentRewardController);
  Finish(silent);
}

void BattlePassCompleteRewardController::Dispose() {
  _currencyDone.Reset();
  _contentDone.Reset();
  OnComplete.Clear();
}

}  // namespace events
