#pragma once
// The reward boxes of the room's progress bar: when the bar has caught up with the
// room's progress, the box that sits exactly at that progress wiggles, its rewards go to
// the reward window and it leaves the bar. The box is paid once: the bar's caught-up
// value and the reward, kept by the reward memory until it is collected, are one change,
// so a kill during the wiggle shows the reward at the next start instead of losing it.

#include <cstdint>
#include <functional>
#include <string>

#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace economy {
class IRewardMemoryStorage;
}
namespace storage {
class IStorageTransactions;
}

namespace events {

class IEventRoomSettingsProvider;
class IEventRoomQuestState;

// The room's progress bar as the boxes' payment uses it; indices are progress values.
class IEventRoomProgressBarController {
 public:
  virtual ~IEventRoomProgressBarController() = default;
  // Once the bar has finished animating to the room's progress (the box controller
  // records the caught-up value, with the box it pays).
  engine::Event<> OnUpdatedProgress;
  // `onDone` when the box's wiggle ends, or at once without such a box.
  virtual void WiggleBox(std::int32_t index, std::function<void()> onDone) = 0;
  virtual bool TryRemoveRewardBox(std::int32_t index) = 0;
};

class IEventRoomRewardBoxController {
 public:
  virtual ~IEventRoomRewardBoxController() = default;
  engine::Event<economy::RewardInfoPtr> OnRewardCollected;
  // Records that the bar has caught up with the room's progress and pays the first box
  // whose threshold is that progress; nothing when the bar had caught up already.
  virtual void TryGetReward() = 0;
};

class EventRoomRewardBoxController : public IEventRoomRewardBoxController, public engine::IDisposable {
 public:
  EventRoomRewardBoxController(IEventRoomSettingsProvider& settingsProvider, IEventRoomQuestState& state,
                               IEventRoomProgressBarController& progressBar,
                               economy::IRewardsController& rewardsController,
                               economy::IRewardMemoryStorage* rewardMemory,
                               storage::IStorageTransactions* transactions);
  void TryGetReward() override;
  void Dispose() override;

 private:
  IEventRoomSettingsProvider& _settingsProvider;
  IEventRoomQuestState& _state;
  IEventRoomProgressBarController& _progressBar;
  economy::IRewardsController& _rewardsController;
  economy::IRewardMemoryStorage* _rewardMemory;
  storage::IStorageTransactions* _transactions;
  engine::Subscription _onUpdatedProgress;
  engine::LifetimeToken _lifetime;
};

}  // namespace events
