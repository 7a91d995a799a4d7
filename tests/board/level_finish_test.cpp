/*
 * Checks how LevelFinishController turns wins, losses, declined offers and quit requests into an
 * ordered series of calls, and how LevelFinishFailWarningMediator can hold a fail back with a
 * warning. A test raises an event on a fake, the controller reacts, and several fakes write the
 * calls they receive into one shared log, so a comparison of that log pins both the calls and
 * their order. Questions put to the warnings go to a second log. Completion events are raised by
 * the tests by hand. The last two tests build their own setup, one without an end launcher and one
 * through the container.
 */
#include "board/sequences/level_finish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/fakes/goal_fakes.h"
#include "board/goals/buy_moves_window.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/core_quit_controller.h"
#include "board/goals/redorev_bubble.h"
#include "board/goals/victory_controller.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/level_goal_model.h"
#include "board/ports/core_quit_window.h"
#include "board/ports/settings_window.h"
#include "board/presentation/settings/game_settings.h"
#include "board/sequences/level_attempts.h"
#include "board/sequences/so_launcher.h"
#include "engine/di/container.h"

namespace {

using namespace board;
using Log = std::vector<std::string>;

// Logs carry the numeric value of the condition, so renumbering the enum changes the expected
// strings. In these tests 0 follows a win, 1 a declined offer, 2 a confirmed quit and 4 a quit
// before the first move.
std::string N(ELevelFinishCondition c) { return std::to_string(static_cast<int>(c)); }

struct BuyMoves : IBuyMovesWindow {};
struct Settings : ISettingsWindow {};
struct QuitWindow : ICoreQuitWindow {};

// One flag drives both answers so that they cannot disagree: true gives one life and permission to
// play, false gives zero lives and a refusal.
struct Health : ICoreHealthController {
  bool canPlay = true;
  bool IsInfiniteLives() const override { return false; }
  std::int32_t CurrentLifes() const override { return canPlay ? 1 : 0; }
  bool CanPlayCore() const override { return canPlay; }
  bool CheckLifeLostRecently() const override { return false; }
  void ResetLifeLost() override {}
};

struct QuitController : ICoreQuitController {
  // Not owned. The log has to outlive the fake, which is why tests declare it first.
  Log* log;
  explicit QuitController(Log& l) : log(&l) {}
  void Quit() override { log->push_back("Quit"); }
};

using Goals = board::testing::FakeLevelGoalModel;

using Victory = board::testing::FakeVictoryController;

// Only OpenSingle leaves a trace, as the number of the window type. The state queries give fixed
// answers: main window, no switch in progress.
struct Ui : ui::IUiController {
  Log* log;
  explicit Ui(Log& l) : log(&l) {}
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType type) override {
    log->push_back("OpenSingle " + std::to_string(static_cast<int>(type)));
  }
  void BackOnce() override {}
};

// Launch does nothing and never reports completion, so a test decides when the launcher is done by
// raising OnDone itself.
struct EndLauncher : ICoreEndLauncher {
  std::int32_t order;
  explicit EndLauncher(std::int32_t o) : order(o) {}
  std::int32_t Order() const override { return order; }
  void SetOrder(std::int32_t o) override { order = o; }
  void Launch() override {}
};

struct LauncherStorage : ISOLauncherStorage {
  // Set separately from the end list and not derived from it. Left null, it stands for a level
  // with no end launcher.
  ICoreEndLauncher* last = nullptr;
  std::vector<ICoreBeginLauncher*> begin;
  std::vector<ICoreEndLauncher*> end;
  const std::vector<ICoreBeginLauncher*>& GetBeginLaunchers() const override { return begin; }
  const std::vector<ICoreEndLauncher*>& GetEndLaunchers() const override { return end; }
  ICoreEndLauncher* GetLastLauncher() override { return last; }
};

// Records that a sequence was started but does not run it or raise its finish event. A test that
// needs the end of the sequence raises OnFinishEnd.
struct Executor : ISOLauncherSequenceExecutor {
  Log* log;
  explicit Executor(Log& l) : log(&l) {}
  void ExecuteBegin() override { log->push_back("ExecuteBegin"); }
  void ExecuteEnd() override { log->push_back("ExecuteEnd"); }
};

struct Replay : ILevelReplayController {
  Log* log;
  bool wait = false;
  explicit Replay(Log& l) : log(&l) {}
  // The question itself is logged, so a test can tell "asked and told not to wait" from "never
  // asked".
  bool WaitBeforeReplay() override {
    log->push_back("WaitBeforeReplay");
    return wait;
  }
  void ResetReplay() override { log->push_back("ResetReplay"); }
};

struct Attempts : ILevelAttemptController {
  Log* log;
  explicit Attempts(Log& l) : log(&l) {}
  std::int32_t GetCurrentLevelAttempt() const override { return 1; }
  void OnLevelFinish(ELevelFinishCondition c) override { log->push_back("Attempt " + N(c)); }
};

struct Content : IRedorevBubbleContent {};

struct Bubble : IRedorevBubbleController {
  Log* log;
  // Address of the content last shown, which lets a test tell which warning won even when the
  // logged emote is the same.
  IRedorevBubbleContent* content = nullptr;
  explicit Bubble(Log& l) : log(&l) {}
  void Show(ECharacterEmote e) override { log->push_back("Bubble " + std::to_string(static_cast<int>(e))); }
  void Show(ECharacterEmote e, IRedorevBubbleContent& c) override {
    content = &c;
    log->push_back("Bubble " + std::to_string(static_cast<int>(e)) + " with content");
  }
  void Hide() override { log->push_back("BubbleHide"); }
  void HideSpeed(float) override { log->push_back("BubbleHide"); }
};

// CanShow and the content are set independently, so a test can have a warning that agrees to show
// but then delivers null.
struct Warning : ILevelFinishFailWarning {
  ELevelWarningType type;
  // Kept apart from the main log so that asking a warning does not disturb the expected finish
  // sequences.
  Log* asked;
  bool canShow = false;
  IRedorevBubbleContent* content = nullptr;
  Warning(ELevelWarningType t, Log& a) : type(t), asked(&a) {}
  ELevelWarningType WarningType() const override { return type; }
  bool CanShow() override {
    asked->push_back("CanShow " + std::to_string(static_cast<int>(type)));
    return canShow;
  }
  IRedorevBubbleContent* TryCreateWarning() override { return content; }
};

class LevelFinishTest : public ::testing::Test {
 protected:
  LevelFinishTest() {
    // Set before Initialize, so the launcher is in place whenever the controller looks it up.
    storage.last = &last;
    controller.Initialize();
    before =
        controller.OnBeforeLevelFinish.Subscribe([this](ELevelFinishCondition c) { log.push_back("Before " + N(c)); });
    after =
        controller.OnAfterLevelFinish.Subscribe([this](ELevelFinishCondition c) { log.push_back("After " + N(c)); });
  }

  // Declaration order matters from here on: the logs come before the fakes that point to them, and
  // the fakes before the mediator and controller built over them. Destruction runs in reverse, so
  // the controller goes before its collaborators.
  Log log;
  Log asked;
  BuyMoves buyMoves;
  Health health;
  QuitController quit{log};
  Goals goals;
  Victory victory;
  Ui ui{log};
  Settings settings;
  QuitWindow quitWindow;
  EndLauncher first{1};
  EndLauncher last{5};
  LauncherStorage storage;
  Executor executor{log};
  Replay replay{log};
  Attempts attempts{log};
  Bubble bubble{log};
  Warning competition{ELevelWarningType::EventCompetition, asked};
  Warning room{ELevelWarningType::EventRoom, asked};
  Warning battlePass{ELevelWarningType::EventBattlePass, asked};
  Warning duck{ELevelWarningType::EventDuck, asked};
  // The list is deliberately not in the order of asking, so the order seen in the tests has to
  // come from the mediator.
  LevelFinishFailWarningMediator mediator{{&competition, &room, &battlePass, &duck}, bubble};
  LevelFinishController controller{buyMoves,   health,  quit,     goals,    victory, ui,      settings,
                                   quitWindow, storage, executor, mediator, replay,  attempts};
  // Declared last and so destroyed first, while the controller and the log used by the callbacks
  // still exist.
  engine::Subscription before;
  engine::Subscription after;
};

// The win starts the end sequence and resets the replay at once, but "After 0" has to wait for the
// last launcher's OnDone.
TEST_F(LevelFinishTest, AWinRunsTheEndSequenceAndFinishesWhenItsLastLauncherIsDone) {
  victory.OnWin.Raise();
  EXPECT_EQ(log, (Log{"Before 0", "ExecuteEnd", "ResetReplay"}));
  first.OnDone.Raise();
  EXPECT_EQ(log.size(), 3u) << "an earlier end launcher does not finish the level";
  last.OnDone.Raise();
  EXPECT_EQ(log, (Log{"Before 0", "ExecuteEnd", "ResetReplay", "After 0"}));
}

// Neither "Before" nor "Attempt" appears: running out of moves is not yet a finish. The level
// fails later, when the offer is cancelled or a quit is confirmed.
TEST_F(LevelFinishTest, ALossOnlyOffersMoves) {
  victory.OnLoose.Raise();
  victory.OnLoose.Raise();  // bought moves ran out again
  EXPECT_EQ(log, (Log{"OpenSingle 100", "OpenSingle 100"}));
}

// The attempt is recorded first, then lives decide. Without a life the controller quits and never
// asks about the replay. With one it asks, and opens window 5 only if no wait is wanted. "After"
// closes every path. The trigger changes just the condition number, 1 or 2.
TEST_F(LevelFinishTest, AFailEndsWithAReplayOrTheWayHome) {
  struct Case {
    const char* name;
    bool quitConfirmed;
    bool canPlay;
    bool wait;
    Log expected;
  };
  const Case cases[] = {
      {"offer declined, lives left",
       false,
       true,
       false,
       {"Before 1", "Attempt 1", "WaitBeforeReplay", "OpenSingle 5", "After 1"}},
      {"offer declined, replay waits", false, true, true, {"Before 1", "Attempt 1", "WaitBeforeReplay", "After 1"}},
      {"offer declined, no life", false, false, false, {"Before 1", "Attempt 1", "Quit", "After 1"}},
      {"quit confirmed, lives left",
       true,
       true,
       false,
       {"Before 2", "Attempt 2", "WaitBeforeReplay", "OpenSingle 5", "After 2"}},
      {"quit confirmed, replay waits", true, true, true, {"Before 2", "Attempt 2", "WaitBeforeReplay", "After 2"}},
      {"quit confirmed, no life", true, false, false, {"Before 2", "Attempt 2", "Quit", "After 2"}},
  };
  // All cases run on the same controller, so this also shows that one finish does not block the
  // next. No warning can show here, so nothing is held back.
  for (const Case& c : cases) {
    log.clear();
    health.canPlay = c.canPlay;
    replay.wait = c.wait;
    goals.used = 4;
    if (c.quitConfirmed)
      quitWindow.OnQuitConfirm.Raise();
    else
      buyMoves.OnCancel.Raise();
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

// With zero moves used there is no confirmation window and no replay question. Here Quit comes
// before the attempt is recorded, the reverse of a fail without lives.
TEST_F(LevelFinishTest, QuittingBeforeTheFirstMoveLeavesAtOnce) {
  goals.used = 0;
  settings.OnQuitClick.Raise();
  EXPECT_EQ(log, (Log{"Before 4", "Quit", "Attempt 4", "After 4"}));
}

// One move is enough to switch from leaving at once to opening window 11. Nothing is finished
// until that window's confirmation arrives.
TEST_F(LevelFinishTest, QuittingAfterAMoveAsksFirst) {
  goals.used = 1;
  settings.OnQuitClick.Raise();
  EXPECT_EQ(log, (Log{"OpenSingle 11"}));
}

// True needs both at least one used move and a state other than WON. A LOST level with 3 moves
// still counts, while a WON one with 2 does not.
TEST_F(LevelFinishTest, WillFailOnQuitNowOnceAMoveWasMadeAndTheLevelIsNotWon) {
  struct Case {
    std::int32_t used;
    EGameState state;
    bool expected;
  };
  const Case cases[] = {{0, EGameState::UNKNOWN, false},
                        {1, EGameState::UNKNOWN, true},
                        {3, EGameState::LOST, true},
                        {2, EGameState::WON, false},
                        {0, EGameState::WON, false}};
  for (const Case& c : cases) {
    goals.used = c.used;
    victory.state = c.state;
    EXPECT_EQ(controller.WillFailOnQuitNow(), c.expected) << c.used << " moves, state " << static_cast<int>(c.state);
  }
}

// Asking goes by descending type value, 4 to 1, whatever the order of the constructor list. When
// all refuse, the result is false and the fail may proceed.
TEST_F(LevelFinishTest, WarningsAreAskedFromTheRoomEventDown) {
  EXPECT_FALSE(mediator.TryDisplayWarning());
  EXPECT_EQ(asked, (Log{"CanShow 4", "CanShow 3", "CanShow 2", "CanShow 1"}));
}

TEST_F(LevelFinishTest, AWarningHoldsTheFailBackOnceUntilTheNextWindowSwitch) {
  Content roomBubble, duckBubble;
  // Two warnings are ready at once, so the check on the content address shows that the room's goes
  // first and the duck's is not used.
  room.canShow = true;
  room.content = &roomBubble;
  duck.canShow = true;
  duck.content = &duckBubble;
  goals.used = 3;

  buyMoves.OnCancel.Raise();
  EXPECT_EQ(log, (Log{"Bubble 8 with content"})) << "only the warning, no finish";
  EXPECT_EQ(bubble.content, &roomBubble) << "the room event's warning comes first";
  EXPECT_EQ(mediator.ActiveBubbleType(), ELevelWarningType::EventRoom);

  log.clear();
  asked.clear();
  // The same cancel a second time now goes through, since the active warning has already been
  // shown. Only the ends of the log are checked here.
  buyMoves.OnCancel.Raise();
  EXPECT_TRUE(asked.empty()) << "no warning is asked while one is shown";
  EXPECT_EQ(log.front(), "Before 1");
  EXPECT_EQ(log.back(), "After 1");

  // A window switch (here: the play-level window opening) arms the warning again.
  controller.OnBeforeWindowSwitch(ui::EWindowType::PlayLevel, ui::EWindowType::BuyMoves);
  log.clear();
  // A different trigger on purpose: the warning guards a confirmed quit as well as a declined
  // offer.
  quitWindow.OnQuitConfirm.Raise();
  EXPECT_EQ(log, (Log{"Bubble 8 with content"}));

  // So does the end of the next level load.
  mediator.OnLevelLoadingEnd();
  EXPECT_EQ(mediator.ActiveBubbleType(), ELevelWarningType::Undefined);
}

// Null content does not end the search. The room agrees but has nothing to show, the duck refuses,
// and the battle pass is the next one able to deliver.
TEST_F(LevelFinishTest, AWarningWithoutContentIsSkipped) {
  Content battlePassBubble;
  room.canShow = true;  // but nothing collected: no content
  battlePass.canShow = true;
  battlePass.content = &battlePassBubble;
  EXPECT_TRUE(mediator.TryDisplayWarning());
  EXPECT_EQ(bubble.content, &battlePassBubble);
  EXPECT_EQ(mediator.ActiveBubbleType(), ELevelWarningType::EventBattlePass);
}

// Raises each trigger used in the other fixture tests. The fixture's own Before and After
// callbacks stay subscribed, so an empty log also means that no finish was announced.
TEST_F(LevelFinishTest, DisposalDropsEverySubscription) {
  controller.Dispose();
  victory.OnWin.Raise();
  victory.OnLoose.Raise();
  buyMoves.OnCancel.Raise();
  settings.OnQuitClick.Raise();
  quitWindow.OnQuitConfirm.Raise();
  last.OnDone.Raise();
  EXPECT_TRUE(log.empty());
}

// GetLastLauncher returns null here, so there is no OnDone to wait for and the executor's
// OnFinishEnd completes the level instead. "Before 0" is missing from the log because this test
// subscribes only to the After event.
TEST(LevelFinishWithoutEndLaunchers, AWinStillFinishesWhenTheEndSequenceDoes) {
  Log log;
  BuyMoves buyMoves;
  Health health;
  QuitController quit{log};
  Goals goals;
  Victory victory;
  Ui ui{log};
  Settings settings;
  QuitWindow quitWindow;
  LauncherStorage storage;  // no end launcher
  Executor executor{log};
  Replay replay{log};
  Attempts attempts{log};
  Bubble bubble{log};
  LevelFinishFailWarningMediator mediator{{}, bubble};
  LevelFinishController controller{buyMoves,   health,  quit,     goals,    victory, ui,      settings,
                                   quitWindow, storage, executor, mediator, replay,  attempts};
  controller.Initialize();
  auto after =
      controller.OnAfterLevelFinish.Subscribe([&](ELevelFinishCondition c) { log.push_back("After " + N(c)); });
  victory.OnWin.Raise();
  executor.OnFinishEnd.Raise();
  EXPECT_EQ(log, (Log{"ExecuteEnd", "ResetReplay", "After 0"}));
}

// Checks the wiring: the installer has to find all collaborators by interface in the scope, and
// the resulting controller must finish a win as the hand-built one does.
TEST(LevelFinishInstaller, BindsTheControllerOverTheScenesWarnings) {
  Log log, asked;
  BuyMoves buyMoves;
  Health health;
  QuitController quit{log};
  Goals goals;
  Victory victory;
  Ui ui{log};
  Settings settings;
  QuitWindow quitWindow;
  EndLauncher last{3};
  LauncherStorage storage;
  storage.last = &last;
  Executor executor{log};
  Replay replay{log};
  Attempts attempts{log};
  Bubble bubble{log};
  Warning duck{ELevelWarningType::EventDuck, asked};

  engine::di::Scope scope("CoreStory");
  scope.BindInstance(buyMoves).As<IBuyMovesWindow>();
  scope.BindInstance(health).As<ICoreHealthController>();
  scope.BindInstance(quit).As<ICoreQuitController>();
  scope.BindInstance(goals).As<ILevelGoalModel>();
  scope.BindInstance(victory).As<IVictoryController>();
  scope.BindInstance(ui).As<ui::IUiController>();
  scope.BindInstance(settings).As<ISettingsWindow>();
  scope.BindInstance(quitWindow).As<ICoreQuitWindow>();
  scope.BindInstance(storage).As<ISOLauncherStorage>();
  scope.BindInstance(executor).As<ISOLauncherSequenceExecutor>();
  scope.BindInstance(replay).As<ILevelReplayController>();
  scope.BindInstance(attempts).As<ILevelAttemptController>();
  scope.BindInstance(bubble).As<IRedorevBubbleController>();
  // The only warning bound, so a single "CanShow 3" below proves that the mediator received
  // exactly what the scope holds.
  scope.BindInstance(duck).As<ILevelFinishFailWarning>();
  CoreLevelFinishInstaller(scope);
  scope.Build();

  // Initialize is reached through the interface bindings, not called on the controller directly,
  // so this also covers that registration. It has to run before the win is raised.
  for (auto* initializable : scope.ResolveAll<app::ICommonInitializable>()) initializable->Initialize();
  auto& controller = scope.Resolve<ILevelFinishController>();
  auto sub = controller.OnAfterLevelFinish.Subscribe([&](ELevelFinishCondition c) { log.push_back("After " + N(c)); });
  victory.OnWin.Raise();
  last.OnDone.Raise();
  EXPECT_EQ(log.back(), "After 0");
  EXPECT_EQ(scope.ResolveAll<ILevelLoadingEnd>().size(), 1u) << "the mediator resets at every level load";
  scope.Resolve<ILevelFinishFailWarningMediator>().TryDisplayWarning();
  EXPECT_EQ(asked, (Log{"CanShow 3"}));
  // Disposed while the bound fakes, which are locals of this test, are still alive.
  scope.Dispose();
}

}  // namespace
