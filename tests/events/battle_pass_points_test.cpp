// Points of a won level: by its difficulty and the player's attempt, times the season's
// modifier, credited at the win while a season runs.
#include <gtest/gtest.h>

#include "board/fakes/goal_fakes.h"
#include "board/fakes/host_fakes.h"
#include "board/sequences/level_attempts.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/level/presentation/battle_pass_end_level.h"
#include "events/battle_pass_test_support.h"

namespace battle_pass_points_test {

using namespace bp_testing;

// The attempt number moves only through Load, since OnLevelFinish does nothing here. A win or a
// loss in a test therefore never shifts the attempt by itself.
class FakeAttempts : public board::ILevelAttemptController {
 public:
  std::int32_t GetCurrentLevelAttempt() const override { return attempt; }
  void OnLevelFinish(board::ELevelFinishCondition) override {}
  void Load(std::int32_t value) {
    // The number is stored before the event is raised, so a listener that reads
    // GetCurrentLevelAttempt while being notified gets the new value.
    attempt = value;
    OnLevelAttemptChanged.Raise();
  }
  std::int32_t attempt = -1;
};

// One level with a running season around it. Members are built in the order they are declared and
// the later ones take references to the earlier ones, so a new member must stand after whatever it
// is given.
struct LevelScene {
  LevelScene() {
    // The record is put in after the config provider has been built, so Initialize has to follow
    // it for the provider to have a season to read.
    database.texts[config::EConfigType::BattlePass] =
        SeasonRecord(Season("winter", "12/01/2026 00:00", "01/15/2027 00:00"));
    config.Initialize();
    storage.SetIsRunning(true);
  }
  Clock clock;
  TextConfigDatabase database;
  storage::PlayerProgressStorage progressStorage;
  NoFetchables fetchables;
  app::TimeParser parser;
  BattlePassConfigProvider config{database, clock, progressStorage, fetchables, parser};
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  board::testing::FakeVictoryController victory;
  board::testing::RecordLevelModel level;
  FakeAttempts attempts;
  BattlePassCoreHelper helper{attempts};
  BattlePassCoreScoreController scores{config, victory, storage, level, currencies, attempts, helper};

  // What has really been credited, as opposed to scores.CurrentScores(), which tells what a win
  // would bring.
  std::int32_t Balance() { return currencies.GetCurrency(economy::ECurrencyType::BattlePassScore); }
};

TEST(BattlePassPoints, ByDifficultyAttemptAndModifier) {
  struct Case {
    board::ELevelDifficulty difficulty;
    // Values below 1 are treated as the first attempt; -1 is also what FakeAttempts holds before
    // any Load.
    std::int32_t attemptCounter;  // as the level's attempt counter reports it, from 1
    std::int32_t modifier;
    std::int32_t points;
  };
  // Hard is configured 10, 30, 20 and used from the highest; normal 15, 5; expert has none.
  const std::vector<Case> cases = {
      {board::ELevelDifficulty::HARD, 1, 1, 30},          {board::ELevelDifficulty::HARD, 2, 1, 20},
      {board::ELevelDifficulty::HARD, 3, 1, 10},          {board::ELevelDifficulty::HARD, 9, 1, 10},
      {board::ELevelDifficulty::HARD, -1, 1, 30},         {board::ELevelDifficulty::HARD, 0, 1, 30},
      {board::ELevelDifficulty::HARD, 2, 2, 40},          {board::ELevelDifficulty::NORMAL, 1, 3, 45},
      {static_cast<board::ELevelDifficulty>(7), 2, 1, 5}, {board::ELevelDifficulty::EXPERT, 1, 1, 0},
      {board::ELevelDifficulty::HARD, 1, 0, 0},
  };
  // Hard in order from the highest is 30, 20, 10, so attempt 2 takes 20 and a modifier of 2 makes
  // it 40. Attempt 9 is past the list and keeps the last value, 10. Difficulty 7 is unknown and
  // falls back to normal, whose second value is 5. Each row has a fresh scene, so no balance
  // carries over.
  for (const auto& c : cases) {
    LevelScene scene;
    scene.level.SetLevel(c.difficulty, {});
    scene.storage.SetPointsModifier(c.modifier);
    int taken = 0;
    auto sub = scene.scores.OnScoresTaken.Subscribe([&] { ++taken; });
    scene.attempts.Load(c.attemptCounter);
    EXPECT_EQ(scene.scores.CurrentScores(), c.points) << "attempt " << c.attemptCounter;
    scene.victory.ForceWin();
    EXPECT_EQ(scene.Balance(), c.points) << "attempt " << c.attemptCounter;
    // A win worth nothing raises no event, so listeners never hear of a zero credit.
    EXPECT_EQ(taken, c.points > 0 ? 1 : 0);
  }
}

TEST(BattlePassPoints, NothingIsCreditedWithoutARunningSeasonOrOnACompletePass) {
  for (bool complete : {false, true}) {
    LevelScene scene;
    scene.level.SetLevel(board::ELevelDifficulty::HARD, {});
    // Running follows the same flag as complete, so the second round has a running season and the
    // full pass alone is what holds the points back.
    scene.storage.SetIsRunning(complete);
    scene.storage.SetIsComplete(complete);
    scene.attempts.Load(1);
    // The points are still worked out as 30; it is the crediting at the win that is blocked.
    EXPECT_EQ(scene.scores.CurrentScores(), 30);
    scene.victory.ForceWin();
    EXPECT_EQ(scene.Balance(), 0) << (complete ? "complete pass" : "no season");
  }
}

TEST(BattlePassPoints, ALostAttemptCreditsNothingAndTheNextOneEarnsLess) {
  LevelScene scene;
  scene.level.SetLevel(board::ELevelDifficulty::HARD, {});
  scene.attempts.Load(1);
  scene.victory.ForceLose();
  EXPECT_EQ(scene.Balance(), 0);
  // The attempt is moved on by hand after the loss. The second value for hard is 20, and the whole
  // balance must come from this win.
  scene.attempts.Load(2);
  scene.victory.ForceWin();
  EXPECT_EQ(scene.Balance(), 20);
}

// Only the skip flag carries state; the rest of the interface is inert.
class LauncherData : public board::ISOLauncherData {
 public:
  bool IsSkipped() const override { return skipped; }
  void SetIsSkipped(bool value) override { skipped = value; }
  bool RunNextLevel() const override { return false; }
  void SetRunNextLevel(bool) override {}
  void Clear() override {}
  bool skipped = false;
};

// Records the windows asked for and sends no switch notices, so a test has to call the step's
// OnBeforeWindowSwitch and OnAfterWindowSwitch itself. Both ways of opening land in the same list,
// so the test does not depend on which one the step uses.
class OpenedWindows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType type) override { OpenSingle(type); }
  void OpenSingle(ui::EWindowType type) override { opened.push_back(current = type); }
  void BackOnce() override {}
  void BackFull() override {}
  ui::EWindowType current = ui::EWindowType::None;
  bool switching = false;
  std::vector<ui::EWindowType> opened;
};

// Keeps what the step hands to the window; -1 left in a field would mean it was never set.
class RewardWindow : public IBattlePassLevelRewardWindow {
 public:
  void SetAttempt(std::int32_t value) override { attempt = value; }
  void SetScores(std::int32_t value) override { scores = value; }
  std::int32_t attempt = -1;
  std::int32_t scores = -1;
};

TEST(BattlePassPoints, TheEndOfAWonLevelShowsItsPointsOnlyWhenSomeWereCredited) {
  struct Case {
    const char* name;
    bool running;
    bool complete;
    bool skipped;  // an earlier step was tapped away
    std::int32_t modifier;
    bool switching;  // a window still switching when the step starts
    bool shown;
  };
  const std::vector<Case> cases = {
      {"points earned", true, false, false, 1, false, true},
      {"another window still switching", true, false, false, 1, true, true},
      {"the end sequence skipped", true, false, true, 1, false, false},
      {"no season", false, false, false, 1, false, false},
      {"every step reached", true, true, false, 1, false, false},
      {"no points", true, false, false, 0, false, false},
  };
  for (const auto& c : cases) {
    LevelScene scene;
    scene.level.SetLevel(board::ELevelDifficulty::HARD, {});
    scene.storage.SetIsRunning(c.running);
    scene.storage.SetIsComplete(c.complete);
    scene.storage.SetPointsModifier(c.modifier);
    LauncherData data;
    data.skipped = c.skipped;
    OpenedWindows windows;
    windows.switching = c.switching;
    RewardWindow window;
    BattlePassEndLevelLauncher step(windows, window, scene.scores, scene.storage, data, scene.helper);
    int done = 0;
    auto sub = step.OnDone.Subscribe([&] { ++done; });
    scene.attempts.Load(2);
    // The win comes before Launch because the step decides by what was credited. Launched first,
    // it would have no points to show.
    scene.victory.ForceWin();
    step.Launch();
    // A step with nothing to show must still report done at once, or the end sequence would wait
    // on it forever.
    if (!c.shown) {
      EXPECT_EQ(done, 1) << c.name;
      EXPECT_TRUE(windows.opened.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(window.scores, 20 * c.modifier) << c.name;
    // The window gets the attempt counted from 0: the counter's 2 arrives as 1, while the points
    // are those of the second attempt, 20.
    EXPECT_EQ(window.attempt, 1) << c.name;
    if (c.switching) {
      EXPECT_TRUE(windows.opened.empty()) << c.name << ": not over a switching window";
      // The flag is cleared before the notice, as a switch is no longer under way when its end is
      // announced.
      windows.switching = false;
      step.OnAfterWindowSwitch(ui::EWindowType::LevelReward, ui::EWindowType::MainWindow);
    }
    EXPECT_EQ(windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::BattlePassCoreReward}) << c.name;
    // The step also hears its own window give way to another. That must neither open the window
    // again nor end the step; only the window's OnClosed does.
    step.OnBeforeWindowSwitch(ui::EWindowType::BattlePassCoreReward, ui::EWindowType::LevelReward);
    step.OnAfterWindowSwitch(ui::EWindowType::BattlePassCoreReward, ui::EWindowType::LevelReward);
    EXPECT_EQ(windows.opened.size(), 1u) << c.name << ": opened once";
    EXPECT_EQ(done, 0) << c.name;
    window.OnClosed.Raise();
    window.OnClosed.Raise();
    EXPECT_EQ(done, 1) << c.name << ": the first report ends the step, once";
  }
}

}  // namespace battle_pass_points_test
