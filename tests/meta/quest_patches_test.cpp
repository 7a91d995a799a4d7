/*
 * Checks a save patch that drops stale open quests, refunds stars by how far the story got and may
 * move the player back to quest 123. Each test prepares real quest, day and progress storages,
 * then runs ApplyPatch against fakes that record their calls. The quest builder's answers drive
 * the flow: one look-up sets the refund, a second decides on the move. The finish callback runs at
 * once when there is no move, and otherwise when the quest change reports its end.
 */
#include "meta/quests/quest_patches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/patches/patch_fakes.h"
#include "meta/meta_patch_fakes.h"
#include "meta/quests/quest_storages.h"
#include "storage/player_records.h"

namespace {

using namespace config::testing;
using namespace meta;

// The storages are the real classes used without a save layer, so they hold only what a test puts
// in. The database, builder, quest change and currency are fakes whose answers and records the
// tests reach directly.
class SavePatchesTest : public ::testing::Test {
 protected:
  meta::QuestStorage quests;
  meta::DayStateStorage day;
  storage::PlayerProgressStorage progress;
  FakeQuestDatabase questDatabase;
  FakeQuestBuilder questBuilder;
  FakeQuestChangeController questChange;
  FakeCurrencyStorage currency;
};

// The pairs sit on both sides of steps in the table: quest 63 still gives 1 star and 64 gives 4.
// From 178 on the refund stays at 210, as 500 shows.
TEST(RefundStarsForQuest, FollowsTheTableAtItsEdges) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {0, 0},    {48, 0},   {49, 1},    {63, 1},    {64, 4},    {100, 18},  {122, 22},
      {123, 32}, {130, 50}, {157, 133}, {158, 141}, {177, 208}, {178, 210}, {500, 210}};
  for (const auto& [quest, stars] : cases) EXPECT_EQ(RefundStarsForQuest(quest), stars) << "quest " << quest;
}

class Patch2026Test : public SavePatchesTest {
 protected:
  void SetUp() override {
    progress.SetLevel(40);
    day.SetDayNumber(7);
    // Quest 5 is the one open quest the database knows, so it survives the clean-up while 99 is
    // dropped.
    questDatabase.Add(5, 130);
    quests.AddOpenQuest({5, 0, false, false});
    quests.AddOpenQuest({99, 0, false, false});  // not in today's database: stale
    quests.AddPassedQuest(3);
    quests.AddPassedQuest(4);
  }
  Patch2026 Make() { return Patch2026(quests, day, questChange, questBuilder, progress, questDatabase, currency); }
  using Credits = std::vector<std::pair<economy::ECurrencyType, std::int32_t>>;
};

// The full path: level 40 passes the level check, the look-up answers 130, the table turns that
// into 50 stars, and 130 is not below 123, so the story moves back. The passed list is emptied
// along the way.
TEST_F(Patch2026Test, FarAlongPlayersAreRefundedAndMovedBackToQuest123) {
  questBuilder.answer = 130;
  auto patch = Make();
  bool done = false;
  patch.ApplyPatch(std::string("2.0.25"), [&] { done = true; });

  ASSERT_EQ(quests.GetOpenQuests().size(), 1u);
  EXPECT_EQ(quests.GetOpenQuests()[0].Id, 5);
  EXPECT_EQ(patch.StarsCount(), 50);
  EXPECT_EQ(currency.added, (Credits{{economy::ECurrencyType::Star, 50}}));
  ASSERT_EQ(questBuilder.calls.size(), 2u);
  EXPECT_EQ(questBuilder.calls[0].operation, "FindQuestId");
  EXPECT_EQ(questBuilder.calls[0].day, 7);
  EXPECT_EQ(questBuilder.calls[0].id, 4);  // the id last added to the passed list
  EXPECT_TRUE(quests.GetQuestsPassed().empty());
  EXPECT_EQ(questChange.changedTo, (std::vector<std::int32_t>{123}));
  EXPECT_FALSE(done);  // until the move finishes
  questChange.onFinish();
  EXPECT_TRUE(done);
}

// Number 100 alone would leave the quests as they are; day 10 is what triggers the move. The
// refund still follows the number found, 18 stars for quest 100, and not the quest moved to.
TEST_F(Patch2026Test, DayTenMovesBackEvenBelowQuest123) {
  day.SetDayNumber(10);
  questBuilder.answer = 100;
  auto patch = Make();
  patch.ApplyPatch(std::string("2.0.25"), {});
  EXPECT_EQ(patch.StarsCount(), 18);
  EXPECT_EQ(questChange.changedTo, (std::vector<std::int32_t>{123}));
}

// The counterpart on day 9: with the same answer of 100 the stars are credited, but the passed
// quests stay and the patch finishes without a quest change.
TEST_F(Patch2026Test, PlayersBelowQuest123KeepTheirQuests) {
  day.SetDayNumber(9);
  questBuilder.answer = 100;
  auto patch = Make();
  bool done = false;
  patch.ApplyPatch(std::string("2.0.25"), [&] { done = true; });
  EXPECT_EQ(patch.StarsCount(), 18);
  EXPECT_TRUE(done);
  EXPECT_TRUE(questChange.changedTo.empty());
  EXPECT_EQ(quests.GetQuestsPassed().size(), 2u);
}

// Level 1 ends the patch right after the clean-up. The builder is never asked, so the prepared
// answer of 130 has no effect.
TEST_F(Patch2026Test, PlayersOnTheFirstLevelOnlyLoseStaleQuests) {
  progress.SetLevel(1);
  questBuilder.answer = 130;
  auto patch = Make();
  bool done = false;
  patch.ApplyPatch(std::string("2.0.25"), [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(quests.GetOpenQuests().size(), 1u);
  EXPECT_EQ(patch.StarsCount(), 0);
  EXPECT_TRUE(currency.added.empty());
  EXPECT_TRUE(questBuilder.calls.empty());
}

TEST_F(Patch2026Test, WithoutPassedQuestsItAsksTodaysGraphAndAnswersMayComeLater) {
  quests.ClearPassedQuests();
  questBuilder.deferred = true;
  questBuilder.answer = 64;
  auto patch = Make();
  patch.ApplyPatch(std::string("2.0.25"), {});
  EXPECT_EQ(patch.StarsCount(), 0);
  // The look-ups run one after the other. The first answer, 64, sets the refund to 4 stars; the
  // second is weighed against quest 123 and causes no move.
  questBuilder.AnswerPending();
  EXPECT_EQ(patch.StarsCount(), 4);
  questBuilder.AnswerPending();
  ASSERT_EQ(questBuilder.calls.size(), 2u);
  EXPECT_EQ(questBuilder.calls[0].operation, "GetQuestId");
  EXPECT_EQ(questBuilder.calls[1].operation, "GetQuestId");
  EXPECT_TRUE(questChange.changedTo.empty());
}

// The builder's closing 0 after the number found neither zeroes the refund nor credits or
// moves the story twice.
TEST_F(Patch2026Test, TheLookUpsClosingZeroIsNotASecondAnswer) {
  questBuilder.answer = 130;
  // The fake now sends a 0 after each number. Taken as an answer it would reset the 50 stars, so
  // the count, the credit and the move are each checked for a single effect.
  questBuilder.trailingZero = true;
  auto patch = Make();
  int done = 0;
  patch.ApplyPatch(std::string("2.0.25"), [&] { ++done; });
  EXPECT_EQ(patch.StarsCount(), 50);
  EXPECT_EQ(currency.added, (Credits{{economy::ECurrencyType::Star, 50}}));
  EXPECT_EQ(questChange.changedTo, (std::vector<std::int32_t>{123}));
  EXPECT_EQ(questBuilder.calls.size(), 2u);
  questChange.onFinish();
  EXPECT_EQ(done, 1);
}

TEST_F(Patch2026Test, WithNoQuestsAtAllItSearchesFromToday) {
  quests.ClearPassedQuests();
  quests.ClearOpenQuests();
  questBuilder.answer = 0;
  auto patch = Make();
  patch.ApplyPatch(std::string("2.0.25"), {});
  ASSERT_FALSE(questBuilder.calls.empty());
  // With neither a passed nor an open quest there is no id to start from, so the search is made
  // with id 0.
  EXPECT_EQ(questBuilder.calls[0].operation, "FindQuestId");
  EXPECT_EQ(questBuilder.calls[0].id, 0);
}

}  // namespace
