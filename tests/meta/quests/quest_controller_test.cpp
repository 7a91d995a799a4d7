// The story's progression over a small two-day story: graphs built into linked quests,
// quests opened and passed, the day advanced, and the completion queries across days.

#include "meta/quests/quest_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/currencies/currency.h"
#include "meta/quests/quest_builder.h"
#include "meta/quests/quest_storages.h"
#include "meta/quests/quest_test_support.h"
#include "meta/quests/quest_interval.h"

namespace {

using namespace quest_support;
using meta::QuestInfo;

std::vector<int> Ids(const std::vector<meta::IQuest*>& quests) {
  std::vector<int> ids;
  for (const meta::IQuest* quest : quests) ids.push_back(quest->Id());
  return ids;
}

TEST(QuestGraph, TheBuildLinksEveryEdgeAtBothEndsAndRaisesTheInitialBuildOnce) {
  Days days;
  // A and B lead to C, D leads to B: D comes first and has no predecessor.
  days.Add(1, 1, 4,
           Graph({Node(4, 4, TaskOf(1, "D"), {2}), Node(1, 1, TaskOf(1, "A"), {3}), Node(2, 2, TaskOf(1, "B"), {3}),
                  Node(3, 3, TaskOf(1, "C"))}));
  meta::DaySettingsProvider provider(days.database, days);
  meta::QuestDatabase database;
  meta::QuestBuilder builder(provider, database);
  std::vector<std::string> events;
  auto initial = builder.OnInitialQuestsBuild.Subscribe([&] { events.push_back("initial"); });
  auto built = builder.OnQuestsBuild.Subscribe([&] { events.push_back("built"); });

  builder.Build(1, [&] { events.push_back("callback"); });
  builder.Build(1, [&] { events.push_back("callback"); });
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "built", "initial", "callback", "built"}));
  EXPECT_EQ(Ids(database.Get(3)->BeforeQuests()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(database.Get(1)->AfterQuests()), (std::vector<int>{3}));
  EXPECT_EQ(Ids(database.Get(2)->BeforeQuests()), (std::vector<int>{4}));
  EXPECT_EQ(database.GetFirst()->Id(), 4);
  EXPECT_EQ(database.GetByNumber(2)->Id(), 2);
  // The tasks are the node's, not a copy.
  EXPECT_EQ(&database.Get(1)->Task(), days.settings["day_1"]->Graph().Nodes()[1].Task.get());

  // Ids and numbers of any listed day; a day not listed answers at once with none.
  std::vector<int> answers;
  builder.GetQuestId(1, 3, [&](int number) { answers.push_back(number); });
  builder.GetQuestId(1, 9, [&](int number) { answers.push_back(number); });
  EXPECT_EQ(answers, (std::vector<int>{3, 0, 0}));
  bool none = false;
  builder.GetQuestNumbers(5, [&](const std::vector<std::int32_t>* numbers) { none = numbers == nullptr; });
  EXPECT_TRUE(none);
  EXPECT_EQ(builder.GetQuestDay(4), 1);
  EXPECT_EQ(builder.GetQuestDay(5), 0);
}

TEST(QuestGraph, ARepeatedIdBuildsNothingAndBadGraphsNameTheirNode) {
  Days days;
  // Two nodes of the graph bearing one quest id.
  days.Add(1, 1, 2,
           R"({"nodes": [{"id": "a", "type": "QuestNode", "data": {"Id": 1, "Number": 1}},
                         {"id": "b", "type": "QuestNode", "data": {"Id": 1, "Number": 2}}]})");
  meta::DaySettingsProvider provider(days.database, days);
  meta::QuestDatabase database;
  meta::QuestBuilder builder(provider, database);
  int built = 0;
  auto sub = builder.OnQuestsBuild.Subscribe([&] { ++built; });
  builder.Build(1, nullptr);
  EXPECT_EQ(built, 0);
  EXPECT_EQ(database.Count(), 0u);

  struct Bad {
    std::string text, field;
  };
  for (const Bad& bad : {
           Bad{R"({"nodes": [{"id": "x", "type": "DialogNode"}]})", "nodes.x"},
           Bad{R"({"nodes": [{"id": "a", "type": "QuestNode", "data": {"Id": 1, "Number": 1},
                              "ports": {"exit": ["b.input"]}}, {"id": "b", "type": "QuestNode",
                              "data": {"Id": 2, "Number": 2}}]})",
               "nodes.a"},
           Bad{R"({"nodes": [{"id": "a", "type": "QuestNode", "data": {"Id": 1, "Number": 1,
                              "Task": [{"Price": -1, "Description": "A"}]}}]})",
               "nodes.a.Task[0].Price"},
           Bad{R"({"nodes": [{"id": "a", "type": "QuestNode", "data": {"Number": 1}}]})", "nodes.a"},
       }) {
    auto read = meta::ReadQuestGraph(bad.text, "bad");
    ASSERT_FALSE(read) << bad.text;
    EXPECT_NE(read.Error().Text().find(bad.field), std::string::npos) << read.Error().Text();
  }
}

// Day 1: 1 -> 3, 2 -> 3 (3 has two tasks), 3 -> 4 which ends the day. Day 2: 5 alone.
Days TwoDays() {
  Days days;
  days.Add(1, 1, 4,
           Graph({Node(1, 1, TaskOf(1, "A"), {3}), Node(2, 2, TaskOf(1, "B"), {3}),
                  Node(3, 3, TaskOf(1, "C1") + ", " + TaskOf(2, "C2"), {4}), Node(4, 4, TaskOf(1, "END_DAY"))}));
  days.Add(2, 5, 5, Graph({Node(1, 5, TaskOf(1, "E") + ", " + TaskOf(1, "END_DAY"))}));
  return days;
}

class QuestControllerTest : public ::testing::Test {
 protected:
  QuestControllerTest() {
    dayState.SetDayNumber(1);
    subs.push_back(controller.OnFinishQuest.Subscribe([this](meta::IQuest& q) { finished.push_back(q.Id()); }));
    subs.push_back(controller.OnDayReset.Subscribe([this] { ++resets; }));
    subs.push_back(controller.OnDayFinish.Subscribe([this] { ++dayFinishes; }));
  }

  // As the journal's list and a paid task do it.
  void Pay(int id) {
    provider.GetList();
    controller.QuestFinish(id);
  }
  std::vector<QuestInfo> Open() const { return dayState.Data().OpenQuests; }

  Days days = TwoDays();
  meta::DaySettingsProvider daySettings{days.database, days};
  meta::QuestDatabase database;
  meta::QuestBuilder builder{daySettings, database};
  meta::DayStateStorage dayState;
  meta::QuestStorage questStorage;
  meta::QuestController controller{dayState, builder, daySettings, questStorage, database};
  meta::QuestComplitedProvider completed{questStorage, dayState, database, builder};
  struct NoModels : meta::IQuestItemViewDataModelFactory {
    std::optional<meta::QuestItemViewDataModel> Create(const meta::QuestData&) override { return std::nullopt; }
  } models;
  struct NoStars : economy::ICurrencyStorage {
    std::int32_t GetCurrency(economy::ECurrencyType) override { return 0; }
    void AddCurrency(economy::ECurrencyType, std::int32_t) override {}
  } stars;
  meta::QuestDataProvider provider{dayState, questStorage, models, stars};
  std::vector<engine::Subscription> subs;
  std::vector<int> finished;
  int resets = 0;
  int dayFinishes = 0;
};

TEST_F(QuestControllerTest, QuestsOpenPassAndOpenTheirSuccessorsOnceEveryPredecessorIsPassed) {
  controller.Initialize();
  EXPECT_EQ(Open(), (std::vector<QuestInfo>{{1, 0}}));
  EXPECT_EQ(resets, 1);

  Pay(1);
  // 3 waits for 2 as well; 2 has no predecessor but opens only through an edge.
  EXPECT_EQ(finished, (std::vector<int>{1}));
  EXPECT_EQ(dayState.DayProgress(), 1);
  EXPECT_TRUE(Open().empty());
  dayState.OpenQuests().push_back({2, 0});
  Pay(2);
  EXPECT_EQ(Open(), (std::vector<QuestInfo>{{3, 0}}));

  // Two tasks: the first only moves the quest on; both records are saved each time.
  int saves = 0;
  auto counting = dayState.OnDataChanged.Subscribe([&] { ++saves; });
  Pay(3);
  EXPECT_EQ(Open(), (std::vector<QuestInfo>{{3, 1}}));
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(finished.size(), 2u);
  Pay(3);
  EXPECT_EQ(finished, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Open(), (std::vector<QuestInfo>{{4, 0}}));
  EXPECT_EQ(questStorage.GetQuestsPassed(), (std::vector<int>{1, 2, 3}));

  // Passed today, across days: quest numbers gate content.
  EXPECT_TRUE(completed.IsQuestComplited(3));
  EXPECT_FALSE(completed.IsQuestComplited(4));
  EXPECT_TRUE(completed.IsQuestComplitedInAnyDays(3, 1));
  EXPECT_FALSE(completed.IsQuestComplitedInAnyDays(4, 0));
  EXPECT_TRUE(completed.IsInPreciseQuestInterval(2, 4));
  EXPECT_TRUE(completed.IsInPreciseQuestInterval(-1, -1));
  EXPECT_FALSE(completed.IsQuestCompletedPreviously(5));
}

TEST_F(QuestControllerTest, TheEndDayQuestMovesToTheNextDayAndTheLastDayNeverEnds) {
  questStorage.AddPassedQuest(1);
  questStorage.AddPassedQuest(2);
  questStorage.AddPassedQuest(3);
  dayState.SetDayProgress(3);
  dayState.OpenQuests().push_back({4, 0});
  controller.Initialize();
  EXPECT_EQ(resets, 1);

  Pay(4);
  EXPECT_EQ(dayFinishes, 1);
  EXPECT_EQ(dayState.DayNumber(), 2);
  EXPECT_EQ(dayState.DayProgress(), 0);
  EXPECT_TRUE(questStorage.GetQuestsPassed().empty());
  // Day 2 is built and its first quest opened.
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(Open(), (std::vector<QuestInfo>{{1, 0}}));
  // Yesterday's quests count as done; today's first is not.
  EXPECT_TRUE(completed.IsQuestCompletedPreviously(4));
  EXPECT_TRUE(completed.IsInPreciseQuestInterval(3, 5));
  EXPECT_FALSE(completed.IsQuestCompletedPreviously(5));
  // Trigger zones, spawn points and guests gated from quest 3 stay on the next day.
  const meta::QuestIntervalProvider interval(&completed);
  EXPECT_TRUE(interval.IsInPreciseQuestInterval(3, -1));
  EXPECT_FALSE(interval.IsInPreciseQuestInterval(-1, 4));

  // On the last day "END_DAY" on the quest's last task ends nothing, even after its first.
  Pay(1);
  EXPECT_EQ(dayFinishes, 1);
  EXPECT_EQ(dayState.DayNumber(), 2);
  EXPECT_EQ(Open(), (std::vector<QuestInfo>{{1, 1}}));
}

TEST_F(QuestControllerTest, MissedQuestsAreRepairedAndUnknownPassedIdsDropOnlyOnceTheDayIsBuilt) {
  // Nothing open, 1 and 3 passed and 2 missing: 2 opens, the progress counts the others.
  questStorage.AddPassedQuest(1);
  questStorage.AddPassedQuest(3);
  questStorage.AddPassedQuest(9);
  // Before the build a query keeps every passed id.
  EXPECT_FALSE(completed.IsQuestComplited(1));
  EXPECT_EQ(questStorage.GetQuestsPassed().size(), 3u);
  controller.Initialize();
  EXPECT_EQ(Open(), (std::vector<QuestInfo>{{2, 0}}));
  EXPECT_EQ(dayState.DayProgress(), 2);
  EXPECT_TRUE(completed.IsQuestComplited(3));
  EXPECT_EQ(questStorage.GetQuestsPassed(), (std::vector<int>{1, 3}));
}

TEST_F(QuestControllerTest, TheJournalListShowsAPassedQuestOnceMoreMarkedClosing) {
  struct Models : meta::IQuestItemViewDataModelFactory {
    std::optional<meta::QuestItemViewDataModel> Create(const meta::QuestData& item) override {
      meta::QuestItemViewDataModel model;
      model.Id = item.Id;
      model.IsNewQuest = item.IsNew;
      return model;
    }
  } named;
  meta::QuestDataProvider list{dayState, questStorage, named, stars};
  controller.Initialize();
  auto first = list.GetList();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].IsNewQuest);
  controller.QuestFinish(1);
  EXPECT_EQ(list.GetList().size(), 1u) << "the passed quest, closing";
  EXPECT_TRUE(list.GetList().empty());
}

}  // namespace
