/*
 * Loads the tutorial rows from JSON into a table keyed by level name, answers lookups against it,
 * and keeps the completed tutorials as a saved record. Initialize has to run before the lookups;
 * until then there are no rows and both checks answer false. The name parser yields the key for
 * those lookups from a full level name.
 */
#include "board/tutorial/hard_tutorial_config.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "config/config_database.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace board {

engine::Result<void> ReadConfig(const std::string& text, std::vector<HardTutorialConfig>& out) {
  // Built once on the first call and never freed, so it can't be destroyed at exit while something
  // still uses it.
  static const auto& rows = *new auto(
      codec::ListOf<HardTutorialConfig>(codec::Record<HardTutorialConfig>(codec::Rules::Config)
                                            .NotAnObject("a tutorial row must be an object")
                                            .Field("_levelName", &HardTutorialConfig::_levelName)
                                            .Field("_builderName", &HardTutorialConfig::_builderName)
                                            .Field("_type", &HardTutorialConfig::_type)
                                            .Field("_completeConditions", &HardTutorialConfig::_completeConditions)
                                            .Field("_steps", &HardTutorialConfig::_steps, codec::ListOf<std::string>())
                                            .Field("_enable", &HardTutorialConfig::_enable)));
  // Keeps the parsed text alive, as value refers into it until Read is done.
  const auto kept = engine::record_codec::ParseContentText(text);
  const auto& value = *kept;
  // Tested first, because a discarded value is not an array either and would get the wrong
  // message.
  if (value.is_discarded()) return engine::LoadError::At({}, "not a JSON text");
  if (!value.is_array()) return engine::LoadError::At({}, "expected an array of tutorial rows");
  return rows.Read(value, out, codec::Context{codec::Rules::Config, {}});
}

void HardTutorialConfigProvider::Initialize() {
  // Emptied up front, so the early returns below leave no rows rather than those of an earlier
  // load.
  _tutorials.clear();
  const auto rows = _configDatabase.GetConfig<std::vector<HardTutorialConfig>>(config::EConfigType::CoreHardTutorial);
  if (!rows) return;
  // Filled aside and moved in only after the last row passes, so a bad row 3 doesn't leave rows 0
  // to 2 in force.
  std::unordered_map<std::string, HardTutorialConfig> table;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const HardTutorialConfig& row = (*rows)[i];
    const std::string at = "HardTutorialConfigProvider: CoreHardTutorial[" + std::to_string(i) + "]._levelName: ";
    if (row._levelName.empty()) {
      engine::Log::Exception(at + "missing; no scripted tutorial starts in this level scene");
      return;
    }
    if (!table.emplace(row._levelName, row).second) {
      engine::Log::Exception(at + "'" + row._levelName +
                             "' is given twice; no scripted tutorial starts in this level scene");
      return;
    }
  }
  _tutorials = std::move(table);
}

bool HardTutorialConfigProvider::CheckTutorialEnabled(const std::string& tutorialName) const {
  const HardTutorialConfig* row = GetTutorial(tutorialName);
  return row && row->Enable();
}

// Looks only at the step list, by exact match; a disabled row still answers true for a step it
// lists.
bool HardTutorialConfigProvider::CheckTutorialStepEnabled(const std::string& tutorialName,
                                                          const std::string& stepName) const {
  const HardTutorialConfig* row = GetTutorial(tutorialName);
  if (!row) return false;
  for (const std::string& step : row->Steps())
    if (step == stepName) return true;
  return false;
}

// The pointer goes into the table and is invalid after the next Initialize; a caller that needs
// the row for longer copies it, as TryStartTutorial does.
const HardTutorialConfig* HardTutorialConfigProvider::GetTutorial(const std::string& tutorialName) const {
  const auto it = _tutorials.find(tutorialName);
  return it == _tutorials.end() ? nullptr : &it->second;
}

std::string HardTutorialLevelNameParser::GetName(const std::string& value) const {
  static constexpr std::string_view kPrefix = "QZ_";
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // An occurrence without digits is passed over: "QZ_a_QZ_12b" fails at 0, is searched again from
  // 1 and gives "QZ_12".
  for (std::size_t at = value.find(kPrefix); at != std::string::npos; at = value.find(kPrefix, at + 1)) {
    std::size_t end = at + kPrefix.size();
    while (end < value.size() && isDigit(value[end])) ++end;
    if (end > at + kPrefix.size()) return value.substr(at, end - at);
  }
  // An empty name never matches a row, since Initialize refuses an empty _levelName.
  return {};
}

namespace {

// Shared by reading and writing, so both use the same field name.
const codec::Record<HardTutorialStateStorageData>& CoreHardTutorialStateCodec() {
  static const auto& codec = *new auto(codec::Record<HardTutorialStateStorageData>(codec::Rules::Saved)
                                           .Field("TutorialState", &HardTutorialStateStorageData::TutorialState));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, HardTutorialStateStorageData& out) {
  return codec::ReadInto(CoreHardTutorialStateCodec(), text, out);
}

std::string WriteRecord(const HardTutorialStateStorageData& record) {
  return CoreHardTutorialStateCodec().WriteText(record);
}

void CoreHardTutorialStateStorage::SetTutorialState(ETutorialType value) {
  if (_data.TutorialState == value) return;
  _data.TutorialState = value;
  Changed();
}

}  // namespace board
