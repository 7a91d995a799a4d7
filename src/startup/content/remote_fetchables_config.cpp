/*
 * Reads the label groups from JSON text and answers which labels are due by testing each entry
 * against the player's level or quest day. The label queries differ only in the condition they
 * hand to LabelsWhere, while the two maximum queries scan the entries themselves. Initialize has
 * to run before them, since they look only at the copy it keeps.
 */
#include "startup/content/remote_fetchables_config.h"

#include <algorithm>
#include <utility>

#include "engine/core/record_codec.h"
#include "meta/quests/quest_storages.h"
#include "storage/player_records.h"

namespace startup {

engine::Result<void> ReadConfig(const std::string& text, RemoteFetchablesConfigData& out) {
  // Built on the first call and never destroyed, so no teardown at exit can leave a later reader
  // with a dead codec. It comes before the outer codec, which takes it as the element codec of its
  // list.
  static const auto& labels = *new auto(codec::Record<LabelsData>(codec::Rules::Config)
                                            .Field("_labels", &LabelsData::_labels, codec::ListOf<std::string>())
                                            .Field("_downloadLevel", &LabelsData::_downloadLevel)
                                            .Field("_requiredDayNumber", &LabelsData::_requiredDayNumber)
                                            .Field("_requiredDayProgress", &LabelsData::_requiredDayProgress));
  static const auto& codec = *new auto(
      codec::Record<RemoteFetchablesConfigData>(codec::Rules::Config)
          .Field("_remoteLabels", &RemoteFetchablesConfigData::_remoteLabels, codec::ListOf<LabelsData>(labels)));
  return codec.ReadTextInto(text, out);
}

void RemoteFetchablesConfigDataProvider::Initialize() {
  auto record = _configDatabase.GetConfig<RemoteFetchablesConfigData>(config::EConfigType::FetchablesConfig);
  // Without a record the old entries are replaced by an empty list, not kept.
  _config = record ? std::move(*record) : RemoteFetchablesConfigData{};
}

template <typename Due>
std::vector<std::string> RemoteFetchablesConfigDataProvider::LabelsWhere(Due due) const {
  std::vector<std::string> labels;
  // Due entries {a, b} and {b} give a, b, b: a size of 3, which is what callers that compare
  // counts see.
  for (const auto& entry : _config.RemoteLabels())
    if (due(entry)) labels.insert(labels.end(), entry.Labels().begin(), entry.Labels().end());
  return labels;
}

std::vector<std::string> RemoteFetchablesConfigDataProvider::GetLabelsAtLevel() const {
  const auto level = _playerProgressStorage.Level();
  return LabelsWhere([level](const LabelsData& entry) { return entry.DownloadLevel() <= level; });
}

std::int32_t RemoteFetchablesConfigDataProvider::GetMaximumAtLevelLimit() const {
  const auto level = _playerProgressStorage.Level();
  std::int32_t maximum = 0;
  bool found = false;
  for (const auto& entry : _config.RemoteLabels())
    if (entry.DownloadLevel() <= level) {
      // The first match is taken as it is, so the starting 0 never competes: at level 5 the
      // entries 2, 7, 4 give 4, and entries of -3 and -1 alone give -1.
      maximum = found ? std::max(maximum, entry.DownloadLevel()) : entry.DownloadLevel();
      found = true;
    }
  return maximum;
}

// Looks at the day alone: an entry for today counts even if its required progress is not reached
// yet.
std::int32_t RemoteFetchablesConfigDataProvider::GetMaximumAtProgressLimit() const {
  const auto day = _dayStateStorage.DayNumber();
  std::int32_t maximum = 0;
  bool found = false;
  for (const auto& entry : _config.RemoteLabels())
    if (entry.RequiredDayNumber() <= day) {
      maximum = found ? std::max(maximum, entry.RequiredDayNumber()) : entry.RequiredDayNumber();
      found = true;
    }
  return maximum;
}

std::vector<std::string> RemoteFetchablesConfigDataProvider::GetLabelsAtProgress() const {
  const auto day = _dayStateStorage.DayNumber();
  const auto progress = _dayStateStorage.DayProgress();
  return LabelsWhere([day, progress](const LabelsData& entry) {
    // Progress matters only within the same day. On day 3 with progress 1, an entry for day 2 with
    // progress 9 is due, as is day 3 with 1, but not day 3 with 2.
    return entry.RequiredDayNumber() < day ||
           (entry.RequiredDayNumber() == day && entry.RequiredDayProgress() <= progress);
  });
}

std::vector<std::string> RemoteFetchablesConfigDataProvider::GetLabelsAtDay() const {
  const auto day = _dayStateStorage.DayNumber();
  return LabelsWhere([day](const LabelsData& entry) { return entry.RequiredDayNumber() <= day; });
}

std::vector<std::string> RemoteFetchablesConfigDataProvider::GetLabelsAtPassedProgress() const {
  const auto day = _dayStateStorage.DayNumber();
  const auto progress = _dayStateStorage.DayProgress();
  return LabelsWhere([day, progress](const LabelsData& entry) {
    // Strict, unlike GetLabelsAtProgress: on day 3 with progress 1, an entry for day 3 with 1 is
    // left out and one with 0 is kept.
    return entry.RequiredDayNumber() < day ||
           (entry.RequiredDayNumber() == day && entry.RequiredDayProgress() < progress);
  });
}

std::vector<std::string> RemoteFetchablesConfigDataProvider::GetAllLabelsDebug() const {
  return LabelsWhere([](const LabelsData&) { return true; });
}

}  // namespace startup
