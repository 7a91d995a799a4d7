/*
 * Pays the box at the room's current progress in two stages. The first runs in the settings
 * callback of TryGetReward: it compares the progress with the last animated value, finds the box
 * and stores the new value together with the reward. The second runs when the wiggle ends: it
 * shows the reward, takes the box off the bar and raises OnRewardCollected. Both callbacks hold a
 * lifetime watch, so one that arrives after Dispose does nothing.
 */
#include "events/room/scene/room_rewards.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "economy/reward_state/reward_memory.h"
#include "events/room/scene/room_quests.h"
#include "events/room/scene/room_settings.h"
#include "storage/change_scope.h"

namespace events {

EventRoomRewardBoxController::EventRoomRewardBoxController(IEventRoomSettingsProvider& settingsProvider,
                                                           IEventRoomQuestState& state,
                                                           IEventRoomProgressBarController& progressBar,
                                                           economy::IRewardsController& rewardsController,
                                                           economy::IRewardMemoryStorage* rewardMemory,
                                                           storage::IStorageTransactions* transactions)
    : _settingsProvider(settingsProvider),
      _state(state),
      _progressBar(progressBar),
      _rewardsController(rewardsController),
      _rewardMemory(rewardMemory),
      _transactions(transactions) {
  _onUpdatedProgress = _progressBar.OnUpdatedProgress.Subscribe([this] { TryGetReward(); });
}

void EventRoomRewardBoxController::TryGetReward() {
  _settingsProvider.GetRoomSettings(
      _state.CurrentEventRoomId(),
      [this, alive = _lifetime.Watch()](const std::shared_ptr<IEventRoomSettings>& settings) {
        // Missing settings leave the last animated value as it was, so a later call can still pay
        // this box.
        if (!alive || !settings) return;
        const std::int32_t progress = _state.Progress();
        // The bar has caught up before: whatever sat there was handed out then.
        if (_state.LastAnimatedProgress() == progress) return;
        const auto& boxes = settings->ProgressRewards();
        const auto box = std::find_if(boxes.begin(), boxes.end(), [progress](const meta::ProgressRewardItem& item) {
          return item.Progress() == progress;
        });
        if (box == boxes.end()) {
          _state.SetLastAnimatedProgress(progress);
          return;
        }
        // With 12 quests in the room, a box at 12 carries the finish visual and the text
        // EventRoom12Progress, while one at 5 carries the save-room visual and EventRoom5Progress.
        const auto visual = settings->GetCountQuests() == progress ? economy::EVisualDataTypeId::EventRoomFinish
                                                                   : economy::EVisualDataTypeId::EventRoomSaveRoom;
        auto reward = std::make_shared<const economy::RewardInfo>("EventRoom" + std::to_string(progress) + "Progress",
                                                                  visual, box->Rewards());
        {
          // The scope lasts to the closing brace, so the change is over before WiggleBox runs,
          // whose callback may come at once. Without transactions the two writes simply follow
          // each other.
          std::optional<storage::ChangeScope> change;
          if (_transactions) change.emplace(_transactions->Begin());
          _state.SetLastAnimatedProgress(progress);
          if (_rewardMemory) _rewardMemory->AddReward(reward);
        }
        _progressBar.WiggleBox(progress, [this, progress, reward, alive = _lifetime.Watch()] {
          if (!alive) return;
          _rewardsController.ShowRewardSingle(reward);
          (void)_progressBar.TryRemoveRewardBox(progress);
          OnRewardCollected.Raise(reward);
        });
      });
}

void EventRoomRewardBoxController::Dispose() {
  _lifetime.End();
  _onUpdatedProgress.Reset();
  OnRewardCollected.Clear();
}

}  // namespace events
