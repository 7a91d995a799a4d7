#include "board/tutorial/hard_tutorial_config.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "config/config_database.h"
#include "config/config_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace board {

void ReadValue(const nlohmann::json& value, HardTutorialConfig& out) {
  if (!value.is_object()) throw config::config_json::ConfigReadError("a tutorial row must be an object");
  config::config_json::ReadMember(value, "_levelName", out._levelName);
  config::config_json::ReadMember(value, "_builderName", out._builderName);
  config::config_json::ReadMember(value, "_type", out._type);
  config::config_json::ReadMember(value, "_completeConditions", out._completeConditions);
  config::config_json::ReadMember(value, "_steps", out._steps);
  config::config_json::ReadMember(value, "_enable", out._enable);
}

bool ReadConfig(const std::string& text, std::vector<HardTutorialConfig>& out) {
  const auto value = config::config_json::Parse(text);
  if (!value.is_array()) throw config::config_json::ConfigReadError("expected an array of tutorial rows");
  std::vector<HardTutorialConfig> rows;
  config::config_json::ReadValue(value, rows);
  out = std::move(rows);
  return true;
}

void HardTutorialConfigProvider::Initialize() {
  _tutorials.clear();
  const auto rows = _configDatabase.GetConfig<std::vector<HardTutorialConfig>>(config::EConfigType::CoreHardTutorial);
  if (!rows) return;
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

bool HardTutorialConfigProvider::CheckTutorialStepEnabled(const std::string& tutorialName,
                                                          const std::string& stepName) const {
  const HardTutorialConfig* row = GetTutorial(tutorialName);
  if (!row) return false;
  for (const std::string& step : row->Steps())
    if (step == stepName) return true;
  return false;
}

const HardTutorialConfig* HardTutorialConfigProvider::GetTutorial(const std::string& tutorialName) const {
  const auto it = _tutorials.find(tutorialName);
  return it == _tutorials.end() ? nullptr : &it->second;
}

std::string HardTutorialLevelNameParser::GetName(const std::string& value) const {
  static constexpr std::string_view kPrefix = "QZ_";
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t at = value.find(kPrefix); at != std::string::npos; at = value.find(kPrefix, at + 1)) {
    std::size_t end = at + kPrefix.size();
    while (end < value.size() && isDigit(value[end])) ++end;
    if (end > at + kPrefix.size()) return value.substr(at, end - at);
  }
  return {};
}

namespace {

const engine::record_codec::Record<HardTutorialStateStorageData>& CoreHardTutorialStateCodec() {
  namespace rc = engine::record_codec;
  static const auto codec = rc::Record<HardTutorialStateStorageData>(rc::Rules::Saved)
                                .Field("TutorialState", &HardTutorialStateStorageData::TutorialState);
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, HardTutorialStateStorageData& out) {
  return engine::record_codec::ReadInto(CoreHardTutorialStateCodec(), text, out);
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
