#pragma once
// The rewarded video as its users see it: the configuration record "RewardVideo" (who
// is offered ads, how many views a window allows, what each view pays), the saved view
// counter with the start of its window, and the controller the journal's video item
// asks. The shop's ads folder implements the controller over the ads service.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "economy/currencies/currency.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"
#include "storage/data_storage.h"

namespace economy {

struct RewardedVideoData {
  std::vector<std::int32_t> EnabledCohortIdList;
  std::int32_t MaximumViews = 0;
  std::int32_t CooldownHours = 0;
  std::int32_t GameIdAndroid = 0;
  std::int32_t GameIdOs = 0;
  std::vector<std::string> Mediators;
  // Entry n (from 1) pays the n-th view of a window; past the end, the last entry.
  std::vector<CurrencyItemData> Rewards;
  config::ConditionDataList Conditions;
};
engine::Result<void> ReadConfig(const std::string& text, RewardedVideoData& out);

// The entry the view after `showingCount` finished views pays (`showingCount` clamped
// into the list); nullptr for an empty list.
const CurrencyItemData* RewardForView(const RewardedVideoData& data, std::int32_t showingCount);

class IRewardedViedeoDataProvider {
 public:
  virtual ~IRewardedViedeoDataProvider() = default;
  // Null until configuration is ready, or when no layer supplies the record.
  virtual const RewardedVideoData* GetData() const = 0;
};

// Key "RewardedVideoStorageData": {"ShowingCount", "LastShowingTime" (ticks)}.
struct RewardedVideoStorageData {
  std::int32_t ShowingCount = 0;
  std::int64_t LastShowingTime = 0;
  bool operator==(const RewardedVideoStorageData&) const = default;
};
bool ReadRecord(const std::string& text, RewardedVideoStorageData& out);
std::string WriteRecord(const RewardedVideoStorageData& record);

class IRewardedVideoStorage {
 public:
  virtual ~IRewardedVideoStorage() = default;
  virtual std::int32_t GetShowingCount() const = 0;
  virtual void AddShowingCount(std::int32_t value) = 0;
  // Nothing at 0.
  virtual void ResetShowingCount() = 0;
  virtual engine::DateTime GetLastStartTime() const = 0;
  // Nothing when the ticks are the stored ones.
  virtual void SetLastStartTime(engine::DateTime dateTime) = 0;
};

class RewardedVideoStorage : public storage::DataStorage<RewardedVideoStorageData>, public IRewardedVideoStorage {
 public:
  static constexpr const char* StorageKey = "RewardedVideoStorageData";
  RewardedVideoStorage() : DataStorage(StorageKey) {}
  std::int32_t GetShowingCount() const override { return _data.ShowingCount; }
  void AddShowingCount(std::int32_t value) override;
  void ResetShowingCount() override;
  engine::DateTime GetLastStartTime() const override { return engine::DateTime::FromTicks(_data.LastShowingTime); }
  void SetLastStartTime(engine::DateTime dateTime) override;
};

class IRewardedVideoController {
 public:
  virtual ~IRewardedVideoController() = default;
  // The rules hold, the service is ready, the player's cohort is listed and the window
  // has views left. Leaves the window alone: call CheckCooldown first.
  virtual bool IsAvailable() = 0;
  // Plays a video when the service is ready; a finished one pays the next entry.
  virtual void Show() = 0;
  // A new window (count 0, started now) once the current one has run out.
  virtual void CheckCooldown() = 0;
};

}  // namespace economy
