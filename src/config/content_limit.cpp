#include "config/content_limit.h"

#include <stdexcept>

#include "config/application_version.h"
#include "config/config_json.h"
#include "engine/core/log.h"

namespace config {

void ReadValue(const nlohmann::json& value, ContentLimitData& out) {
  if (!value.is_object()) config_json::Expected("an object", value);
  config_json::ReadMember(value, "QuestId", out.QuestId);
  config_json::ReadMember(value, "Level", out.Level);
}

bool ReadConfig(const std::string& text, ContentLimitConfig& out) {
  config_json::ReadValue(config_json::Parse(text), out);
  return true;
}

void ContentLimitDataProvider::Initialize() {
  const auto record = _configDatabase.GetConfig<ContentLimitConfig>(EConfigType::ContentLimit);
  if (!record || record->empty()) return;
  // A record that does not fit is logged and the limits keep their defaults.
  const auto refuse = [](const std::string& problem) { engine::Log::Error("ContentLimitDataProvider: " + problem); };
  std::optional<VersionNumber> min;
  std::optional<VersionNumber> max;
  for (const auto& [key, limit] : *record) {
    const auto version = VersionNumber::Parse(key);
    if (!version) return refuse("key '" + key + "' is not a version number");
    if (!min || *version < *min) min = version;
    if (!max || *version > *max) max = version;
  }
  const auto& running = _applicationVersionProvider.Version();
  auto version = VersionNumber::Parse(running);
  if (!version) return refuse("application version '" + running + "' is not a version number");
  if (*version < *min) version = min;
  if (*version > *max) version = max;
  const auto key = version->ToString();
  const auto entry = record->find(key);
  if (entry == record->end()) return refuse("no entry for version " + key);
  _lastLevelNumber = entry->second.Level;
  _lastQuestId = entry->second.QuestId;
}

}  // namespace config
