/*
 * Checks how the provider decides whether play may go on to a given level. A test puts a JSON
 * record in the text database and, where it matters, sets the content limit or the run's exit
 * level. It then calls `Provider()`, which builds and initialises a new provider over those shared
 * inputs, so they are set first. The last test reads the default record from the content folder
 * instead.
 */
#include "board/loading/next_core_level.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/content_limit.h"
#include "config/text_config_database.h"
#include "storage/player_records.h"

namespace {

using namespace board;

class NextCoreLevelTest : public ::testing::Test {
 protected:
  void Configure(const std::string& text) { database.texts[config::EConfigType::NextCoreLevel] = text; }
  NextCoreLevelDataProvider& Provider() {
    // Assigning here destroys the former provider, so a reference from an earlier call must not be
    // used after this one.
    provider = std::make_unique<NextCoreLevelDataProvider>(database, run, limit);
    provider->Initialize();
    return *provider;
  }

  config::testing::TextConfigDatabase database;
  storage::RunCoreData run;
  struct Limit : config::IContentLimitDataProvider {
    // Left at 0 the limit sets no bound: the range tests pass levels above it.
    std::int32_t last = 0;
    std::int32_t LastQuestId() const override { return 0; }
    std::int32_t LastLevelNumber() const override { return last; }
  } limit;
  std::unique_ptr<NextCoreLevelDataProvider> provider;
};

TEST_F(NextCoreLevelTest, WithoutARecordNoLevelIsPlayedOn) {
  auto& p = Provider();
  EXPECT_FALSE(p.Enable());
  for (int level : {1, 2, 100}) EXPECT_FALSE(p.IsNextLevel(level));
}

TEST_F(NextCoreLevelTest, TheLastLevelOfTheContentIsPlayedOnToButNoneBeyondIt) {
  Configure(R"({"_enable":true,"_excludeLevels":[]})");
  limit.last = 121;  // the first level past the 120 offered
  auto& p = Provider();
  for (int level : {2, 119, 120}) EXPECT_TRUE(p.IsNextLevel(level)) << level;
  for (int level : {121, 500}) EXPECT_FALSE(p.IsNextLevel(level)) << level;
}

TEST_F(NextCoreLevelTest, SwitchedOffMeansNoLevelEvenWithRanges) {
  Configure(R"({"_enable":false,"_excludeLevels":[{"_begin":5,"_end":7}]})");
  auto& p = Provider();
  EXPECT_FALSE(p.IsNextLevel(4));
  EXPECT_FALSE(p.IsNextLevel(8));
}

TEST_F(NextCoreLevelTest, RangesAreInclusiveAndMayOverlap) {
  // Level 7 lies in two ranges and is simply excluded. The range from 30 to 20 runs backwards and
  // covers nothing, so 20, 25 and 30 pass.
  Configure(
      R"({"_enable":true,"_excludeLevels":[{"_begin":5,"_end":7},{"_begin":7,"_end":9},{"_begin":30,"_end":20}]})");
  auto& p = Provider();
  EXPECT_TRUE(p.Enable());
  for (int level : {5, 6, 7, 8, 9}) EXPECT_FALSE(p.IsNextLevel(level)) << level;
  for (int level : {4, 10, 20, 25, 30}) EXPECT_TRUE(p.IsNextLevel(level)) << level;
}

TEST_F(NextCoreLevelTest, AWideRangeIsHeldWithoutExpanding) {
  // The end is the largest 32-bit value. Listing each level would take over two billion entries,
  // and an int counter stepping past the end would overflow.
  Configure(R"({"_enable":true,"_excludeLevels":[{"_begin":100,"_end":2147483647}]})");
  auto& p = Provider();
  EXPECT_TRUE(p.IsNextLevel(99));
  EXPECT_FALSE(p.IsNextLevel(2147483647));
}

TEST_F(NextCoreLevelTest, TheRunsExitLevelIsExcluded) {
  Configure(R"({"_enable":true})");
  run.Data = std::make_shared<storage::CoreSceneData>();
  run.Data->ExitLevel = 12;
  auto& p = Provider();
  EXPECT_FALSE(p.IsNextLevel(12));
  EXPECT_TRUE(p.IsNextLevel(11));
  // Exit level 0 means there is none, so even level 0 is not excluded.
  run.Data->ExitLevel = 0;
  auto& q = Provider();
  EXPECT_TRUE(q.IsNextLevel(12));
  EXPECT_TRUE(q.IsNextLevel(0));
}

TEST_F(NextCoreLevelTest, ABadRecordReadsAsNone) {
  // A string where a boolean belongs spoils the whole record, and the answer is the same as with
  // no record.
  Configure(R"({"_enable":"yes"})");
  EXPECT_FALSE(Provider().IsNextLevel(3));
}

TEST(NextCoreLevelDefaults, TheBuiltInDefaultTextReads) {
  std::ifstream in(std::string(DINER_CONTENT_DIR) + "/config/defaults/NextCoreLevel.json");
  std::ostringstream text;
  text << in.rdbuf();
  NextCoreLevelData data;
  ASSERT_TRUE(ReadConfig(text.str(), data));
  EXPECT_TRUE(data.Enable());
  EXPECT_TRUE(data.ExcludeLevels().empty());
}

}  // namespace
