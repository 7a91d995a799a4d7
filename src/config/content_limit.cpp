/*
 * Decodes the table of limits and picks the entry for the running application version. Initialize
 * finds the lowest and highest configured versions, clamps the running version between them and
 * looks the result up by its text. Both values are assigned only after that lookup succeeds, so
 * every earlier exit leaves them untouched.
 */
#include "config/content_limit.h"

#include <stdexcept>

#include "config/application_version.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace config {

engine::Result<void> ReadConfig(const std::string& text, ContentLimitConfig& out) {
  // Built on the first call and never deleted, so no destructor runs for it at program exit.
  static const auto& limit = *new auto(codec::Record<ContentLimitData>(codec::Rules::Config)
                                           .Field("QuestId", &ContentLimitData::QuestId)
                                           .Field("Level", &ContentLimitData::Level));
  return codec::ReadValueText(text, out, codec::TableOf<ContentLimitConfig>(limit), codec::Rules::Config);
}

void ContentLimitDataProvider::Initialize() {
  const auto record = _configDatabase.GetConfig<ContentLimitConfig>(EConfigType::ContentLimit);
  if (!record || record->empty()) return;
  // A record that does not fit is logged as the exception it is, and the limits keep
  // their defaults.
  const auto refuse = [](const std::string& problem) {
    engine::Log::Exception("ContentLimitDataProvider: " + problem);
  };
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
  // With only the keys 2.1.0 and 2.4.0, a running 2.6.0 becomes 2.4.0 and 2.0.0 becomes 2.1.0, but
  // 2.2.0 stays and finds no entry. The empty check above guarantees that min and max are set.
  if (*version < *min) version = min;
  if (*version > *max) version = max;
  const auto key = version->ToString();
  const auto entry = record->find(key);
  if (entry == record->end()) return refuse("no entry for version " + key);
  _lastLevelNumber = entry->second.Level;
  _lastQuestId = entry->second.QuestId;
}

}  // namespace config
