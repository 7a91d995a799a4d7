#include "config/ab_test.h"

#include "contracts/analytics/analytics.h"
#include "engine/core/record_codec.h"

namespace config {

namespace {

contracts::AnalyticsValue ValueOf(const std::optional<std::string>& text) {
  if (!text) return std::monostate{};
  return *text;
}

bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Saved records write an absent value as null; configuration texts may leave it out.
const engine::record_codec::Record<ABTestData>& ABTestCodec(engine::record_codec::Rules rules) {
  namespace rc = engine::record_codec;
  const auto make = [](rc::Rules r) {
    return rc::Record<ABTestData>(r)
        .Field("ABTestName", &ABTestData::ABTestName, rc::MaybeOf<std::string>(rc::Text{}))
        .Field("ABTestCohort", &ABTestData::ABTestCohort, rc::MaybeOf<std::string>(rc::Text{}));
  };
  static const auto saved = make(rc::Rules::Saved);
  static const auto config = make(rc::Rules::Config);
  return rules == rc::Rules::Config ? config : saved;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, ABTestData& out) {
  return ABTestCodec(engine::record_codec::Rules::Config).ReadTextInto(text, out);
}

bool ReadRecord(const std::string& text, ABTestData& out) {
  return engine::record_codec::ReadInto(ABTestCodec(engine::record_codec::Rules::Saved), text, out);
}

std::string WriteRecord(const ABTestData& record) {
  return ABTestCodec(engine::record_codec::Rules::Saved).WriteText(record);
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
