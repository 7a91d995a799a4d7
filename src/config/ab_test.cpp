#include "config/ab_test.h"

#include <nlohmann/json.hpp>

#include "config/config_json.h"
#include "contracts/analytics/analytics.h"
#include "storage/record_json.h"

namespace config {

namespace {

contracts::AnalyticsValue ValueOf(const std::optional<std::string>& text) {
  if (!text) return std::monostate{};
  return *text;
}

bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

nlohmann::json JsonOf(const std::optional<std::string>& text) { return text ? nlohmann::json(*text) : nullptr; }

// Saved records write an absent value as null.
bool ReadSavedText(const nlohmann::json& object, const char* key, std::optional<std::string>& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (it->is_null()) {
    out.reset();
    return true;
  }
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

bool ReadConfig(const std::string& text, ABTestData& out) {
  const auto object = config_json::ParseObject(text);
  config_json::ReadMember(object, "ABTestName", out.ABTestName);
  config_json::ReadMember(object, "ABTestCohort", out.ABTestCohort);
  return true;
}

bool ReadRecord(const std::string& text, ABTestData& out) {
  const auto object = storage::record_json::ParseObject(text);
  if (!object) return false;
  ABTestData record;
  if (!ReadSavedText(*object, "ABTestName", record.ABTestName) ||
      !ReadSavedText(*object, "ABTestCohort", record.ABTestCohort))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const ABTestData& record) {
  return nlohmann::json{{"ABTestName", JsonOf(record.ABTestName)}, {"ABTestCohort", JsonOf(record.ABTestCohort)}}
      .dump();
}

void ABTestStorage::SetABTestName(std::optional<std::string> data) {
  if (_data.ABTestName == data) return;
  _data.ABTestName = std::move(data);
  Changed();
}

void ABTestStorage::SetABTestCohort(std::optional<std::string> data) {
  if (_data.ABTestCohort == data) return;
  _data.ABTestCohort = std::move(data);
  Changed();
}

void ABTestController::Launch() {
  // Without any readable record the player counts as in no test.
  const auto& configured = _dataProvider.GetData();
  if (configured && !(IsEmpty(configured->ABTestName) && IsEmpty(configured->ABTestCohort)) &&
      (configured->ABTestName != _storage.GetABTestName() || configured->ABTestCohort != _storage.GetABTestCohort())) {
    const ABTestData data = *configured;
    _storage.SetABTestName(data.ABTestName);
    _storage.SetABTestCohort(data.ABTestCohort);
    contracts::AnalyticsParameters parameters;
    _commonAnalyticsHelper.WriteCurrentStoryLevel(parameters);
    _commonAnalyticsHelper.WriteCurrentStoryLevelName(parameters);
    _commonAnalyticsHelper.WritePlayerCohort(parameters);
    parameters["ABTestName"] = ValueOf(data.ABTestName);
    parameters["ABTestCohort"] = ValueOf(data.ABTestCohort);
    _analyticsMediator.ReportEvent(EventName, parameters);
  }
  OnDone.Raise();
}

void ABTestController::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace config
