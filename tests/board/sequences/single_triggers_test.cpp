/*
 * Raises level finish events on a stub controller and checks how the tracker moves the win and
 * lose streaks, the session's losses and its number of completed levels. Each case starts from the
 * same fresh counters and replays its finishes in order, so the expected row is the state after
 * the last one.
 */
#include "board/sequences/single_triggers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/sequences/level_finish.h"
#include "config/conditions/conditions_storage.h"

namespace {

using board::ELevelFinishCondition;

// The overrides only satisfy the interface; the test raises the inherited events itself.
struct Finish : board::ILevelFinishController {
  bool WillFailOnQuitNow() const override { return false; }
  void AskQuit() override {}
};

struct Counters {
  std::int32_t winStreak, loseStreak, sessionLose, sessionLevels;
  bool operator==(const Counters&) const = default;
};

// gtest prints failed comparisons through this operator, so each number appears with its name.
std::ostream& operator<<(std::ostream& out, const Counters& c) {
  return out << "win " << c.winStreak << ", lose " << c.loseStreak << ", session lose " << c.sessionLose
             << ", session levels " << c.sessionLevels;
}

// From saved streaks of win 2, lose 0, session losses 4 and one level won this run.
TEST(CoreSingleTriggersTracker, EachFinishMovesTheStreaks) {
  using C = ELevelFinishCondition;
  struct Case {
    const char* name;
    std::vector<C> finishes;
    Counters expected;
  };
  // In the second case two wins lift the session levels from 1 to 3 and clear the 4 session
  // losses; the loss then ends the win streak and counts 1 in both loss counters.
  const std::vector<Case> cases = {
      {"three losses, then a win", {C::MovesFail, C::MovesFail, C::QuitFail, C::Success}, {1, 0, 0, 2}},
      {"a loss after two wins", {C::Success, C::Success, C::MovesFail}, {0, 1, 1, 3}},
      {"a confirmed quit is a loss", {C::QuitFail}, {0, 1, 5, 1}},
      {"a quit before the first move, a pause", {C::Quit, C::Minimize}, {2, 0, 4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config::ConditionsStorage conditions;
    conditions.SetData(config::ConditionsStorageData{2, 0, 0, 4});
    config::ConditionsVirtualStorage session;
    session.SetSessionLevelsCompleted(1);
    Finish finish;
    board::CoreSingleTriggersTracker tracker(conditions, finish, session);
    for (C condition : c.finishes) finish.OnAfterLevelFinish.Raise(condition);
    finish.OnBeforeLevelFinish.Raise(C::Success);
    EXPECT_EQ((Counters{conditions.GetWinCount(), conditions.GetLoseCount(), conditions.GetSessionLoseCount(),
                        session.SessionLevelsCompleted()}),
              c.expected)
        << "only the finish after the end counts";
    tracker.Dispose();
    finish.OnAfterLevelFinish.Raise(C::Success);
    EXPECT_EQ(conditions.GetWinCount(), c.expected.winStreak) << "nothing after Dispose";
  }
}

}  // namespace
