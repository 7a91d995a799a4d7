/*
 * Plays level starts, finishes, pauses and quits against a real progress storage and checks the
 * attempt number that LevelAttemptController keeps. The level context, the goals and the victory
 * state are fakes whose public fields a test sets before it raises an event. A start goes through
 * OnLevelLoadingEnd, which counts up and saves a record in the shared storage; a quit or pause
 * before the first move takes one back. The last test covers the replay controllers, which decide
 * whether a replay waits for an offer.
 */
#include "board/fakes/goal_fakes.h"
#include "board/sequences/level_attempts.h"

#include <gtest/gtest.h>

#include <string>

#include "board/boosters/take_preboost_controller.h"
#include "board/model/level_goal_model.h"
#include "board/goals/victory_controller.h"
#include "storage/player_records.h"

namespace {

using namespace board;
using storage::ECoreType;

// The fields stay writable so that a test can move the same controller to another level between
// two starts.
struct FakeContext : ILevelContextProvider {
  ECoreType type = ECoreType::Story;
  std::int32_t number = 5;
  std::string name = "QZ_5";
  ECoreType CoreType() const override { return type; }
  std::int32_t GetLevelNumber() override { return number; }
  std::string GetLevelName() override { return name; }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
};

using FakeGoals = board::testing::FakeLevelGoalModel;

using FakeVictory = board::testing::FakeVictoryController;

class LevelAttemptTest : public ::testing::Test {
 protected:
  // Level 5 lies clear of story level 1, where a quit or pause gives no start back.
  LevelAttemptTest() { progress.SetLevel(5); }

  std::int32_t Stored(ECoreType type = ECoreType::Story) {
    auto record = progress.GetAttemptData(type);
    // -100 marks a missing record, apart from the -1 the controller reports before its first start
    // and from a real count of 0.
    return record ? record->LevelAttempt : -100;
  }
  // A level load ends; every play starts without moves.
  void Start(LevelAttemptController& c) {
    goals.used = 0;
    c.OnLevelLoadingEnd();
  }

  storage::PlayerProgressStorage progress;
  FakeContext context;
  FakeGoals goals;
  FakeVictory victory;
  // Declared last because it is built from references to the four members above, which must exist
  // first and outlive it.
  LevelAttemptController controller{progress, context, goals, victory};
};

TEST_F(LevelAttemptTest, FirstStartIsAttemptOneAndIsTheLastPlayed) {
  EXPECT_EQ(controller.GetCurrentLevelAttempt(), -1);
  int changes = 0;
  auto sub = controller.OnLevelAttemptChanged.Subscribe([&] { ++changes; });
  Start(controller);
  EXPECT_EQ(controller.GetCurrentLevelAttempt(), 1);
  EXPECT_EQ(Stored(), 1);
  ASSERT_TRUE(progress.LastPlayedAttemptData());
  EXPECT_EQ(*progress.LastPlayedAttemptData(), *progress.GetAttemptData(ECoreType::Story));
  EXPECT_EQ(progress.LastPlayedAttemptData()->LevelName, "QZ_5");
  EXPECT_EQ(progress.LastPlayedAttemptData()->LevelNumber, 5);
  EXPECT_EQ(changes, 2);  // the count changed, then it was saved
}

TEST_F(LevelAttemptTest, AFailedReplayCountsOnAndANewLevelStartsAgain) {
  Start(controller);
  goals.used = 3;
  controller.OnLevelFinish(ELevelFinishCondition::MovesFail);
  Start(controller);
  EXPECT_EQ(Stored(), 2);
  context.name = "QZ_6";
  context.number = 6;
  Start(controller);
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(progress.GetAttemptData(ECoreType::Story)->LevelName, "QZ_6");
}

TEST_F(LevelAttemptTest, QuitBeforeTheFirstMoveGivesTheStartBackFromLevelTwoOn) {
  for (int i = 0; i < 3; ++i) Start(controller);
  // Three starts count to 3 and the quit takes one back, so the replay is attempt 3 again.
  controller.OnLevelFinish(ELevelFinishCondition::Quit);
  EXPECT_EQ(Stored(), 2);
  Start(controller);
  EXPECT_EQ(Stored(), 3);

  // Only the progress level differs from the quit above: the count stays at 3 and the next start
  // makes it 4.
  progress.SetLevel(1);
  controller.OnLevelFinish(ELevelFinishCondition::Quit);
  EXPECT_EQ(Stored(), 3);
  Start(controller);
  EXPECT_EQ(Stored(), 4);
}

TEST_F(LevelAttemptTest, OnlyAQuitWithoutMovesGivesBack) {
  Start(controller);
  Start(controller);
  // Start left used at 0, so the finish condition alone keeps the count at 2 here.
  for (auto condition : {ELevelFinishCondition::Success, ELevelFinishCondition::MovesFail,
                         ELevelFinishCondition::QuitFail, ELevelFinishCondition::Minimize}) {
    controller.OnLevelFinish(condition);
    EXPECT_EQ(Stored(), 2) << static_cast<int>(condition);
  }
  goals.used = 1;
  controller.OnLevelFinish(ELevelFinishCondition::Quit);
  EXPECT_EQ(Stored(), 2);
}

TEST_F(LevelAttemptTest, AnAttemptNeverGoesBelowZero) {
  controller.OnLevelFinish(ELevelFinishCondition::Quit);  // nothing cached yet
  EXPECT_EQ(Stored(), -100);
  Start(controller);
  // The first quit brings 1 to 0 and the second finds nothing more to take.
  controller.OnLevelFinish(ELevelFinishCondition::Quit);
  controller.OnLevelFinish(ELevelFinishCondition::Quit);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(controller.GetCurrentLevelAttempt(), 0);
}

TEST_F(LevelAttemptTest, APauseBeforeTheFirstMoveHoldsTheStartBackUntilResume) {
  Start(controller);
  Start(controller);
  controller.OnApplicationPause(true);
  EXPECT_EQ(Stored(), 1);
  controller.OnApplicationPause(false);
  EXPECT_EQ(Stored(), 2);
  // A second resume gives nothing more.
  controller.OnApplicationPause(false);
  EXPECT_EQ(Stored(), 2);

  // With a move made, a pause and a resume together must leave the 2 as it is.
  goals.used = 1;
  controller.OnApplicationPause(true);
  controller.OnApplicationPause(false);
  EXPECT_EQ(Stored(), 2);
}

TEST_F(LevelAttemptTest, APauseOfAWonLevelOrOnTheFirstStoryLevelChangesNothing) {
  Start(controller);
  victory.state = EGameState::WON;
  controller.OnApplicationPause(true);
  EXPECT_EQ(Stored(), 1);
  // The won state is lifted so that story level 1 alone has to hold the count at 1.
  victory.state = EGameState::UNKNOWN;
  progress.SetLevel(1);
  controller.OnApplicationPause(true);
  controller.OnApplicationPause(false);
  EXPECT_EQ(Stored(), 1);
}

TEST_F(LevelAttemptTest, AQuitAfterAPauseKeepsTheStartTakenBack) {
  Start(controller);
  Start(controller);
  controller.OnApplicationPause(true);
  // The pause already took the count from 2 to 1; the quit must neither restore it nor take a
  // second one.
  controller.OnApplicationQuit();
  EXPECT_EQ(Stored(), 1);
}

TEST_F(LevelAttemptTest, KindsAreCountedApartAndTheLastSavedIsTheLastPlayed) {
  Start(controller);
  Start(controller);
  FakeContext train;
  train.type = ECoreType::Train;
  train.name = "Train_3";
  // Both controllers share one storage, goals and victory; the context's core type keeps their
  // records apart.
  LevelAttemptController trainController{progress, train, goals, victory};
  trainController.OnLevelLoadingEnd();
  EXPECT_EQ(Stored(ECoreType::Story), 2);
  EXPECT_EQ(Stored(ECoreType::Train), 1);
  EXPECT_EQ(progress.LastPlayedAttemptData()->LevelName, "Train_3");
  Start(controller);
  EXPECT_EQ(progress.LastPlayedAttemptData()->LevelName, "QZ_5");
  EXPECT_EQ(progress.LastPlayedAttemptData()->LevelAttempt, 3);
}

TEST_F(LevelAttemptTest, TheStoredRecordIsACopyNotTheControllersOwn) {
  Start(controller);
  auto stored = progress.GetAttemptData(ECoreType::Story);
  Start(controller);
  EXPECT_EQ(stored->LevelAttempt, 1);  // an earlier saved copy is not changed afterwards
  EXPECT_EQ(Stored(), 2);
}

TEST_F(LevelAttemptTest, DisposeDropsSubscribers) {
  int changes = 0;
  auto sub = controller.OnLevelAttemptChanged.Subscribe([&] { ++changes; });
  // sub is still held here, so it is Dispose that ends the notifications.
  controller.Dispose();
  Start(controller);
  EXPECT_EQ(changes, 0);
}

struct FakeTakePreBoost : ITakePreBoostController {
  bool opens = false;
  int shown = 0, resets = 0;
  bool TryShowPreboost() override {
    ++shown;
    return opens;
  }
  void ResetAfterWin() override { ++resets; }
};

TEST(LevelReplay, StoryLevelsGiveThePreBoostOfferItsChanceEventLevelsReplayAtOnce) {
  FakeTakePreBoost offer;
  LevelReplayStoryController story(offer);
  EXPECT_FALSE(story.WaitBeforeReplay());
  offer.opens = true;
  EXPECT_TRUE(story.WaitBeforeReplay());
  // The refused offer counts too: the first call asked and got false.
  EXPECT_EQ(offer.shown, 2);
  story.ResetReplay();
  EXPECT_EQ(offer.resets, 1);

  LevelReplayEventController event;
  EXPECT_FALSE(event.WaitBeforeReplay());
}

}  // namespace
