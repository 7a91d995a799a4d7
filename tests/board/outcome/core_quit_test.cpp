/*
 * Drives the quit path of a story level with the production quit window, quit controller, lives
 * rule and level finish over fakes. A click raised on the settings double, or on a button of the
 * window, travels through the level finish; the outcome is then read from one shared log, the
 * scene switcher, the quit storage and the fake lives. A request for a window leaves only a log
 * entry to check, so tests that need the window open and close it by hand and step the application
 * between. The log holds window requests, bubble calls and finished attempts in one list, which
 * lets a single comparison check their order as well. The last test leaves the fixture aside and
 * builds the quit launcher in a DI scope of its own.
 */
#include "board/outcome/presentation/core_quit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/fakes/goal_fakes.h"
#include "board/fakes/outcome_fakes.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/buy_moves_window.h"
#include "board/goals/level_goals.h"
#include "board/goals/redorev_bubble.h"
#include "board/model/level_model.h"
#include "board/outcome/core_story_health.h"
#include "board/outcome/presentation/outcome_installer.h"
#include "board/ports/goal_panel.h"
#include "board/ports/settings_window.h"
#include "board/sequences/level_attempts.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/so_launcher_context.h"
#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/log_capture.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;
using Log = board::testing::OutcomeLog;

// Wraps the key in angle brackets, so an assertion on "<UI/QUIT_DESCRIPTION>" shows which key was
// asked for and that the text went through localization.
struct Localization : contracts::ILocalization {
  std::string Get(std::string_view key) const override { return "<" + std::string(key) + ">"; }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};

struct NoWarnings : ILevelFinishFailWarningMediator {
  bool TryDisplayWarning() override { return false; }
  void ResetState() override {}
};
struct Replay : ILevelReplayController {
  bool WaitBeforeReplay() override { return false; }
  void ResetReplay() override {}
};
// Writes the finish condition as its number into the shared log, which places the end of the
// attempt in order among window requests and bubble calls.
struct Attempts : ILevelAttemptController {
  Log* log;
  explicit Attempts(Log& l) : log(&l) {}
  std::int32_t GetCurrentLevelAttempt() const override { return 1; }
  void OnLevelFinish(ELevelFinishCondition c) override { log->push_back("attempt " + std::to_string(int(c))); }
};
struct EndLauncher : ICoreEndLauncher {
  std::int32_t Order() const override { return 0; }
  void SetOrder(std::int32_t) override {}
  void Launch() override {}
};
// `end` holds the address of this object's own `last`. A copy would keep pointing into the source
// object, so the fixture keeps one instance in place and hands that out.
struct Launchers : ISOLauncherStorage {
  EndLauncher last;
  std::vector<ICoreBeginLauncher*> begin;
  std::vector<ICoreEndLauncher*> end{&last};
  const std::vector<ICoreBeginLauncher*>& GetBeginLaunchers() const override { return begin; }
  const std::vector<ICoreEndLauncher*>& GetEndLaunchers() const override { return end; }
  ICoreEndLauncher* GetLastLauncher() override { return &last; }
};
struct Executor : ISOLauncherSequenceExecutor {
  void ExecuteBegin() override {}
  void ExecuteEnd() override {}
};
struct BuyMoves : IBuyMovesWindow {};
struct Settings : ISettingsWindow {};

// The scene the level was entered from.
struct FromSceneSwitcher : ui::test::FakeSceneSwitcher {
  app::ESceneType PreviousScene() const override { return previous; }
  app::ESceneType previous = app::ESceneType::MetaStory;
};

// A story level with two goals, its quit window over the shipped template, the real quit
// controller and lives rule, and the level finish that drives them.

class CoreQuitTest : public ::testing::Test {
 protected:
  // The members, the window among them, exist before this body runs. Registering components here
  // is still early enough, because the view is instantiated from its template only on the first
  // Get().
  CoreQuitTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterPlayLevelWindowComponents(templates);
    RegisterCoreQuitComponents(templates);
    // The lives rule takes nothing on the first story level, so the level must lie beyond it for
    // the tests that expect a life to be spent.
    progress.SetLevel(8);
    Load(ELevelDifficulty::NORMAL);
    finish.Initialize();
  }
  // Feeds one LevelData to both models, so the difficulty that picks the window's variant and the
  // goals and moves shown with it belong to the same level. It can be called again to switch
  // difficulty within a test.
  void Load(ELevelDifficulty difficulty) {
    LevelData level;
    level.Moves = 10;
    level.Difficulty = difficulty;
    level.Goals = {{EGoalType::ChipRed, 12}, {EGoalType::Box, 4}};
    level.Frame = {{0, 0}};
    model.InitializeLevel(level);
    goals.InitializeLevel(level);
  }
  // The level finish asked for the quit window: it opens as the window stack would.
  void OpenQuitWindow() {
    // The steps let the opening run on before a test reads the view or presses a button.
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  CoreQuitWindowView& View() { return view.Get(); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The factory runs on first use and captures `this`, so it reads `templates` and `root` as they
  // are then, after the constructor has registered the components.
  ui::LazyView<CoreQuitWindowView> view{[this]() -> CoreQuitWindowView& {
    return ui::InstantiateTemplateView<CoreQuitWindowView>(templates, "board/core_quit_window", root);
  }};

  // Declared ahead of the UI, bubble and attempt doubles, which are constructed with a reference
  // to it.
  Log log;
  Localization localization;
  board::testing::RecordingUi ui{log};
  board::testing::LoggingBubble bubble{log};
  ui::test::CountingWindowListener listener;
  FromSceneSwitcher switcher;
  storage::QuitCoreContextStorage quitContext;
  storage::PlayerProgressStorage progress;
  board::testing::FakeLives lives;
  board::testing::FakeVictoryController victory;
  LevelModel model;
  LevelGoalModel goals;
  board::testing::ModelRemainingGoals remaining{goals};
  CoreStoryHealthController health{lives, goals, progress, victory};
  CoreStoryQuitController quit{quitContext, switcher};
  CoreStoryQuitWindowViewBuilder builder{view, health, &remaining, localization, model};
  CoreQuitWindow window{view, builder, &bubble};

  BuyMoves buyMoves;
  Settings settings;
  Launchers launchers;
  Executor executor;
  NoWarnings warnings;
  Replay replay;
  Attempts attempts{log};
  // Declared last, so it is constructed after the objects it is wired to and destroyed before
  // them.
  LevelFinishController finish{buyMoves, health,    quit,     goals,    victory, ui,      settings,
                               window,   launchers, executor, warnings, replay,  attempts};
};

// No move has been made, so no life is at stake. The whole log is compared, and a request for the
// quit window would add an "open" entry and fail the test.
TEST_F(CoreQuitTest, QuittingBeforeTheFirstMoveGoesHomeAtOnceAndCostsNothing) {
  settings.OnQuitClick.Raise();
  EXPECT_EQ(log, (Log{"attempt 4"})) << "no window; the attempt is booked as a plain quit";
  EXPECT_EQ(switcher.next, app::ESceneType::MetaStory);
  EXPECT_TRUE(quitContext.QuittedCore());
  EXPECT_EQ(lives.lives, 5);
}

TEST_F(CoreQuitTest, ALevelGoesBackToTheDinerWhereverItWasStarted) {
  for (const auto from : {app::ESceneType::MetaRoom, app::ESceneType::MetaStory, app::ESceneType::CoreStory}) {
    SCOPED_TRACE(static_cast<int>(from));
    switcher.previous = from;
    // Cleared on each pass, so that the flag checked below was set by this pass's Quit() and not
    // left over from the one before.
    quitContext.SetQuittedCore(false);
    quit.Quit();
    EXPECT_EQ(switcher.next, app::ESceneType::MetaStory);
    EXPECT_TRUE(quitContext.QuittedCore());
  }
}

TEST_F(CoreQuitTest, QuittingAfterAMoveAsksFirstAndThenEndsTheAttemptWithTheLifeSpent) {
  goals.MakeMove();
  // The first move has already taken the life, 5 to 4, before the player asks to quit. Confirming
  // later must leave it at 4 and not take another.
  ASSERT_EQ(lives.lives, 4);
  settings.OnQuitClick.Raise();
  EXPECT_EQ(log, (Log{"open 11"}));
  // Asking to quit must not leave the level yet; the scene is still unset until the player
  // decides.
  EXPECT_EQ(switcher.next, app::ESceneType::None);

  OpenQuitWindow();
  EXPECT_TRUE(View().HeartIconVisible());
  EXPECT_EQ(View().Description(), "<UI/QUIT_DESCRIPTION_LIFE>");
  // One move was made but no goal item was collected, so the amounts are still the 12 and 4 from
  // Load().
  EXPECT_EQ(board::testing::ShownAmounts(View().Goals()), (std::vector<std::string>{"12", "4"}));

  View().CurrentVariant().ButtonConfirm()->OnClick.Raise();
  EXPECT_EQ(log, (Log{"open 11", "bubble 8", "attempt 2", "open 5"})) << "lives left: the replay offer";
  EXPECT_EQ(lives.lives, 4) << "quitting after a move costs the life";
  EXPECT_EQ(switcher.next, app::ESceneType::None);
}

TEST_F(CoreQuitTest, ConfirmingWithTheLastLifeSpentGoesHome) {
  // The first move takes this single life, 1 to 0, so there is none left for a replay and
  // confirming leads home instead of to the replay offer.
  lives.lives = 1;
  goals.MakeMove();
  // The window is opened without a click in the settings. The level finish still acts on the
  // confirmation, as it has listened to the window since Initialize().
  OpenQuitWindow();
  View().CurrentVariant().ButtonConfirm()->OnClick.Raise();
  EXPECT_EQ(switcher.next, app::ESceneType::MetaStory);
  EXPECT_TRUE(quitContext.QuittedCore());
}

TEST_F(CoreQuitTest, WithInfiniteLivesNoHeartShowsAndNothingIsSpent) {
  // Set before the move, because the move is the moment at which a life would be taken.
  lives.infinite = 900.0f;
  goals.MakeMove();
  OpenQuitWindow();
  EXPECT_FALSE(View().HeartIconVisible());
  EXPECT_EQ(View().Description(), "<UI/QUIT_DESCRIPTION>");
  EXPECT_EQ(lives.consumed, 0);
}

TEST_F(CoreQuitTest, CancelGoesBackToTheBoardWithMovesAndGoalsAsTheyWere) {
  goals.MakeMove();
  OpenQuitWindow();
  int confirmed = 0;
  // Counts confirmations the window passes on, first while it is open and again after it has
  // closed.
  auto sub = window.OnQuitConfirm.Subscribe([&] { ++confirmed; });
  View().CurrentVariant().ButtonCancel()->OnClick.Raise();
  EXPECT_EQ(listener.backs, 1);
  EXPECT_EQ(confirmed, 0);
  // Ten moves at load minus the one made gives 9; cancelling neither refunds that move nor takes
  // another.
  EXPECT_EQ(goals.Moves(), 9);
  EXPECT_EQ(goals.GetGoalAmountLeft(EGoalType::ChipRed), 12);
  window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
  app.Step(30);
  EXPECT_EQ(log.back(), "bubble hide");
  // The view and its button outlive the closing, so a click can still be raised. The counter
  // staying at 0 shows that the window has stopped listening to it.
  View().CurrentVariant().ButtonConfirm()->OnClick.Raise();
  EXPECT_EQ(confirmed, 0) << "a closed window forwards nothing";
}

TEST_F(CoreQuitTest, EachDifficultyHasItsVariantAndAMissingOneKeepsTheCurrent) {
  // One per difficulty, then the chain event's own.
  ASSERT_EQ(View().VariantCount(), 4u);
  // HARD comes last on purpose for the check below: it leaves the view on variant 1.
  for (ELevelDifficulty d : {ELevelDifficulty::EXPERT, ELevelDifficulty::HARD}) {
    Load(d);
    OpenQuitWindow();
    EXPECT_EQ(View().CurrentVariantIndex(), static_cast<int>(d));
    EXPECT_TRUE(View().CurrentVariant().Owner().ActiveSelf());
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  fakes::ErrorLog errors;
  // With four variants the last valid index is 3, so 4 is the first one out of range. The view
  // stays on 1 and reports the failed lookup in a single error line.
  View().SetVariant(4);
  EXPECT_EQ(View().CurrentVariantIndex(), 1);
  EXPECT_TRUE(errors.OneLineWith({"CoreQuitWindowView: Variant '4' was not found"})) << errors.All();
}

TEST(CoreQuitLauncher, IsDoneAtOnceAndTakesItsOrderFromTheSequenceList) {
  struct Orders : ISOLauncherOrders {
    // Other names get 0, so reading 85 back proves that the launcher looked itself up under this
    // exact name.
    std::int32_t OrderOf(const std::string& name) const override {
      return name == "CoreQuitLauncherInstaller" ? 85 : 0;
    }
  } orders;
  engine::di::Scope scope("CoreStory");
  scope.BindInstance(orders).As<ISOLauncherOrders>();
  CoreQuitLauncherInstaller(scope);
  scope.Build();
  auto launchers = scope.ResolveAll<ICoreEndLauncher>();
  ASSERT_EQ(launchers.size(), 1u);
  EXPECT_EQ(launchers[0]->Order(), 85);
  int done = 0;
  // Subscribed before Launch(), since the launcher raises OnDone during that call and a later
  // subscriber would miss it.
  auto sub = launchers[0]->OnDone.Subscribe([&] { ++done; });
  launchers[0]->Launch();
  EXPECT_EQ(done, 1);
  scope.Dispose();
}

}  // namespace
