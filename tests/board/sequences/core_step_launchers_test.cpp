#include "board/sequences/core_step_launchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_settings.h"
#include "board/fakes/sequences_fakes.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/loop/mechanic.h"
#include "economy/currencies/currency_storage.h"
#include "economy/rewards/pending_reward.h"
#include "fakes/storage_transactions.h"
#include "storage/player_records.h"

namespace {

using namespace board;
using namespace board::testing;

class RecordingTips : public IBlockTipAnalyzer {
 public:
  explicit RecordingTips(StepLog& log) : _log(&log) {}
  void SetEnable(bool enabled) override { _log->push_back(enabled ? "tips on" : "tips off"); }
  void CheckPossibleCombines() override { _log->push_back("search"); }
  void StopCheckPossibleCombines() override {}
  bool CheckExistsPossibleCombines() override { return true; }
  std::optional<BlockTipData> FindBestMoveNow() override { return std::nullopt; }

 private:
  StepLog* _log;
};

// The run step reports done before the loop runs, and the loop runs before any later
// step starts; with hints, the search is switched on and started over.
TEST(RunCoreLauncher, ReportsDoneThenRunsTheLoopAndRestartsTheMoveSearch) {
  for (const bool withHints : {true, false}) {
    SCOPED_TRACE(withHints ? "with hints" : "without hints");
    StepLog log;
    app::GlobalSettingsData settings;
    app::testing::FiberTestDouble fibers;
    app::LauncherController launchers{settings, fibers};
    StateMechanicController loop;
    RecordingTips tips{log};
    RunCoreLauncher run(loop, withHints ? &tips : nullptr);
    BeginStep later("later", log, fibers);
    later.onLaunch = [&] { log.push_back(loop.IsRun() ? "loop on" : "loop off"); };
    auto done = run.OnDone.Subscribe([&] { log.push_back(loop.IsRun() ? "done, loop on" : "done, loop off"); });
    std::vector<app::ILauncher*> queue{&run, &later};
    launchers.Launch(queue, nullptr);
    EXPECT_TRUE(loop.IsRun());
    EXPECT_FALSE(loop.IsFreeContextDisable());
    fibers.Frame(1);
    if (withHints) {
      EXPECT_EQ(log, (StepLog{"done, loop off", "tips on", "search", "later", "loop on"}));
    } else {
      EXPECT_EQ(log, (StepLog{"done, loop off", "later", "loop on"}));
    }
  }
}

TEST(CloseAllUILauncher, DoneAtOnceOnTheMainWindow) {
  StepLog log;
  ScriptedUi uiController{log};
  CloseAllUILauncher closeAll(uiController);
  auto done = closeAll.OnDone.Subscribe([&] { log.push_back("done"); });
  closeAll.Launch();
  EXPECT_EQ(log, (StepLog{"done"}));
}

// Launched while a window still opens, the step asks for the way back again after each
// switch until the main window is current with no switch running; switches before its
// run and after it are none of its business.
TEST(CloseAllUILauncher, WaitsForTheSwitchesAndClosesDownToTheMainWindow) {
  StepLog log;
  ScriptedUi uiController{log};
  CloseAllUILauncher closeAll(uiController);
  auto done = closeAll.OnDone.Subscribe([&] { log.push_back("done"); });
  closeAll.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::PlayLevel);
  EXPECT_TRUE(log.empty()) << "a switch outside the step's run";

  uiController.current = ui::EWindowType::LevelReward;
  uiController.switching = true;
  closeAll.Launch();
  EXPECT_EQ(log, (StepLog{"BackFull"})) << "refused by the stack while it switches; tried again below";
  uiController.switching = false;
  closeAll.OnAfterWindowSwitch(ui::EWindowType::LevelReward, ui::EWindowType::MainWindow);
  EXPECT_EQ(log, (StepLog{"BackFull", "BackFull"}));
  uiController.current = ui::EWindowType::MainWindow;
  uiController.switching = true;
  closeAll.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::LevelReward);
  EXPECT_EQ(log, (StepLog{"BackFull", "BackFull", "BackFull"})) << "another switch runs yet";
  uiController.switching = false;
  closeAll.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::LevelReward);
  EXPECT_EQ(log, (StepLog{"BackFull", "BackFull", "BackFull", "done"}));
  closeAll.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::PlayLevel);
  EXPECT_EQ(log.size(), 4u) << "done once";
}

TEST(CoreStoryProgressLauncher, RaisesTheStoryLevelByOneAndReportsDoneInTheSameCall) {
  storage::PlayerProgressStorage progress;
  progress.SetLevel(7);
  CoreStoryProgressLauncher step(progress);
  std::vector<std::int32_t> levelAtDone;
  auto done = step.OnDone.Subscribe([&] { levelAtDone.push_back(progress.Level()); });
  EXPECT_EQ(step.GetCoreType(), storage::ECoreType::Story);
  EXPECT_EQ(step.GetProgress(), 7);
  step.Launch();
  EXPECT_EQ(levelAtDone, (std::vector<std::int32_t>{8}));
  EXPECT_EQ(step.GetProgress(), 8);
}

// The win records the progress step's progress in the pending reward; the next start
// raises the level itself only when the step never ran (the game closed during the end
// sequence). Either way the won level is passed exactly once.
TEST(CoreStoryProgressLauncher, TheLevelIsRaisedExactlyOncePerWinAcrossARestart) {
  for (const bool stepRan : {true, false}) {
    SCOPED_TRACE(stepRan ? "the step ran" : "closed before the step");
    storage::PlayerProgressStorage progress;
    progress.SetLevel(12);
    CoreStoryProgressLauncher step(progress);
    economy::SaveRewardStorage pending;
    pending.SetProgressType(step.GetCoreType());
    pending.SetLevelProgress(step.GetProgress());
    if (stepRan) step.Launch();
    economy::CurrencyStorage currencies;
    fakes::CountingTransactions transactions;
    economy::SaveRewardController(pending, currencies, progress, transactions).Initialize();
    EXPECT_EQ(progress.Level(), 13);
    EXPECT_EQ(pending.ProgressType(), storage::ECoreType::None) << "the pending record is cleared";
  }
}

}  // namespace
