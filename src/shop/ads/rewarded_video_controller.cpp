/*
 * Decides whether a rewarded video may be offered, shows it and pays for a watched one. The data
 * provider holds the configuration record that the other classes read, and it may be null. Show
 * passes a callback to the ad controller; a finished view reaches Completed, which raises the
 * saved count and has the award controller pay the entry for that count. CheckCooldown sets the
 * count back to zero once enough hours have passed.
 */
#include "shop/ads/rewarded_video_controller.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/fibers.h"
#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace shop {

void RewardedViedeoDataProvider::Initialize() {
  // A missing record or an empty reward list is only logged here; IsAvailable refuses the offer in
  // both cases.
  _data = _configDatabase.GetConfig<economy::RewardedVideoData>(config::EConfigType::RewardVideo);
  if (!_data)
    engine::Log::Warning("RewardedViedeoDataProvider: no RewardVideo record; no rewarded video is offered");
  else if (_data->Rewards.empty())
    engine::Log::Warning(
        "RewardedViedeoDataProvider: the RewardVideo record lists no reward; no rewarded video is offered");
}

void RewardedVideoInitializer::ForceInitialize() {
  // Only the first call reaches the ads service, so the game id in use is the one known at that
  // moment; with no record it is "0".
  if (_isInitialized) return;
  const economy::RewardedVideoData* data = _dataProvider.GetData();
  _adController.Initialize(std::to_string(data ? data->GameIdAndroid : 0), false);
  _isInitialized = true;
}

void RewardedVideoAwardController::GiveReward() {
  const economy::RewardedVideoData* data = _dataProvider.GetData();
  const std::int32_t n = _storage.GetShowingCount();
  // The count already includes the view being paid, hence n - 1 as a zero-based index: the first
  // view has n = 1, asks for entry 0 and is named "Ads1Count".
  const economy::CurrencyItemData* entry = data ? economy::RewardForView(*data, n - 1) : nullptr;
  if (!entry) {
    engine::Log::Error("RewardedVideoAwardController: no reward entry for view " + std::to_string(n));
    return;
  }
  auto reward =
      std::make_shared<const economy::RewardInfo>("Ads" + std::to_string(n) + "Count", economy::EVisualDataTypeId::Ads,
                                                  std::vector<economy::CurrencyItemData>{*entry});
  // Recorded before anything is displayed, so the reward does not depend on the reward window ever
  // opening.
  _rewardMemory.AddReward(reward);
  ShowWhenSettled(std::move(reward));
}

// While windows are switching it tries again each next frame. The lifetime watch stops the retry
// when this controller is gone, because the lambda holds a bare `this`.
void RewardedVideoAwardController::ShowWhenSettled(economy::RewardInfoPtr reward) {
  if (!_uiController.IsWindowSwitching()) {
    _rewardsController.ShowRewardSingle(reward);
    return;
  }
  _fiberManager.StartOnNextFrame([this, reward, alive = _lifetime.Watch()] {
    if (alive) ShowWhenSettled(reward);
  });
}

bool RewardedVideoController::IsAvailable() {
  const economy::RewardedVideoData* data = _dataProvider.GetData();
  // An empty reward list has nothing to pay.
  if (!data || data->Rewards.empty()) return false;
  if (!_conditionsChecker.CheckConditions(data->Conditions)) return false;
  if (!_adController.IsReadyRewarded()) return false;
  const auto cohort = static_cast<std::int32_t>(_cohortController.GetCurrentCohort());
  // The list names the cohorts that are let in, so an empty list offers the video to nobody.
  if (std::find(data->EnabledCohortIdList.begin(), data->EnabledCohortIdList.end(), cohort) ==
      data->EnabledCohortIdList.end())
    return false;
  // With MaximumViews 3, counts 0, 1 and 2 pass and 3 refuses until the cooldown resets the count.
  return _storage.GetShowingCount() < data->MaximumViews;
}

void RewardedVideoController::Show() {
  if (!_adController.IsReadyRewarded()) return;
  if (!_initializer.IsInitialized()) _initializer.ForceInitialize();
  // The ad controller belongs to the project scope and can outlive this scene's controller, so the
  // answer is checked against the lifetime watch first.
  _adController.ShowRewarded([this, alive = _lifetime.Watch()](EShowResult result) {
    if (alive) Completed(result);
  });
}

void RewardedVideoController::Completed(EShowResult result) {
  if (result != EShowResult::Finished) return;
  // The view's count and its pending reward are one change: a kill between them would
  // pay a view twice or lose it.
  const storage::ChangeScope change = _transactions.Begin();
  // The count must rise first, since GiveReward reads it to pick the entry; the other way round
  // the first view would ask for index -1.
  _storage.AddShowingCount(1);
  _awardController.GiveReward();
}

void RewardedVideoController::CheckCooldown() {
  const economy::RewardedVideoData* data = _dataProvider.GetData();
  const std::int32_t cooldownHours = data ? data->CooldownHours : 0;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // With 24 cooldown hours, 23 elapsed hours change nothing and exactly 24 reset the count. A
  // clock set back gives a negative span, which also changes nothing.
  if ((now - _storage.GetLastStartTime()).TotalHours() < cooldownHours) return;
  // Count and start time change together; a reset saved with the old start time would be repeated
  // at the next check and grant extra views.
  const storage::ChangeScope change = _transactions.Begin();
  _storage.ResetShowingCount();
  _storage.SetLastStartTime(now);
}

}  // namespace shop
