/*
 * Checks how the running version selects the quest and level limits, and how version texts are
 * parsed and ranked. Read sets up a fresh one-entry database for each case, initializes the
 * provider and returns the limits with a flag for a logged exception, so a table row states the
 * whole outcome.
 */
#include "config/content_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "config/application_version.h"
#include "config/config_chain.h"
#include "config_test_support.h"

namespace config::testing {
namespace {

// The flag separates outcomes that both give 0 and 0: an empty record is quiet, a failed lookup is
// logged.
struct Limit {
  std::int32_t quest, level;
  bool logged;
};

Limit Read(const char* record, const char* version) {
  LogCapture log;
  ConfigDatabaseAsset asset({Entry(EConfigType::ContentLimit, record)}, {});
  VellumConfigSerializer serializer;
  DefaultAssetConfigDatabase database(asset, serializer);
  ApplicationVersionProvider versionProvider(version);
  ContentLimitDataProvider provider(database, versionProvider);
  // The limits are 0 until Initialize runs, the same values a failed lookup leaves.
  EXPECT_EQ(provider.LastLevelNumber(), 0);
  provider.Initialize();
  // The failure is logged as an exception, at the engine's exception level.
  bool logged = false;
  // Both the level and the name must match, because the serializer logs an unreadable record
  // itself and that line must not count.
  for (const auto& [level, line] : log.lines)
    if (level == engine::LogLevel::Exception && line.find("ContentLimitDataProvider") != std::string::npos)
      logged = true;
  return {provider.LastQuestId(), provider.LastLevelNumber(), logged};
}

constexpr const char* TwoVersions =
    R"({"2.3.0": {"QuestId": 30, "Level": 300}, "2.5.0": {"QuestId": 50, "Level": 500}})";

TEST(ContentLimit, RunningVersionPicksItsEntryWithinTheConfiguredRange) {
  struct Case {
    const char* record;
    const char* version;
    Limit expected;
  };
  // Outside the configured range the nearest end answers; inside it the version text must equal a
  // key exactly.
  const Case cases[] = {
      {TwoVersions, "2.1.0", {30, 300, false}},  // below the range: the lowest entry
      {TwoVersions, "2.7.1", {50, 500, false}},  // above: the highest
      {TwoVersions, "2.5.0", {50, 500, false}},
      {TwoVersions, "2.4.0", {0, 0, true}},  // inside the range without an entry of its own
      {TwoVersions, "2.5", {0, 0, true}},    // 2.5 ranks between 2.3.0 and 2.5.0
      {R"({"2.05.0": {"QuestId": 5, "Level": 50}})",
       "2.5.0",
       {0, 0, true}},  // the key reads as 2.5.0, its text differs
      {R"({"latest": {"QuestId": 5, "Level": 50}})", "2.5.0", {0, 0, true}},
      {"{}", "2.5.0", {0, 0, false}},
      {"null", "2.5.0", {0, 0, false}},
      {R"({"2.5.0": {"QuestId": "x"}})", "2.5.0", {0, 0, false}},  // unreadable record: the serializer logs it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " @ " + c.version);
    const auto got = Read(c.record, c.version);
    EXPECT_EQ(got.quest, c.expected.quest);
    EXPECT_EQ(got.level, c.expected.level);
    EXPECT_EQ(got.logged, c.expected.logged);
  }
}

TEST(VersionNumber, ParsesTwoToFourPartsAndRanksAMissingPartLowest) {
  EXPECT_EQ(VersionNumber::Parse("2.05.0")->ToString(), "2.5.0");
  // Refused are fewer than two parts, more than four, an empty part, letters, a sign and a leading
  // blank.
  for (const char* bad : {"2", "", "2.x", "1.2.3.4.5", "-1.0", "1..2", "1.2.", " 1.2"})
    EXPECT_FALSE(VersionNumber::Parse(bad)) << bad;
  EXPECT_LT(*VersionNumber::Parse("1.2"), *VersionNumber::Parse("1.2.0"));
  // Parts compare as numbers, so 10 ranks above 9 although its text sorts lower.
  EXPECT_LT(*VersionNumber::Parse("1.2.9"), *VersionNumber::Parse("1.2.10"));
  EXPECT_LT(*VersionNumber::Parse("1.10"), *VersionNumber::Parse("2.0"));
  EXPECT_EQ(*VersionNumber::Parse("1.02"), *VersionNumber::Parse("1.2"));
}

}  // namespace
}  // namespace config::testing
