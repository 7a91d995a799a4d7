/*
 * Writes the list of announced rewards to JSON and back, keeps it free of nulls and repeats, and
 * replays it as a launch step. The controller only listens: the before-show event adds the reward
 * object to the storage, and either of two window events takes it out. The launcher reads the same
 * storage, so its loop advances as the list shrinks: it shows the first fitting reward, waits for
 * the main window and looks again until nothing fits. Rewards are compared by pointer, so the
 * object announced and the object obtained must be the same one.
 */
#include "economy/reward_state/reward_memory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace economy {

namespace {

// Until the launch-type list names it: ELauncherType RewardMemory.
constexpr auto kRewardMemoryLauncher = app::ELauncherType::RewardMemory;

}  // namespace

// ---- saved record ----

bool ReadRecord(const std::string& text, RewardMemoryStorageData& out) {
  // The list is built in a local record and moved out only at the end, so a false return leaves
  // out untouched.
  const auto object = codec::ParseObject(text);
  if (!object) return false;
  RewardMemoryStorageData record;
  // A missing or null list reads as empty, but any other value that is not an array fails the
  // whole record.
  if (const auto it = object->find("RecordedRewards"); it != object->end() && !it->is_null()) {
    if (!it->is_array()) return false;
    for (std::size_t i = 0; i < it->size(); ++i) {
      if (RewardInfoPtr reward = ReadRewardInfo((*it)[i].dump()))
        record.RecordedRewards.push_back(std::move(reward));
      else
        codec::SkipListEntry(codec::Context{codec::Rules::Saved, "RecordedRewards"}, i,
                             engine::LoadError::At({}, codec::Shown((*it)[i]) + " is not a saved reward"));
    }
  }
  out = std::move(record);
  return true;
}

std::string WriteRecord(const RewardMemoryStorageData& record) {
  // Each element in the reward's own saved form, keys in their order.
  std::string text = "{\"RecordedRewards\":[";
  // A flag decides the comma, not the index, because nulls are skipped: null, A, B must come out
  // as [A,B] without a leading comma.
  bool first = true;
  for (const auto& reward : record.RecordedRewards) {
    if (!reward) continue;
    if (!first) text += ',';
    first = false;
    text += WriteRewardInfo(*reward);
  }
  text += "]}";
  return text;
}

// ---- storage ----

void RewardMemoryStorage::OnDataSet() {
  // Each object once, whatever the record handed in holds (a copy of the list with a
  // reward appended again, a null).
  auto& list = _data.RecordedRewards;
  // The first occurrence wins and order is kept: A, null, B, A becomes A, B.
  std::vector<RewardInfoPtr> kept;
  kept.reserve(list.size());
  for (auto& reward : list)
    if (reward && std::find(kept.begin(), kept.end(), reward) == kept.end()) kept.push_back(std::move(reward));
  list = std::move(kept);
}

void RewardMemoryStorage::ForgetReward(const RewardInfoPtr& reward) {
  auto& list = _data.RecordedRewards;
  const auto it = std::find(list.begin(), list.end(), reward);
  // Leaves before Changed, so forgetting a reward that is not held causes no save.
  if (it == list.end()) return;
  list.erase(it);
  Changed();
}

void RewardMemoryStorage::AddReward(const RewardInfoPtr& reward) {
  if (!reward || ContainsReward(reward)) return;
  _data.RecordedRewards.push_back(reward);
  Changed();
}

bool RewardMemoryStorage::ContainsReward(const RewardInfoPtr& reward) const {
  const auto& list = _data.RecordedRewards;
  return reward && std::find(list.begin(), list.end(), reward) != list.end();
}

// ---- controller ----

RewardMemoryController::RewardMemoryController(IRewardMemoryStorage& storage, IRewardsController& rewardsController,
                                               IRewardWindow& rewardWindow)
    : _storage(storage) {
  _beforeShow = rewardsController.OnBeforeRewardShow.Subscribe([this](RewardInfoPtr reward) {
    // A replayed reward is already held, so it keeps its place in the list.
    if (!_storage.ContainsReward(reward)) _storage.AddReward(reward);
  });
  _obtain = rewardWindow.OnObtainReward.Subscribe([this](RewardInfoPtr reward) {
    if (_storage.ContainsReward(reward)) _storage.ForgetReward(reward);
  });
  // Obtained and credited may both come for one reward; the later one finds it gone and does
  // nothing.
  _credited = rewardWindow.OnRewardCredited.Subscribe([this](RewardInfoPtr reward) {
    if (_storage.ContainsReward(reward)) _storage.ForgetReward(reward);
  });
}

void RewardMemoryController::Dispose() {
  _beforeShow.Reset();
  _obtain.Reset();
  _credited.Reset();
}

// ---- launch step ----

app::ELauncherType RewardMemoryLauncher::LauncherType() const { return kRewardMemoryLauncher; }

// Also makes the choice: a true result leaves the reward to show in _rewardInfo, which both
// callers use right after.
bool RewardMemoryLauncher::IsLaunchAvailable() {
  _rewardInfo = nullptr;
  const bool chainScene = _contextSwitcher.NextScene() == app::ESceneType::MetaChain;
  for (const auto& reward : _storage.RecordedRewards()) {
    if (!reward) continue;
    // In the chain scene other rewards are passed over but stay saved: with reasons X, EventChain
    // the second is picked there, the first elsewhere.
    if (chainScene && reward->Reason().value_or(std::string()) != EventChainRewardReason) continue;
    _rewardInfo = reward;
    break;
  }
  return _rewardInfo != nullptr;
}

void RewardMemoryLauncher::Launch() {
  if (!IsLaunchAvailable()) {
    OnDone.Raise();
    return;
  }
  // Set before the show, so that window switches it causes already count as part of this launch.
  _isLaunchOpen = true;
  _rewardsController.ShowRewardSingle(_rewardInfo);
}

void RewardMemoryLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::MainWindow || !_isLaunchOpen) return;
  // The loop ends only when no fitting reward is held, so it relies on the shown one being
  // forgotten before this switch.
  if (IsLaunchAvailable()) {
    _rewardsController.ShowRewardSingle(_rewardInfo);
    return;
  }
  // Cleared before the delay, so another return to the main window meanwhile cannot schedule a
  // second OnDone.
  _isLaunchOpen = false;
  // The delayed call may run after Dispose, so it asks the token before touching this.
  auto alive = _alive.Watch();
  _fiberManager.StartAfterTimeout(ReturnPanelsStateSeconds, [this, alive] {
    if (alive.Alive()) OnDone.Raise();
  });
}

void RewardMemoryLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _alive.End();
}

}  // namespace economy
