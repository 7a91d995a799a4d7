// The labels due at the player's story level and quest-day progress, read from the
// FetchablesConfig record.
#include "startup/content/remote_fetchables_config.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "meta/quests/quest_storages.h"
#include "storage/player_records.h"

namespace {

using Labels = std::vector<std::string>;

// Feeds a small JSON record to the labels provider and compares its queries at chosen levels, days
// and progress values. The database hands its text to the reader during Initialize; after that the
// queries combine the stored entries with whatever the two player storages hold at the moment. The
// fixture initializes the provider at once, so its tests just move the player with At. The last
// two tests work without it, to cover a provider with no record and the parsing alone.
class LabelsConfigDatabase : public config::IConfigDatabase {
 public:
  bool TryGetConfig(config::EConfigType type, const config::ConfigTextReader& reader) override {
    // Empty text plays the part of a missing record: the reader is not called and the result is
    // false.
    if (type != config::EConfigType::FetchablesConfig || text.empty()) return false;
    return reader(text);
  }
  std::string text;
};

// Entries: "a" (level 1, day 1, progress 0), "b" + "c" (level 5, day 1, progress 1),
// "a" again with "d" (level 3, day 2, progress 0), "e" (level 9, day 4, progress 2).
constexpr const char* kRecord = R"({"_remoteLabels": [
  {"_labels": ["a"], "_downloadLevel": 1, "_requiredDayNumber": 1, "_requiredDayProgress": 0},
  {"_labels": ["b", "c"], "_downloadLevel": 5, "_requiredDayNumber": 1, "_requiredDayProgress": 1},
  {"_labels": ["a", "d"], "_downloadLevel": 3, "_requiredDayNumber": 2, "_requiredDayProgress": 0},
  {"_labels": ["e"], "_downloadLevel": 9, "_requiredDayNumber": 4, "_requiredDayProgress": 2}
]})";

struct LabelsFixture : ::testing::Test {
  LabelsFixture() {
    // The text has to be in place before Initialize, which is when the provider reads the record.
    database.text = kRecord;
    provider.Initialize();
  }
  // Changes the storages only. The provider is not told, so the next query has to pick the values
  // up itself.
  void At(int level, int day, int progress) {
    progressStorage.SetLevel(level);
    dayState.SetDayNumber(day);
    dayState.SetDayProgress(progress);
  }
  LabelsConfigDatabase database;
  meta::DayStateStorage dayState;
  storage::PlayerProgressStorage progressStorage;
  startup::RemoteFetchablesConfigDataProvider provider{database, dayState, progressStorage};
};

TEST_F(LabelsFixture, DayQueriesSplitDueFromPassedProgressAndKeepOrderAndDuplicates) {
  // An entry is due when its day is earlier than the current one, or is the same day with a
  // required progress not above the current. Passed is the same with a strictly lower progress.
  // The day query ignores progress. At day 1, progress 1, entry "b", "c" requires 1: due, not
  // passed.
  struct Case {
    int day, progress;
    Labels atProgress, passed, atDay;
  };
  const Case cases[] = {
      // A new player: the first entry is due but not passed yet.
      {1, 0, {"a"}, {}, {"a", "b", "c"}},
      // One quest of day 1 passed: the first entry is passed, the second due.
      {1, 1, {"a", "b", "c"}, {"a"}, {"a", "b", "c"}},
      // On day 2 every day-1 entry is due and passed, whatever its progress.
      {2, 0, {"a", "b", "c", "a", "d"}, {"a", "b", "c"}, {"a", "b", "c", "a", "d"}},
      {3, 7, {"a", "b", "c", "a", "d"}, {"a", "b", "c", "a", "d"}, {"a", "b", "c", "a", "d"}},
      {4, 2, {"a", "b", "c", "a", "d", "e"}, {"a", "b", "c", "a", "d"}, {"a", "b", "c", "a", "d", "e"}},
  };
  for (const auto& c : cases) {
    // The level stays at 1 while entries of level 5 and 9 are returned, so the level plays no part
    // in these queries.
    At(1, c.day, c.progress);
    EXPECT_EQ(provider.GetLabelsAtProgress(), c.atProgress) << "day " << c.day << " progress " << c.progress;
    EXPECT_EQ(provider.GetLabelsAtPassedProgress(), c.passed) << "day " << c.day << " progress " << c.progress;
    EXPECT_EQ(provider.GetLabelsAtDay(), c.atDay) << "day " << c.day << " progress " << c.progress;
  }
}

TEST_F(LabelsFixture, LevelQueryIgnoresTheDayAndTheDayQueriesIgnoreTheLevel) {
  At(4, 1, 0);
  // Level 4 admits the entries of level 1 and 3. The entry of level 5 lies between them in the
  // record and is skipped, and "a" appears twice because both entries name it.
  EXPECT_EQ(provider.GetLabelsAtLevel(), (Labels{"a", "a", "d"}));
  EXPECT_EQ(provider.GetLabelsAtProgress(), Labels{"a"});
  At(1, 4, 2);
  EXPECT_EQ(provider.GetLabelsAtLevel(), Labels{"a"});
  EXPECT_EQ(provider.GetLabelsAtProgress().size(), 6u);
}

TEST_F(LabelsFixture, MaximaAreTheGreatestDueValuesAndZeroWhenNothingQualifies) {
  At(4, 2, 0);
  // Of the levels 1, 5, 3 and 9, those up to 4 are 1 and 3.
  EXPECT_EQ(provider.GetMaximumAtLevelLimit(), 3);
  // This is a day number: on day 2 the due entries require days 1, 1 and 2, while their required
  // progress is at most 1.
  EXPECT_EQ(provider.GetMaximumAtProgressLimit(), 2);
  // Lies below the requirements of all entries, the lowest being level 1 and day 1.
  At(0, 0, 0);
  EXPECT_EQ(provider.GetMaximumAtLevelLimit(), 0);
  EXPECT_EQ(provider.GetMaximumAtProgressLimit(), 0);
  EXPECT_TRUE(provider.GetLabelsAtLevel().empty());
}

TEST_F(LabelsFixture, DebugListHoldsEveryLabelAlsoOfEntriesNotYetDue) {
  At(1, 1, 0);
  EXPECT_EQ(provider.GetAllLabelsDebug(), (Labels{"a", "b", "c", "a", "d", "e"}));
}

TEST_F(LabelsFixture, ProgressIsReadAtEveryCall) {
  At(1, 1, 0);
  EXPECT_EQ(provider.GetLabelsAtPassedProgress(), Labels{});
  // No second Initialize follows, so the changed answer can come only from reading the storage
  // again.
  dayState.SetDayProgress(1);
  EXPECT_EQ(provider.GetLabelsAtPassedProgress(), Labels{"a"});
}

TEST(RemoteFetchablesLabels, WithoutARecordOrBeforeReadingEveryQueryIsEmpty) {
  LabelsConfigDatabase database;
  meta::DayStateStorage dayState;
  storage::PlayerProgressStorage progressStorage;
  startup::RemoteFetchablesConfigDataProvider provider{database, dayState, progressStorage};
  // Day 5 and level 50 would make every entry of kRecord due, so the empty answers below come from
  // the absent record and not from a low player state.
  dayState.SetDayNumber(5);
  progressStorage.SetLevel(50);
  EXPECT_TRUE(provider.GetLabelsAtLevel().empty()) << "before Initialize";
  provider.Initialize();
  EXPECT_TRUE(provider.GetAllLabelsDebug().empty()) << "no record";
  EXPECT_EQ(provider.GetMaximumAtProgressLimit(), 0);
}

TEST(RemoteFetchablesLabels, RecordReadsItsDeclaredKeysAndRefusesAWrongType) {
  startup::RemoteFetchablesConfigData record;
  ASSERT_TRUE(startup::ReadConfig(kRecord, record));
  ASSERT_EQ(record.RemoteLabels().size(), 4u);
  EXPECT_EQ(record.RemoteLabels()[1].Labels(), (Labels{"b", "c"}));
  EXPECT_EQ(record.RemoteLabels()[3].DownloadLevel(), 9);
  EXPECT_EQ(record.RemoteLabels()[3].RequiredDayNumber(), 4);
  EXPECT_EQ(record.RemoteLabels()[3].RequiredDayProgress(), 2);
  startup::RemoteFetchablesConfigData bad;
  // The value of _labels is a string where a list is expected. The error names the whole path with
  // the index of the entry, so a bad entry can be found in a long record.
  const auto read = startup::ReadConfig(R"({"_remoteLabels": [{"_labels": "a"}]})", bad);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Error().field, "_remoteLabels[0]._labels");
}

}  // namespace
