#pragma once
// Rewards announced to the player but not collected yet survive the end of the run:
// the memory saves each until the reward window reports it obtained, and its launch
// step shows the saved rewards again when the home scene's launch queue runs. Features
// also deposit rewards in it to be shown at the next home-scene start.

#include <memory>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/scene_switching.h"
#include "economy/rewards/rewards.h"
#include "engine/core/lifetime.h"
#include "storage/data_storage.h"
#include "ui/windows/ui_controller.h"

namespace economy {

// Key "RewardMemoryStorageData". JSON: {"RecordedRewards": [<saved RewardInfo>, ...]},
// oldest first. An element that does not read is logged and dropped. Copies share the
// reward objects.
struct RewardMemoryStorageData {
  std::vector<RewardInfoPtr> RecordedRewards;
  RewardMemoryStorageData Clone() const { return *this; }
};
bool ReadRecord(const std::string& text, RewardMemoryStorageData& out);
std::string WriteRecord(const RewardMemoryStorageData& record);

// Rewards are told apart by identity: the same object is held once, two rewards of
// equal content are two entries.
class IRewardMemoryStorage {
 public:
  virtual ~IRewardMemoryStorage() = default;
  virtual const std::vector<RewardInfoPtr>& RecordedRewards() const = 0;
  // Removes this very object and saves; nothing when it is not held.
  virtual void ForgetReward(const RewardInfoPtr& reward) = 0;
  // Appends the object and saves; nothing when it is held already.
  virtual void AddReward(const RewardInfoPtr& reward) = 0;
  virtual bool ContainsReward(const RewardInfoPtr& reward) const = 0;
};

class RewardMemoryStorage : public storage::DataStorage<RewardMemoryStorageData>, public IRewardMemoryStorage {
 public:
  static constexpr const char* StorageKey = "RewardMemoryStorageData";
  RewardMemoryStorage() : DataStorage(StorageKey) {}

  const std::vector<RewardInfoPtr>& RecordedRewards() const override { return _data.RecordedRewards; }
  void ForgetReward(const RewardInfoPtr& reward) override;
  void AddReward(const RewardInfoPtr& reward) override;
  bool ContainsReward(const RewardInfoPtr& reward) const override;

 protected:
  void OnDataSet() override;
};

// Keeps the memory in step with the reward presentation: every reward shown through
// the rewards controller is saved before its window opens, and forgotten once obtained.
class RewardMemoryController : public engine::IDisposable {
 public:
  RewardMemoryController(IRewardMemoryStorage& storage, IRewardsController& rewardsController,
                         IRewardWindow& rewardWindow);
  void Dispose() override;

 private:
  IRewardMemoryStorage& _storage;
  engine::Subscription _beforeShow;
  engine::Subscription _obtain;
  engine::Subscription _credited;
};

// The launch step RewardMemory: shows every remembered reward, one after the other.
class RewardMemoryLauncher : public app::IEventLauncher,
                             public ui::IAfterWindowSwitchListener,
                             public engine::IDisposable {
 public:
  static constexpr const char* EventChainRewardReason = "EventChain";
  static constexpr float ReturnPanelsStateSeconds = 0.4f;

  RewardMemoryLauncher(IRewardMemoryStorage& storage, IRewardsController& rewardsController,
                       app::IContextSwitcherController& contextSwitcher, app::IFiberManager& fiberManager)
      : _storage(storage),
        _rewardsController(rewardsController),
        _contextSwitcher(contextSwitcher),
        _fiberManager(fiberManager) {}

  app::ELauncherType LauncherType() const override;
  void Launch() override;
  // In the chain event's home scene only its own rewards; elsewhere the oldest.
  bool IsLaunchAvailable();
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  IRewardMemoryStorage& _storage;
  IRewardsController& _rewardsController;
  app::IContextSwitcherController& _contextSwitcher;
  app::IFiberManager& _fiberManager;
  bool _isLaunchOpen = false;
  RewardInfoPtr _rewardInfo;
  engine::LifetimeToken _alive;
};

}  // namespace economy
