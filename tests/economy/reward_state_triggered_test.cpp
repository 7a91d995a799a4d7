/*
 * Drives the triggered-reward launcher from a JSON text of gifts to the saved records. The
 * provider turns the text into rewards when Initialize() runs, so a changed text counts after the
 * next Initialize(). A launch gives the first gift in list order that is not yet given and whose
 * rules hold, writes its id to the save and shows it. The end of the step then waits for the
 * window switch and one frame, or comes at once when there is nothing to show. The storages, the
 * launcher and the reward memory share one fake save layer, so the tests can count writes and see
 * what was committed together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "currency_test_support.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_state/triggered_rewards.h"
#include "engine/app/application.h"
#include "reward_state_test_support.h"

namespace economy {
namespace {

using namespace reward_state_test;

// Gifts A, B and C: A needs the flag "a", B the flag "b", C has no rules.
constexpr const char* kGifts = R"([
  {"Id": "A", "VisualDataTypeId": 10, "BoxDataId": "gift",
   "ConditionDatas": [{"Condition": 1, "Comparer": 2, "Value0": 0, "String": "a"}],
   "Items": [{"_type": 5, "_intField": 100}]},
  {"Id": "B", "VisualDataTypeId": 10,
   "ConditionDatas": [{"Condition": 1, "Comparer": 2, "Value0": 0, "String": "b"}],
   "Items": [{"_type": 4, "_intField": 2}, {"_type": 77, "_intField": 5}, {"_type": 5, "_intField": -40}]},
  {"Id": "C", "VisualDataTypeId": 1, "ConditionDatas": [], "Items": [{"_type": 10, "_intField": 1}]}
])";

class TriggeredRewards : public ::testing::Test {
 protected:
  // The text is put in place but not parsed yet, which lets a test replace it before
  // provider.Initialize(). Both storages load through the same save layer that gives the launcher
  // its transactions.
  TriggeredRewards() {
    config.texts[config::EConfigType::TriggeredRewards] = kGifts;
    save.Load({&storage, &memory});
  }
  // The launcher and the memory controller are disposed while the storages, rewards and window
  // they refer to still exist; members are destroyed after this body.
  ~TriggeredRewards() override {
    launcher->Dispose();
    remembering.Dispose();
  }

  // One run of the launch step: the id shown (empty for none) and whether OnDone came.
  struct Run {
    // "?" here means that a reward was shown which the provider does not hold.
    std::string shown;
    bool done = false;
  };
  // Plays one launch to its end and tells the two outcomes apart by whether the list of shown
  // rewards grew. With a gift, OnDone must wait for the frame after the window switch; without
  // one, it must have come inside Launch(), as no frame is run.
  Run Launch() {
    Run run;
    // The list keeps growing through a test, so the count is compared: on a second launch it goes
    // from 1 to 2.
    const std::size_t before = rewards.shown.size();
    // Subscribed before the launch, because with nothing to give OnDone is raised during the call.
    auto subscription = launcher->OnDone.Subscribe([&] { run.done = true; });
    launcher->Launch();
    if (rewards.shown.size() > before) {
      run.shown = IdOf(rewards.shown.back());
      // The player collects; the window switch back ends the step on the next frame.
      launcher->OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
      EXPECT_FALSE(run.done);
      app.Step(1);
    }
    return run;
  }
  // Finds the id by pointer identity, not by contents, so two gifts with equal items would still
  // be told apart.
  std::string IdOf(const RewardInfoPtr& reward) {
    for (const auto& id : provider.AllRewards())
      if (provider.GetRewardInfo(id)->Reward() == reward) return id;
    return "?";
  }

  // Members are built in this order and hold references to earlier ones: the fibers need the scene
  // of the application, and the launcher, which uses most of them, comes last.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  currency_test::FakeConfigDatabase config;
  currency_test::SaveLayer save;
  TriggeredRewardStateStorage storage;
  TriggeredRewardProvider provider{config};
  FlagConditions conditions;
  ShownRewards rewards;
  RewardMemoryStorage memory;
  CollectingWindow window;
  RewardMemoryController remembering{memory, rewards, window};
  std::unique_ptr<TriggeredRewardLauncher> launcher =
      std::make_unique<TriggeredRewardLauncher>(provider, storage, conditions, rewards, fibers, save.transactions);
};

// C is last in the list but is given first, since gifts with failing rules are passed over without
// being used up. The saved ids follow the order of giving, C, B, A, and not the list. The fourth
// launch finds nothing and adds no write, so the count stays at 3.
TEST_F(TriggeredRewards, EachGiftIsGivenOnceInOrderWhenItsRulesHold) {
  provider.Initialize();
  EXPECT_EQ(provider.AllRewards(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Launch().shown, "C") << "A and B fail their rules; C has none";
  conditions.flags["b"] = true;
  EXPECT_EQ(Launch().shown, "B");
  conditions.flags["a"] = true;
  EXPECT_EQ(Launch().shown, "A") << "A is still given once its rules hold";
  const Run last = Launch();
  EXPECT_EQ(last.shown, "");
  EXPECT_TRUE(last.done) << "nothing left: OnDone at once";
  EXPECT_EQ(storage.Data().GivenRewards, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(save.WritesOf("TriggeredRewardStateStorageData"), 3);
}

TEST_F(TriggeredRewards, GiftIsRecordedWithTheRememberedRewardBeforeItsWindowOpensAndSurvivesARestart) {
  provider.Initialize();
  conditions.flags["a"] = true;
  // Drops the commits made so far, so that the comparison below sees the launch alone.
  save.saves.Commits.clear();
  // Called directly, because the Launch() helper would go on to close the window.
  launcher->Launch();  // the application ends while the window is open
  ASSERT_EQ(rewards.shown.size(), 1u);
  EXPECT_EQ(IdOf(rewards.shown[0]), "A");
  // Given and remembered in one write: a kill between them would lose the gift.
  EXPECT_EQ(save.saves.Commits,
            (std::vector<std::vector<std::string>>{{"TriggeredRewardStateStorageData", "RewardMemoryStorageData"}}));

  // Fresh storages read from the same save layer stand for the next start of the application.
  TriggeredRewardStateStorage next;
  RewardMemoryStorage nextMemory;
  save.Load({&next, &nextMemory});
  EXPECT_TRUE(next.CheckRewardGiven("A"));
  // C has no rules and could have been given too, but one launch gives one gift and A comes first.
  EXPECT_FALSE(next.CheckRewardGiven("C"));
  EXPECT_EQ(nextMemory.RecordedRewards().size(), 1u) << "shown again at the next start";
}

// Of B's three lines just the first, 2 stars, becomes an item; the other two are dropped and
// logged while the gift itself stays.
TEST_F(TriggeredRewards, GiftsAreBuiltWithTheirReasonAndOnlyTheirGoodLines) {
  // Must exist before Initialize(), where the bad lines are met.
  currency_test::LogCapture log;
  provider.Initialize();
  const RewardInfo& b = *provider.GetRewardInfo("B")->Reward();
  EXPECT_EQ(b.Reason(), std::optional<std::string>("Trigger"));
  EXPECT_EQ(b.VisualDataTypeId(), EVisualDataTypeId::Trigger);
  EXPECT_EQ(b.ChestId(), std::nullopt);
  EXPECT_EQ(*b.Items(), std::vector<CurrencyItemData>({{ECurrencyType::Star, 2}}))
      << "an unknown currency and a negative amount are skipped";
  EXPECT_TRUE(log.Contains("TriggeredRewardData"));
  EXPECT_EQ(provider.GetRewardInfo("Z"), nullptr);
}

// The second A brings amount 3 and takes over the first place, so the order is A, B and the amount
// 1 is gone. These gifts have no ConditionDatas at all, which counts as having no rules.
TEST_F(TriggeredRewards, ALaterRecordOfAnIdReplacesTheGiftInItsPlace) {
  config.texts[config::EConfigType::TriggeredRewards] = R"([
    {"Id": "A", "Items": [{"_type": 5, "_intField": 1}]},
    {"Id": "B", "Items": [{"_type": 5, "_intField": 2}]},
    {"Id": "A", "Items": [{"_type": 5, "_intField": 3}]}])";
  provider.Initialize();
  EXPECT_EQ(provider.AllRewards(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Launch().shown, "A");
  EXPECT_EQ(rewards.shown[0]->Items()->at(0).IntField(), 3);
  EXPECT_EQ(Launch().shown, "B");
  EXPECT_EQ(Launch().shown, "");
}

TEST_F(TriggeredRewards, NoConfigurationOrABrokenGiftGivesNothingAndNeverBlocksTheQueue) {
  config.texts.clear();
  provider.Initialize();
  EXPECT_TRUE(Launch().done);

  // An empty or missing Id is an id like any other.
  config.texts[config::EConfigType::TriggeredRewards] = R"([
    {"Id": "", "Items": []}, {"Id": "ok", "Items": [{"_type": 5, "_intField": 9}]}, {"Items": []}])";
  provider.Initialize();
  // The first record has an empty Id and the third has none; both give the id "", so three records
  // make two gifts.
  EXPECT_EQ(provider.AllRewards(), (std::vector<std::string>{"", "ok"}));

  // A gift that does not read fails the whole text, as any configuration text does.
  for (const char* broken : {R"([{"Id": "ok"}, 7])", R"([{"Id": "ok"}, {"Id": "bad", "ConditionDatas": 3}])",
                             R"([{"Id": "ok"}, {"Id": 4}])"}) {
    config.texts[config::EConfigType::TriggeredRewards] = broken;
    provider.Initialize();
    // Every broken text starts with a readable "ok" gift, yet the list ends empty: neither that
    // gift nor those of the previous Initialize() remain.
    EXPECT_TRUE(provider.AllRewards().empty()) << broken;
    EXPECT_TRUE(Launch().done) << broken;
  }
}

TEST_F(TriggeredRewards, StorageTakesOnlyItsOwnRecord) {
  // A value of another type is ignored instead of throwing or filling the record.
  storage.SetData(std::any(std::string("not a record")));
  EXPECT_TRUE(storage.Data().GivenRewards.empty());
  TriggeredRewardStateStorageData record;
  ASSERT_TRUE(ReadRecord(R"({"GivenRewards": [1, "C"]})", record));
  EXPECT_EQ(record.GivenRewards, std::vector<std::string>{"C"}) << "the entry that is no text is left out";
  // A wrong entry inside the list is skipped, but a list that is no array fails the whole read.
  EXPECT_FALSE(ReadRecord(R"({"GivenRewards": "A"})", record));
  ASSERT_TRUE(ReadRecord(R"({"GivenRewards": ["A", "B"]})", record));
  // The record that held "C" earlier now has just A and B: reading does not append.
  EXPECT_EQ(WriteRecord(record), R"({"GivenRewards":["A","B"]})");
}

}  // namespace
}  // namespace economy
