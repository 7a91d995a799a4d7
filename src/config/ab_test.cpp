/*
 * Holds the A/B pair's text codecs and the start-up step that takes over a new pair. Launch
 * compares the configured pair with the saved one; when they differ and the configured pair is not
 * blank, it saves both values and then reports one analytics event. OnDone is raised on either
 * path, before Launch returns.
 */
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
const codec::Record<ABTestData>& ABTestCodec(codec::Rules rules) {
  const auto make = [](codec::Rules r) {
    return codec::Record<ABTestData>(r)
        .Field("ABTestName", &ABTestData::ABTestName, codec::MaybeOf<std::string>(codec::Text{}))
        .Field("ABTestCohort", &ABTestData::ABTestCohort, codec::MaybeOf<std::string>(codec::Text{}));
  };
  // Both codecs are built on the first call, whichever rules are asked for, and stay alive until
  // exit, so the returned reference remains valid for callers.
  static const auto saved = make(codec::Rules::Saved);
  static const auto config = make(codec::Rules::Config);
  return rules == codec::Rules::Config ? config : saved;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, ABTestData& out) {
  return ABTestCodec(codec::Rules::Config).ReadTextInto(text, out);
}

bool ReadRecord(const std::string& text, ABTestData& out) {
  return codec::ReadInto(ABTestCodec(codec::Rules::Saved), text, out);
}

std::string WriteRecord(const ABTestData& record) { return ABTestCodec(codec::Rules::Saved).WriteText(record); }

void ABTestStorage::SetABTestName(std::optional<std::string> data) {
  // Optional equality keeps absent and empty text apart, so going from no value to "" counts as a
  // change.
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
  // A pair whose two values are both absent or empty is skipped, which leaves the saved pair in
  // place instead of erasing it. One non-empty value is enough: a configured name "A" without a
  // cohort, over a saved "A" and "B", goes through and makes the saved cohort absent.
  if (configured && !(IsEmpty(configured->ABTestName) && IsEmpty(configured->ABTestCohort)) &&
      (configured->ABTestName != _storage.GetABTestName() || configured->ABTestCohort != _storage.GetABTestCohort())) {
    const ABTestData data = *configured;
    // Once saved, the pair equals the configured one, so a later Launch with the same
    // configuration reports nothing.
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
