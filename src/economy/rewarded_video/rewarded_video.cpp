/*
 * Reads the rewarded video's settings, picks the entry a view pays, and edits the saved view
 * counter and window start. Settings and saved record each have their own codec, one under config
 * rules and one under saved rules. The storage methods change the record in memory first and then
 * call Changed() to report it.
 */
#include "economy/rewarded_video/rewarded_video.h"

#include <algorithm>

#include "config/conditions/condition_json.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/record_codec.h"

namespace economy {

engine::Result<void> ReadConfig(const std::string& text, RewardedVideoData& out) {
  static const auto& rewards = *new auto(CurrencyItemListKind("RewardVideo"));
  // Built on the first call and never destroyed, so it stays usable even during program exit.
  static const auto& codec = *new auto(
      codec::Record<RewardedVideoData>(codec::Rules::Config)
          .Field("EnabledCohortIdList", &RewardedVideoData::EnabledCohortIdList, codec::ListOf<std::int32_t>())
          .Field("MaximumViews", &RewardedVideoData::MaximumViews)
          .Field("CooldownHours", &RewardedVideoData::CooldownHours)
          .Field("GameIdAndroid", &RewardedVideoData::GameIdAndroid)
          .Field("GameIdOs", &RewardedVideoData::GameIdOs)
          .Field("Mediators", &RewardedVideoData::Mediators, codec::ListOf<std::string>())
          .Field("Rewards", &RewardedVideoData::Rewards, rewards)
          .Field("Conditions", &RewardedVideoData::Conditions, config::ConditionRuleList()));
  return codec.ReadTextInto(text, out);
}

// The pointer refers into `data.Rewards`, so it holds only while that list lives and is not
// modified.
const CurrencyItemData* RewardForView(const RewardedVideoData& data, std::int32_t showingCount) {
  if (data.Rewards.empty()) return nullptr;
  // With three entries `last` is 2: count 0 gives entry 0, and count 5 is held at entry 2. An
  // empty list must return earlier, because std::clamp is undefined for an upper bound of -1 below
  // 0.
  const auto last = static_cast<std::int32_t>(data.Rewards.size()) - 1;
  return &data.Rewards[static_cast<std::size_t>(std::clamp(showingCount, 0, last))];
}

namespace {

const codec::Record<RewardedVideoStorageData>& StorageCodec() {
  static const auto& codec = *new auto(codec::Record<RewardedVideoStorageData>(codec::Rules::Saved)
                                           .Field("ShowingCount", &RewardedVideoStorageData::ShowingCount)
                                           .Field("LastShowingTime", &RewardedVideoStorageData::LastShowingTime)
                                           .KeepOrder());
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, RewardedVideoStorageData& out) {
  return codec::ReadInto(StorageCodec(), text, out);
}

std::string WriteRecord(const RewardedVideoStorageData& record) { return StorageCodec().WriteText(record); }

void RewardedVideoStorage::AddShowingCount(std::int32_t value) {
  // Unlike the two methods below, this reports a change even when `value` is 0.
  _data.ShowingCount += value;
  Changed();
}

void RewardedVideoStorage::ResetShowingCount() {
  if (_data.ShowingCount == 0) return;
  _data.ShowingCount = 0;
  Changed();
}

void RewardedVideoStorage::SetLastStartTime(engine::DateTime dateTime) {
  if (dateTime.Ticks() == _data.LastShowingTime) return;
  _data.LastShowingTime = dateTime.Ticks();
  Changed();
}

}  // namespace economy
