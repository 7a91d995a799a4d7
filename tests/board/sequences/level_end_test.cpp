// A won level's end through the real finish controller: the end steps of this area
// around a reward stand-in, the finish announced when the last step is done, the
// streaks counted from that announcement and the play-level window one frame later.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/sequences_fakes.h"
#include "board/flow/level_attempts.h"
#include "board/flow/level_finish.h"
#include "board/goals/buy_moves_window.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/redorev_bubble.h"
#include "board/presentation/core_quit_window.h"
#include "board/presentation/settings_window.h"
#include "board/sequences/level_reward.h"
#include "board/sequences/sequences_installer.h"
#include "config/conditions/conditions_storage.h"
#include "engine/di/container.h"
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
struct Replay : ILevelReplayController {
  bool WaitBeforeReplay() override { return false; }
  void ResetReplay() override {}
};
struct Attempts : ILevelAttemptController {
  std::int32_t GetCurrentLevelAttempt() const override { return 1; }
  void OnLevelFinish(ELevelFinishCondition) override {}
};
struct Bubble : IRedorevBubbleController {
  void Show(ECharacterEmote) override {}
  void Show(ECharacterEmote, IRedorevBubbleContent&) override {}
  void Hide() override {}
  void HideSpeed(float) override {}
};

TEST(LevelEnd, TheLastStepsDoneFinishesTheWinOnceAndTheNextLevelIsOffered) {
  StepLog log;
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
  app::LauncherController launchers{settings, fibers};
  InstantLoader loader;
  FixedLevelContext context;
  ScriptedUi uiController{log};
  CountedQuit quit{log};
  NamedOrders orders;
  orders.orders = {
      {"LevelRewardLauncherInstaller", 10}, {"StoryProgressLauncherInstaller", 80}, {"CloseAllLauncherInstaller", 90}};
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
  progress.SetLevel(4);
  config::ConditionsStorage conditions;
  config::ConditionsVirtualStorage session;

  engine::di::Scope scope("level");
  scope.BindInstance(fibers).As<app::IFiberManager, app::IFiberProjectManager>();
  scope.BindInstance(launchers).As<app::ILauncherController>();
  scope.BindInstance(loader).As<ILevelLoader>();
  scope.BindInstance(context).As<ILevelContextProvider>();
  scope.BindInstance(uiController).As<ui::IUiController>();
  scope.BindInstance(quit).As<ICoreQuitController>();
  scope.BindInstance(orders).As<ISOLauncherOrders>();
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
  // The template's order need not be the sequence's.
  CloseAllLauncherInstaller(scope);
  StoryProgressLauncherInstaller(scope);
  EndStep* reward = nullptr;
  BindSOLauncher<EndStep>(scope, "LevelRewardLauncherInstaller").As<ICoreEndLauncher>().FromFactory([&](auto&) {
    auto step = std::make_unique<EndStep>("reward", log, fibers);
    reward = step.get();
    return step;
  });
  BindLevelSequences(scope);
  CoreLevelFinishInstaller(scope);
  CoreSingleTriggersInstaller(scope);
  scope.Build();
  for (auto* initializable : scope.ResolveAll<app::ICommonInitializable>()) initializable->Initialize();
  auto& finish = scope.Resolve<ILevelFinishController>();
  auto after = finish.OnAfterLevelFinish.Subscribe([&](ELevelFinishCondition c) {
    log.push_back("After " + std::to_string(static_cast<int>(c)) + " at level " + std::to_string(progress.Level()));
  });
  auto& data = scope.Resolve<ISOLauncherData>();
  reward->onLaunch = [&] { data.SetRunNextLevel(true); };
  auto& progressStep = scope.Resolve<ICoreProviderProgressLauncher>();
  EXPECT_EQ(progressStep.GetProgress(), 4) << "the won level's progress, before the step";

  victory.ForceWin();
  fibers.Frame(4);
  EXPECT_EQ(log, (StepLog{"reward", "After 0 at level 5", "OpenSingle 5"}));
  EXPECT_EQ(progress.Level(), 5) << "raised once";
  EXPECT_EQ(conditions.GetWinCount(), 1);
  EXPECT_EQ(session.SessionLevelsCompleted(), 1);
  scope.Dispose();
}

}  // namespace
