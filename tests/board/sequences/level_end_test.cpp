// A won level's end through the real finish controller: the end steps of this area
// around a reward stand-in, the finish announced when the last step is done, the
// streaks counted from that announcement and the play-level window one frame later.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/fakes/goal_fakes.h"
#include "board/fakes/sequences_fakes.h"
#include "board/goals/buy_moves_window.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/level_reward.h"
#include "board/goals/redorev_bubble.h"
#include "board/ports/core_quit_window.h"
#include "board/ports/settings_window.h"
#include "board/sequences/level_attempts.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/sequences_installer.h"
#include "config/conditions/conditions_storage.h"
#include "storage/player_records.h"

namespace {

using namespace board;
using namespace board::testing;

struct BuyMoves : IBuyMovesWindow {};
struct Settings : ISettingsWindow {};
struct QuitWindow : ICoreQuitWindow {};
struct Health : ICoreHealthController {
  bool IsInfiniteLives() const override { return false; }
  std::int32_t CurrentLifes() const override { return 5; }
  bool CanPlayCore() const override { return true; }
  bool CheckLifeLostRecently() const override { return false; }
  void ResetLifeLost() override {}
};
// Answers that there is nothing to wait for before a replay, and keeps no replay state to reset.
struct Replay : ILevelReplayController {
  bool WaitBeforeReplay() override { return false; }
  void ResetReplay() override {}
};
struct Attempts : ILevelAttemptController {
  std::int32_t GetCurrentLevelAttempt() const override { return 1; }
  void OnLevelFinish(ELevelFinishCondition) override {}
};
// Shows and hides nothing, so the host adds no lines to the log compared at the end.
struct Bubble : IRedorevBubbleController {
  void Show(ECharacterEmote) override {}
  void Show(ECharacterEmote, IRedorevBubbleContent&) override {}
  void Hide() override {}
  void HideSpeed(float) override {}
};

TEST(LevelEnd, TheLastStepsDoneFinishesTheWinOnceAndTheNextLevelIsOffered) {
  BuyMoves buyMoves;
  Settings settingsWindow;
  QuitWindow quitWindow;
  Health health;
  Replay replay;
  Attempts attempts;
  Bubble bubble;
  FakeLevelGoalModel goals;
  FakeVictoryController victory;
  storage::PlayerProgressStorage progress;
  // A known starting level: one win must lead from 4 to 5, and a second raise would show as 6.
  progress.SetLevel(4);
  config::ConditionsStorage conditions;
  config::ConditionsVirtualStorage session;

  SequenceScope s;
  auto& scope = s.scope;
  scope.BindInstance(buyMoves).As<IBuyMovesWindow>();
  scope.BindInstance(settingsWindow).As<ISettingsWindow>();
  scope.BindInstance(quitWindow).As<ICoreQuitWindow>();
  scope.BindInstance(health).As<ICoreHealthController>();
  scope.BindInstance(replay).As<ILevelReplayController>();
  scope.BindInstance(attempts).As<ILevelAttemptController>();
  scope.BindInstance(bubble).As<IRedorevBubbleController>();
  scope.BindInstance(goals).As<ILevelGoalModel>();
  scope.BindInstance(victory).As<IVictoryController>();
  scope.BindInstance(progress).As<storage::IPlayerProgressStorage>();
  scope.BindInstance(conditions).As<config::IConditionsStorage>();
  scope.BindInstance(session).As<config::IConditionsVirtualStorage>();
  s.orders.orders = {{"CoreStoryProgressLauncherInstaller", 80}, {"CloseAllUILauncherInstaller", 90}};
  // The template's order need not be the sequence's.
  CloseAllUILauncherInstaller(scope);
  CoreStoryProgressLauncherInstaller(scope);
  s.AddEnd("LevelReward", 10);
  CoreLevelFinishInstaller(scope);
  CoreSingleTriggersInstaller(scope);
  s.Start();
  // Resolved after the start, and subscribed to before the win, so the announcement cannot be
  // missed.
  auto& finish = scope.Resolve<ILevelFinishController>();
  auto after = finish.OnAfterLevelFinish.Subscribe([&](ELevelFinishCondition c) {
    // The level is read at the moment of the announcement. Seeing 5 there proves that the progress
    // step ran before the finish was announced, not merely by the end of the test.
    s.log.push_back("After " + std::to_string(static_cast<int>(c)) + " at level " + std::to_string(progress.Level()));
  });
  s.End("LevelReward").onLaunch = [&] { s.data->SetRunNextLevel(true); };
  EXPECT_EQ(scope.Resolve<ICoreProviderProgressLauncher>().GetProgress(), 4) << "the won level's, before the step";

  // Drops what the start wrote, leaving only the lines that follow the win.
  s.log.clear();
  victory.ForceWin();
  s.fibers.Frame(4);
  // The whole log is compared, so a second announcement or a second opened window would fail here
  // as an extra line.
  EXPECT_EQ(s.log, (StepLog{"LevelReward", "After 0 at level 5", "FinishEnd", "OpenSingle 5"}));
  EXPECT_EQ(progress.Level(), 5) << "raised once";
  // Both counters start from fresh storages, so 1 means that the win was counted once in each.
  EXPECT_EQ(conditions.GetWinCount(), 1);
  EXPECT_EQ(session.SessionLevelsCompleted(), 1);
}

}  // namespace
