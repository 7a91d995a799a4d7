/*
 * Checks the saved win, lose and design-change counters, the unsaved session count beside them,
 * and the JSON record behind the saved ones. The fixture counts change notifications, so the tests
 * can tell a call that writes from one that does not. Won and Lost replay the calls made at the
 * end of a level. The last tests take the record through text and through a key-value store, to
 * show what survives a restart.
 */
#include "config/conditions/conditions_storage.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/storage/key_value_store.h"
#include "storage/save_layer.h"

namespace {

using config::ConditionsStorage;
using config::ConditionsStorageData;

class ConditionsStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The returned subscription is kept in a member so that counting lasts for the whole test.
    _changes = storage.OnDataChanged.Subscribe([this] { ++changes; });
  }

  // What the level scene's tracker does at the end of a level.
  void Won() {
    storage.AddWinCount(1);
    storage.SetLoseCount(0);
    session.SetSessionLevelsCompleted(session.SessionLevelsCompleted() + 1);
    // SetLoseCount clears only the streak, so the session's losses need this call of their own.
    storage.ResetSessionLoseCount();
  }
  void Lost() {
    storage.SetWinCount(0);
    // Adds to both the lose streak and the session's lose count.
    storage.AddLoseCount(1);
  }

  ConditionsStorage storage;
  config::ConditionsVirtualStorage session;
  int changes = 0;

 private:
  // Declared after the counter and the storage, so it is destroyed before either of them.
  engine::Subscription _changes;
};

TEST_F(ConditionsStorageTest, KeyAndFreshRecord) {
  EXPECT_EQ(storage.Key(), "ConditionsStorage");
  EXPECT_EQ(storage.DataType(), typeid(ConditionsStorageData));
  EXPECT_EQ(storage.Data(), ConditionsStorageData{});
  EXPECT_FALSE(storage.IsResetSessionLoseCountAfterDataInstalled());
  EXPECT_EQ(session.SessionLevelsCompleted(), 0);
}

TEST_F(ConditionsStorageTest, SettersOfAnEqualValueWriteNothingAdditionsAlwaysWrite) {
  // The counters are already 0, so these setters change nothing and must not raise a notification.
  storage.SetLoseCount(0);
  storage.SetWinCount(0);
  storage.SetDesignChangeCount(0);
  EXPECT_EQ(changes, 0);

  // An addition notifies even when it adds 0. Together with the reset and the two additions below,
  // that makes four notifications.
  storage.AddLoseCount(0);
  EXPECT_EQ(changes, 1);
  storage.ResetSessionLoseCount();
  EXPECT_EQ(changes, 2) << "a reset of a zero count still writes";
  storage.AddWinCount(0);
  storage.AddDesignChangeCount(0);
  EXPECT_EQ(changes, 4);

  storage.SetDesignChangeCount(3);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(storage.GetDesignChangeCount(), 3);
  storage.AddDesignChangeCount(2);
  EXPECT_EQ(storage.GetDesignChangeCount(), 5);
}

TEST_F(ConditionsStorageTest, StreaksFollowWinsAndLosses) {
  Won();
  Lost();
  Lost();
  EXPECT_EQ(storage.GetWinCount(), 0);
  EXPECT_EQ(storage.GetLoseCount(), 2);
  EXPECT_EQ(storage.GetSessionLoseCount(), 2);
  // The win after two losses starts the streak at 1 and clears both lose counts, while the session
  // total reaches 2 because losses do not lower it.
  Won();
  EXPECT_EQ(storage.GetWinCount(), 1);
  EXPECT_EQ(storage.GetLoseCount(), 0);
  EXPECT_EQ(storage.GetSessionLoseCount(), 0);
  EXPECT_EQ(session.SessionLevelsCompleted(), 2);
}

TEST_F(ConditionsStorageTest, SetLoseCountLeavesTheSessionCountAlone) {
  storage.AddLoseCount(3);
  storage.SetLoseCount(0);
  EXPECT_EQ(storage.GetLoseCount(), 0);
  EXPECT_EQ(storage.GetSessionLoseCount(), 3);
}

TEST_F(ConditionsStorageTest, ResetFlagUntilALossOrANewRecord) {
  storage.ResetSessionLoseCount();
  // The flag records that a reset happened since the current record was installed. The next loss
  // lowers it, and so does installing another record.
  EXPECT_TRUE(storage.IsResetSessionLoseCountAfterDataInstalled());
  storage.AddLoseCount(1);
  EXPECT_FALSE(storage.IsResetSessionLoseCountAfterDataInstalled());

  storage.ResetSessionLoseCount();
  const int before = changes;
  // The values are, in order, the win streak, the lose streak, the design changes and the
  // session's losses.
  storage.SetData(std::any(ConditionsStorageData{1, 2, 3, 4}));
  EXPECT_FALSE(storage.IsResetSessionLoseCountAfterDataInstalled());
  EXPECT_EQ(storage.GetWinCount(), 1);
  EXPECT_EQ(storage.GetSessionLoseCount(), 4);
  EXPECT_EQ(changes, before) << "installing a record raises nothing";

  storage.ResetSessionLoseCount();
  // Neither a string nor an empty any holds a record, so both calls must leave the counters and
  // the flag as they were.
  storage.SetData(std::any(std::string("not a record")));
  storage.SetData(std::any());
  EXPECT_TRUE(storage.IsResetSessionLoseCountAfterDataInstalled()) << "another type is ignored";
  EXPECT_EQ(storage.GetWinCount(), 1);
}

TEST_F(ConditionsStorageTest, CountersWrapInsteadOfOverflowing) {
  storage.SetWinCount(INT32_MAX);
  // Overflow of a signed integer is undefined in C++, so the wrap from INT32_MAX to INT32_MIN has
  // to be produced on purpose. A plain addition would not guarantee it.
  storage.AddWinCount(1);
  EXPECT_EQ(storage.GetWinCount(), INT32_MIN);
}

TEST_F(ConditionsStorageTest, GetDataIsTheRecordItself) {
  // The any holds a pointer into the storage and not a copy, so later additions show through it.
  // It must not be used after the storage is gone.
  auto* record = std::any_cast<ConditionsStorageData*>(storage.GetData());
  ASSERT_NE(record, nullptr);
  storage.AddWinCount(2);
  EXPECT_EQ(record->WinStreakCount, 2);
}

TEST(ConditionsStorageRecord, RoundTripAndUnreadableTexts) {
  const ConditionsStorageData record{1, -2, 3, 4};
  ConditionsStorageData read;
  ASSERT_TRUE(config::ReadRecord(config::WriteRecord(record), read));
  EXPECT_EQ(read, record);
  // The comparison is exact: members in alphabetical order, no spaces, and zero-based defaults
  // play no part because all four are written.
  EXPECT_EQ(config::WriteRecord(record),
            R"({"DesignChangeCount":3,"LoseStreakCount":-2,"SessionLoseCount":4,"WinStreakCount":1})");

  ConditionsStorageData partial;
  // An unknown member is skipped and missing ones stay 0, so a record with fewer or more fields
  // can still be read.
  ASSERT_TRUE(config::ReadRecord(R"({"LoseStreakCount": 7, "Unknown": true})", partial));
  EXPECT_EQ(partial, (ConditionsStorageData{0, 7, 0, 0}));

  // 4294967296 is 2 to the power 32. Cut down to 32 bits it would become 0, so it must be rejected
  // and not truncated.
  for (const char* bad : {"", "null", "[]", R"({"WinStreakCount": "1"})", R"({"WinStreakCount": 1.5})",
                          R"({"WinStreakCount": 4294967296})", "{"}) {
    // Starts with nines, so a field that was written before the failure would stand out.
    ConditionsStorageData untouched{9, 9, 9, 9};
    EXPECT_FALSE(config::ReadRecord(bad, untouched)) << bad;
    EXPECT_EQ(untouched, (ConditionsStorageData{9, 9, 9, 9})) << bad;
  }
}

TEST(ConditionsStorageRecord, SessionLoseCountSurvivesARestartSessionWinsDoNot) {
  auto prefs = engine::SqliteKeyValueStore::InMemory();
  {
    // The block ends the first storage and its save layer, and only the in-memory store lives on,
    // which imitates a restart.
    storage::PrefsStorageBehaviour behaviour(*prefs);
    ConditionsStorage first;
    first.AddLoseCount(2);
    ASSERT_TRUE(behaviour.SetObjects({&first}));
  }
  storage::PrefsStorageBehaviour behaviour(*prefs);
  ConditionsStorage second;
  // Reading returns the record without installing it. The counters change only once SetData is
  // called with it.
  const auto loaded = behaviour.GetObject(second.Key(), second);
  ASSERT_TRUE(loaded.has_value());
  second.SetData(*loaded);
  EXPECT_EQ(second.GetSessionLoseCount(), 2);
  EXPECT_EQ(second.GetLoseCount(), 2);
  // The session count has no saved record, so a new object starts from 0.
  EXPECT_EQ(config::ConditionsVirtualStorage{}.SessionLevelsCompleted(), 0);
}

}  // namespace
