/*
 * Decides whether play may run on into a given level, from an on/off switch and a list of excluded
 * level ranges. Initialize copies both out of the config and adds the player's exit level, and
 * IsNextLevel then answers from that copy alone. A later change of the config or of the exit level
 * therefore shows only after Initialize runs again.
 */
#include "board/flow/next_core_level.h"

#include "config/config_database.h"
#include "config/config_json.h"
#include "storage/player_records.h"

namespace board {

void ReadValue(const nlohmann::json& value, CoreLevelsData& out) {
  if (!value.is_object()) config::config_json::Expected("an object", value);
  config::config_json::ReadMember(value, "_begin", out._begin);
  config::config_json::ReadMember(value, "_end", out._end);
}

bool ReadConfig(const std::string& text, NextCoreLevelData& out) {
  const auto object = config::config_json::ParseObject(text);
  config::config_json::ReadMember(object, "_enable", out._enable);
  config::config_json::ReadMember(object, "_excludeLevels", out._excludeLevels);
  return true;
}

NextCoreLevelDataProvider::NextCoreLevelDataProvider(config::IConfigDatabase& configDatabase,
                                                     const storage::RunCoreData& runCoreData)
    : _configDatabase(configDatabase), _runCoreData(runCoreData) {}

// Resetting first keeps a repeated call from piling up ranges, and leaves the feature off when
// there is no config.
void NextCoreLevelDataProvider::Initialize() {
  _enable = false;
  _excludeLevels.clear();
  const auto data = _configDatabase.GetConfig<NextCoreLevelData>(config::EConfigType::NextCoreLevel);
  if (!data) return;
  _enable = data->Enable();
  // A reversed range, such as 9 to 5, could match no level and is dropped.
  for (const auto& range : data->ExcludeLevels())
    if (range.End() >= range.Begin()) _excludeLevels.push_back(range);
  // The exit level becomes a range of one level; zero or less adds nothing.
  if (_runCoreData.Data && _runCoreData.Data->ExitLevel > 0)
    _excludeLevels.emplace_back(_runCoreData.Data->ExitLevel, _runCoreData.Data->ExitLevel);
}

// Both ends are excluded: a range of 10 to 12 refuses 10, 11 and 12 and lets 13 through.
bool NextCoreLevelDataProvider::IsNextLevel(std::int32_t level) const {
  if (!_enable) return false;
  for (const auto& range : _excludeLevels)
    if (level >= range.Begin() && level <= range.End()) return false;
  return true;
}

}  // namespace board
