// The analytics lists' flows, held to the lists themselves: every listed event is written
// by a flow that checks its log against its lists, or named as one no flow can reach, with
// why; each flow is a test of this program and names only events of its lists.

#include "analytics_lists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace composition {
namespace {

using testing::AnalyticsListsOf;

std::set<std::string> RegisteredTests() {
  std::set<std::string> names;
  const auto* unit = ::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit->total_test_suite_count(); ++i) {
    const auto* suite = unit->GetTestSuite(i);
    for (int j = 0; j < suite->total_test_count(); ++j)
      names.insert(std::string(suite->name()) + "." + suite->GetTestInfo(j)->name());
  }
  return names;
}

TEST(AnalyticsListsFlows, EveryListedEventIsWrittenByAFlowOrNamedUnreachedWithWhy) {
  const std::set<std::string> tests = RegisteredTests();
  for (const AnalyticsListsOf group :
       {testing::AnalyticsLists, testing::ChainLevelAnalyticsLists, testing::ChestLevelAnalyticsLists,
        testing::ChestHomeAnalyticsLists, testing::TrainLevelAnalyticsLists}) {
    std::set<std::string> labels, written, unreached;
    for (const auto& list : group()) labels.insert(testing::ListLabel(list));
    for (const auto& flow : testing::ListedEventsFlows()) {
      if (flow.lists != group) continue;
      EXPECT_TRUE(tests.count(flow.test)) << flow.test << " is no test";
      for (const char* event : flow.events) {
        EXPECT_TRUE(labels.count(event)) << event << " of " << flow.test << " has no list";
        written.insert(event);
      }
    }
    for (const auto& event : testing::UnreachedListedEvents()) {
      if (event.lists != group) continue;
      EXPECT_TRUE(labels.count(event.event)) << event.event << " has no list";
      EXPECT_FALSE(std::string(event.why).empty()) << event.event;
      EXPECT_FALSE(written.count(event.event)) << event.event << " is written by a flow";
      unreached.insert(event.event);
    }
    for (const auto& label : labels)
      EXPECT_TRUE(written.count(label) || unreached.count(label))
          << label << " is written by no flow and not named as unreached";
  }
}

}  // namespace
}  // namespace composition
