/*
 * Reports two events and compares the whole file the mediator writes. Each event is one JSON
 * object on its own line, added after the one before.
 */
#include "services/local_analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "config/config_test_support.h"
#include "engine/files/files.h"

namespace {

using config::testing::TempFolder;
using services::LocalAnalyticsMediator;

TEST(LocalAnalytics, EventsAreAppendedAsJsonLines) {
  TempFolder folder;
  LocalAnalyticsMediator mediator(folder.File("events.jsonl"));
  // Given name first, the parameters come out cohort first because keys are sorted; the monostate
  // becomes null.
  mediator.ReportEvent("ABTest", {{"ABTestName", std::string("t")}, {"ABTestCohort", std::monostate{}}});
  mediator.ReportEvent("Other", {{"Level_id", std::int64_t{3}}, {"ok", true}, {"share", 0.5}});
  EXPECT_EQ(engine::Files::ReadText(folder.File("events.jsonl")).value_or(""),
            "{\"event\":\"ABTest\",\"parameters\":{\"ABTestCohort\":null,\"ABTestName\":\"t\"}}\n"
            "{\"event\":\"Other\",\"parameters\":{\"Level_id\":3,\"ok\":true,\"share\":0.5}}\n");
}

}  // namespace
