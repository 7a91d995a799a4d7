/*
 * Decides whether play may carry on to a given story level, from a switch, a list of barred level
 * ranges and a content limit. Initialize copies the switch and the ranges out of the configuration
 * record, and IsNextLevel answers from those copies. Before Initialize, or without a record, the
 * switch is off and every level is refused.
 */
#include "board/loading/next_core_level.h"

#include "config/config_database.h"
#include "config/content_limit.h"
#include "engine/core/record_codec.h"
#include "storage/player_records.h"

namespace board {

engine::Result<void> ReadConfig(const std::string& text, NextCoreLevelData& out) {
  // Allocated once and never freed, so both codecs stay usable even while other statics are
  // destroyed at exit.
  static const auto& levels = *new auto(codec::Record<CoreLevelsData>(codec::Rules::Config)
                                            .Field("_begin", &CoreLevelsData::_begin)
                                            .Field("_end", &CoreLevelsData::_end));
  static const auto& codec = *new auto(
      codec::Record<NextCoreLevelData>(codec::Rules::Config)
          .Field("_enable", &NextCoreLevelData::_enable)
          .Field("_excludeLevels", &NextCoreLevelData::_excludeLevels, codec::ListOf<CoreLevelsData>(levels)));
  return codec.ReadTextInto(text, out);
}

NextCoreLevelDataProvider::NextCoreLevelDataProvider(config::IConfigDatabase& configDatabase,
                                                     const storage::RunCoreData& runCoreData,
                                                     const config::IContentLimitDataProvider& contentLimit)
    : _configDatabase(configDatabase), _runCoreData(runCoreData), _contentLimit(contentLimit) {}

void NextCoreLevelDataProvider::Initialize() {
  _enable = false;
  _excludeLevels.clear();
  const auto data = _configDatabase.GetConfig<NextCoreLevelData>(config::EConfigType::NextCoreLevel);
  if (!data) return;
  _enable = data->Enable();
  // A reversed range such as 9 to 5 holds no level and is dropped.
  for (const auto& range : data->ExcludeLevels())
    if (range.End() >= range.Begin()) _excludeLevels.push_back(range);
  // The exit level joins as a range of one, so 40 adds 40 to 40. It is read just here; a later
  // change of the run data needs another Initialize.
  if (_runCoreData.Data && _runCoreData.Data->ExitLevel > 0)
    _excludeLevels.emplace_back(_runCoreData.Data->ExitLevel, _runCoreData.Data->ExitLevel);
}

bool NextCoreLevelDataProvider::IsNextLevel(std::int32_t level) const {
  if (!_enable) return false;
  // The limit names the first level this version does not offer; one of 0 or below was
  // not read and limits nothing.
  const std::int32_t lastLevel = _contentLimit.LastLevelNumber();
  // With a limit of 100, level 99 passes this test and level 100 does not.
  if (lastLevel > 0 && level >= lastLevel) return false;
  for (const auto& range : _excludeLevels)
    if (level >= range.Begin() && level <= range.End()) return false;
  return true;
}

}  // namespace board
