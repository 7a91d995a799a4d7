#pragma once
// Doubles of the triggered-reward and reward-memory tests: rules that hold by name, a
// rewards controller that records what it is asked to show, and a reward window the
// test "collects" from.

#include <map>
#include <string>
#include <vector>

#include "config/conditions/conditions_checker.h"
#include "economy/rewards/rewards.h"

namespace economy::reward_state_test {

// A rule line holds when the flag named by its String is set.
class FlagConditions : public config::IConditionsChecker {
 public:
  bool CheckConditions(const config::ConditionDataList& conditions) override {
    for (const auto& line : conditions)
      if (!CheckCondition(line)) return false;
    return true;
  }
  bool CheckConditions(const config::ConditionDataGroups&, const config::ConditionDataList*& chain) override {
    chain = nullptr;
    return false;
  }
  bool CheckCondition(const config::ConditionData& line) override { return flags[line.String]; }
  std::map<std::string, bool> flags;
};

class ShownRewards : public IRewardsController {
 public:
  void ShowRewardEnqueue(RewardInfoPtr reward) override { Show(reward); }
  void ShowRewardSingle(RewardInfoPtr reward) override { Show(reward); }
  void Show(const RewardInfoPtr& reward) {
    OnBeforeRewardShow.Raise(reward);
    shown.push_back(reward);
  }
  std::vector<RewardInfoPtr> shown;
};

class CollectingWindow : public IRewardWindow {
 public:
  void SetData(RewardInfoPtr rewardInfo) override { held = std::move(rewardInfo); }
  // The player's last tap: every line credited, then the report.
  void Collect() {
    if (!held) return;
    if (held->Items())
      for (const auto& item : *held->Items()) credited.push_back(item);
    OnObtainReward.Raise(held);
  }
  RewardInfoPtr held;
  std::vector<CurrencyItemData> credited;
};

}  // namespace economy::reward_state_test
