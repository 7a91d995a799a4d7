#include "startup/content/remote_fetchables_config.h"

#include <algorithm>
#include <utility>

#include "config/config_json.h"
#include "meta/quests/quest_storages.h"
#include "storage/player_records.h"

namespace startup {

namespace config_json = config::config_json;

void ReadValue(const nlohmann::json& value, LabelsData& out) {
  if (!value.is_object()) config_json::Expected("an object", value);
  config_json::ReadMember(value, "_labels", out._labels);
  config_json::ReadMember(value, "_downloadLevel", out._downloadLevel);
  config_json::ReadMember(value, "_requiredDayNumber", out._requiredDayNumber);
  config_json::ReadMember(value, "_requiredDayProgress", out._requiredDayProgress);
}

bool ReadConfig(const std::string& text, RemoteFetchablesConfigData& out) {
  const auto object = config_json::ParseObject(text);
  config_json::ReadMember(object, "_remoteLabels", out._remoteLabels);
  return true;
}

void RemoteFetchablesConfigDataProvider::Initialize() {
  auto record = _configDatabase.GetConfig<RemoteFetchablesConfigData>(config::EConfigType::FetchablesConfig);
  _config = record ? std::move(*record) : RemoteFetchablesConfigData{};
}

template <typename Due>
std::vector<std::string> RemoteFetchablesConfigDataProvider::LabelsWhere(Due due) const {
  std::vector<std::string> labels;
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
      maximum = found ? std::max(maximum, entry.DownloadLevel()) : entry.DownloadLevel();
      found = true;
    }
  return maximum;
}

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
    return entry.RequiredDayNumber() < day ||
           (entry.RequiredDayNumber() == day && entry.RequiredDayProgress() < progress);
  });
}

std::vector<std::string> RemoteFetchablesConfigDataProvider::GetAllLabelsDebug() const {
  return LabelsWhere([](const LabelsData&) { return true; });
}

}  // namespace startup
