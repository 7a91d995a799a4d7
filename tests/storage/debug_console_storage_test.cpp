// The debug console's saved switches: a fresh record, what saves, and the launch list.

#include "storage/debug_console_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::ELauncherType;
using storage::DebugConsoleStorage;
using storage::DebugConsoleStorageData;

// Both events write to one list, so a test can check their order as well as their number.
struct DebugConsoleStorageTest : ::testing::Test {
  DebugConsoleStorage storage;
  std::vector<std::string> raised;
  engine::SubscriptionBag subs;

  DebugConsoleStorageTest() {
    subs += storage.OnShowMemoryChange.Subscribe([this] { raised.push_back("memory"); });
    subs += storage.OnDataChanged.Subscribe([this] { raised.push_back("saved"); });
  }
};

TEST_F(DebugConsoleStorageTest, AFreshRecordReadsFalseEverywhereAndHasNoLaunchList) {
  EXPECT_FALSE(storage.IsShowMemoryPanel());
  EXPECT_FALSE(storage.IsHardTutorialDisable());
  EXPECT_FALSE(storage.IsIgnoreDailyNotificationLimit());
  EXPECT_FALSE(storage.IsIgnoreEventDuckLevelCondition());
  EXPECT_FALSE(storage.IsShowErrorPanel());
  EXPECT_FALSE(storage.IsEnabledEventLaunch(ELauncherType::MoneyBox));
  // The whole text is compared, so a field added to the record has to be added here. A launch list
  // that was never touched is written as null, not as an empty array.
  EXPECT_EQ(storage.WriteRecord(),
            R"({"IsHardTutorialDisable":false,"IsIgnoreDailyNotificationLimit":false,)"
            R"("IsIgnoreEventDuckLevelCondition":false,"IsShowMemoryPanel":false,"LaunchDatas":null})");
}

TEST_F(DebugConsoleStorageTest, EachSavedFlagSavesOnAChangeOnlyAndTheMemoryFlagSaysSoFirst) {
  // False is already the value of a fresh record, so this call changes nothing.
  storage.SetIsShowMemoryPanel(false);
  EXPECT_TRUE(raised.empty()) << "an unchanged value raises nothing";
  storage.SetIsShowMemoryPanel(true);
  EXPECT_EQ(raised, (std::vector<std::string>{"memory", "saved"}));

  // Pairs of setter and getter, so the three flags go through identical checks. The memory flag is
  // tested apart because it raises an event of its own before the save.
  const struct {
    const char* name;
    void (DebugConsoleStorage::*set)(bool);
    bool (DebugConsoleStorage::*get)() const;
  } flags[] = {
      {"hard tutorial", &DebugConsoleStorage::SetIsHardTutorialDisable, &DebugConsoleStorage::IsHardTutorialDisable},
      {"daily limit", &DebugConsoleStorage::SetIsIgnoreDailyNotificationLimit,
       &DebugConsoleStorage::IsIgnoreDailyNotificationLimit},
      {"duck level", &DebugConsoleStorage::SetIsIgnoreEventDuckLevelCondition,
       &DebugConsoleStorage::IsIgnoreEventDuckLevelCondition},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(f.name);
    // Cleared for each flag. The setter is then called twice with true, and the single "saved"
    // shows that the second call was recognised as no change.
    raised.clear();
    (storage.*f.set)(true);
    (storage.*f.set)(true);
    EXPECT_TRUE((storage.*f.get)());
    EXPECT_EQ(raised, std::vector<std::string>{"saved"});
  }
}

TEST_F(DebugConsoleStorageTest, TheErrorPanelFlagIsNeitherSavedNorInTheRecord) {
  storage.SetIsShowErrorPanel(true);
  EXPECT_TRUE(storage.IsShowErrorPanel());
  EXPECT_TRUE(raised.empty());
  // Looked for while the flag is on, so the field would be found even if it were written only when
  // true.
  EXPECT_EQ(storage.WriteRecord().find("ErrorPanel"), std::string::npos);
}

TEST_F(DebugConsoleStorageTest, SwitchingALauncherKeepsOneEntryPerTypeInTheOrderFirstSwitched) {
  // A type without an entry reads as false already, yet switching it to false still creates an
  // entry and saves it.
  storage.ChangeEnableEventLaunch(ELauncherType::BattlePass, false);
  EXPECT_EQ(raised, std::vector<std::string>{"saved"}) << "an entry is made for false too";
  storage.ChangeEnableEventLaunch(ELauncherType::BattlePass, false);
  EXPECT_EQ(raised.size(), 1u) << "a second identical call does nothing";
  storage.ChangeEnableEventLaunch(ELauncherType::EventChain, true);
  storage.ChangeEnableEventLaunch(ELauncherType::BattlePass, true);
  storage.ChangeEnableEventLaunch(ELauncherType::BattlePass, false);
  EXPECT_FALSE(storage.IsEnabledEventLaunch(ELauncherType::BattlePass));
  EXPECT_TRUE(storage.IsEnabledEventLaunch(ELauncherType::EventChain));
  // The dereference needs a list to exist; the first switch above has made it.
  const auto& list = *storage.Data().LaunchDatas;
  ASSERT_EQ(list.size(), 2u);
  // BattlePass was entered first, and its two later switches changed that entry in place, so it
  // stays at index 0 and ends as false.
  EXPECT_EQ(list[0].LauncherType, ELauncherType::BattlePass);
  EXPECT_EQ(list[1].LauncherType, ELauncherType::EventChain);
  // Types are saved as their enum numbers, 25 for BattlePass and 15 for EventChain, so renumbering
  // the enum would change what existing records mean. The list is not sorted by them.
  EXPECT_NE(storage.WriteRecord().find(R"("LaunchDatas":[{"Enabled":false,"LauncherType":25},)"
                                       R"({"Enabled":true,"LauncherType":15}])"),
            std::string::npos);
}

TEST_F(DebugConsoleStorageTest, ASavedRecordWithTwoEntriesOfATypeIsReadAndChangedThroughTheFirst) {
  DebugConsoleStorageData loaded;
  // Type 1 is MoneyBox, entered first as false and then as true. The record also leaves out the
  // other flags, which does not stop it from being read.
  ASSERT_TRUE(storage::ReadRecord(
      R"({"IsShowMemoryPanel":true,"LaunchDatas":[{"LauncherType":1,"Enabled":false},{"LauncherType":1,"Enabled":true}]})",
      loaded));
  storage.SetData(loaded);
  EXPECT_TRUE(raised.empty()) << "loading raises nothing";
  EXPECT_TRUE(storage.IsShowMemoryPanel());
  EXPECT_FALSE(storage.IsEnabledEventLaunch(ELauncherType::MoneyBox));
  // Changes the first entry, the one that is read. The second stays as it was, so the list still
  // has two entries: duplicates are neither merged nor removed.
  storage.ChangeEnableEventLaunch(ELauncherType::MoneyBox, true);
  EXPECT_TRUE(storage.IsEnabledEventLaunch(ELauncherType::MoneyBox));
  EXPECT_EQ(storage.Data().LaunchDatas->size(), 2u);
}

}  // namespace
