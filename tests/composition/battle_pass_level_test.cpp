// The battle pass in a story level played through the real scene, with a season running
// and without one: the golden pass offered beside the buy-moves window, the points at stake
// in the host's bubble when the player gives up, the briefing on the play-level window,
// and the points window after a win, whose points a kill while it shows neither loses
// nor doubles.

#include "events/battle_pass/level/presentation/battle_pass_level.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "board/goals/victory_controller.h"
#include "board/outcome/presentation/buy_moves_window.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "composition/game.h"
#include "composition/play_session_support.h"
#include "composition/project_context.h"
#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "fakes/game_view.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using composition::testing::StoryLevel;

// Takes the first panel of that type among those bound in the scene's scope. Null means none is
// bound, so callers assert the pointer before they read State().
ui::IPanel* PanelOf(engine::di::Scope& scene, ui::EPanelType type) {
  for (ui::IPanel* panel : scene.ResolveAll<ui::IPanel>())
    if (panel->Type() == type) return panel;
  return nullptr;
}

// Matches by name alone: each root's own name, then what lies under it, and the first hit in root
// order wins. The active state is not looked at here, so the caller checks ActiveInHierarchy
// itself.
engine::GameObject* FindShown(Game& game, std::string_view name) {
  for (const auto& root : game.CurrentScene()->Owner().GetScene().Roots()) {
    if (root->Name() == name) return root.get();
    if (engine::GameObject* found = root->FindDeep(name)) return found;
  }
  return nullptr;
}

// Advances before it looks, so at least one frame passes even if the wanted window already stands.
// A window counts only once no switch is under way, which makes it ready for the caller's next
// click. False means the frames ran out.
bool Settle(PlaySession& session, ui::IUiController& windows, ui::EWindowType wanted, int frames = 600) {
  for (int frame = 0; frame < frames; ++frame) {
    session.Advance(1);
    if (!windows.IsWindowSwitching() && windows.Current() == wanted) return true;
  }
  return false;
}

// A player's own save in a fresh folder: a season of the pass running (its points
// modifier at 1, as a season starts) or none.
std::filesystem::path SaveWithSeason(const std::string& tag, bool running) {
  // The tag and the process id keep tests and parallel runs apart. A loop that uses one tag twice
  // gets the same path again, so the folder is emptied first and the second pass starts without
  // the first one's save.
  const auto dir =
      std::filesystem::temp_directory_path() / ("diner_bp_level_" + tag + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The season goes straight into the store before any game opens it. The two saves differ only in
  // IsRunning, so a difference between the passes comes from that flag.
  auto prefs = OpenPrefs(dir.string());
  EXPECT_TRUE(prefs->SetString(events::BattlePassStorage::StorageKey,
                               std::string(R"({"SeasonId": "diner_winter", "PointsModifier": 1,)"
                                           R"( "StartDateTime": "2026-12-01T00:00:00",)"
                                           R"( "FinishDateTime": "2027-02-01T00:00:00", "IsRunning": )") +
                                   (running ? "true" : "false") + "}"));
  return dir;
}

// The level played on a kept data folder, as a player's own save.
std::unique_ptr<PlaySession> StartOn(const std::filesystem::path& dir) {
  // Level, seed and start clock are fixed, so each pass begins alike and only the data folder
  // varies. A second call on the same folder goes on from what the earlier game saved there.
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = StoryLevel(6);
  options.seed = 5;
  options.headless = true;
  options.dataDir = dir.string();
  options.contentDir = testing::ContentWithoutHardTutorials();
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  std::string error;
  auto session = PlaySession::Start(options, error);
  // A failed start and a level that never settles both give null, and the error text stays here. A
  // session that is returned has settled, so callers can resolve from its scene at once.
  if (!session || !session->RunUntilSettled()) return nullptr;
  return session;
}

// Reads the balance from the project's scope, not the scene's, so it does not depend on which
// scene is current.
int PassPoints(Game& game) {
  return game.Project().Scope().Resolve<economy::ICurrencyStorage>().GetCurrency(
      economy::ECurrencyType::BattlePassScore);
}

TEST(BattlePassLevel, AGivenUpLevelOffersThePassOnlyWhileASeasonRuns) {
  for (bool running : {true, false}) {
    SCOPED_TRACE(running ? "season running" : "no season");
    const auto dir = SaveWithSeason("lost", running);
    auto session = StartOn(dir);
    ASSERT_TRUE(session);
    Game& game = session->GetGame();
    engine::di::Scope& scene = *game.CurrentScene()->Scope();
    auto& windows = scene.Resolve<ui::IUiController>();
    // Read before the loss, since this is the number the warning bubble must show later. It has to
    // be positive without a season too; otherwise the zero balance checked at the end would say
    // nothing.
    const int points = scene.Resolve<events::IBattlePassCoreScoreController>().CurrentScores();
    ASSERT_GT(points, 0) << "the first attempt earns points; modifier "
                         << game.Project().Scope().Resolve<events::IBattlePassStorage>().PointsModifier()
                         << ", running " << game.Project().Scope().Resolve<events::IBattlePassStorage>().IsRunning()
                         << ", scores "
                         << game.Project().Scope().Resolve<events::IBattlePassConfigProvider>().GetScoreByAttempt(
                                events::EDifficultType::Normal, 0);

    // The moves run out: the buy-moves window, with the golden pass beside it.
    scene.Resolve<board::IVictoryController>().ForceLose();
    ASSERT_TRUE(Settle(*session, windows, ui::EWindowType::BuyMoves));
    ui::IPanel* offer = PanelOf(scene, ui::EPanelType::BattlePassMovesEnded);
    ASSERT_TRUE(offer);
    // The panel is bound in both passes; only its state tells whether the pass is offered.
    EXPECT_EQ(offer->State(), running);
    if (running) {
      auto& view = scene.Resolve<ui::LazyView<events::BattlePassMovesEndedPanelView>>().Get();
      EXPECT_TRUE(view.Owner().ActiveInHierarchy());
      view.ConfirmButton()->GetComponent<engine::Button>()->OnClick.Raise();
      ASSERT_TRUE(Settle(*session, windows, ui::EWindowType::BattlePassBuyPremium));
      // Its info button opens the general page, as at home.
      auto& offerView = scene.Resolve<ui::LazyView<events::BattlePassBuyPremiumWindowView>>().Get();
      offerView.Owner().FindDeep("ButtonInfo")->GetComponent<engine::Button>()->OnClick.Raise();
      ASSERT_TRUE(Settle(*session, windows, ui::EWindowType::BattlePassInfoGeneralScreen));
      // Each step back is waited for before the next one: from the general page to the pass offer,
      // then from there to the buy-moves window.
      windows.BackOnce();
      ASSERT_TRUE(Settle(*session, windows, ui::EWindowType::BattlePassBuyPremium));
      windows.BackOnce();
      ASSERT_TRUE(Settle(*session, windows, ui::EWindowType::BuyMoves)) << "back to the moves offer";
    }

    // Given up: the points at stake hold the fail back once, in the host's bubble.
    auto& buyMoves = scene.Resolve<ui::LazyView<board::BuyMovesWindowView>>().Get();
    buyMoves.OnClose.Raise();
    // A fixed wait, because Settle would return on its first frame: the buy-moves window is
    // already the current one. Thirty frames give the fail time to go through if nothing held it
    // back.
    session->Advance(30);
    if (running) {
      EXPECT_EQ(windows.Current(), ui::EWindowType::BuyMoves) << "the warning holds the fail back";
      engine::GameObject* bubble = FindShown(game, "BattlePassWarningBubble");
      ASSERT_TRUE(bubble);
      EXPECT_TRUE(bubble->ActiveInHierarchy());
      EXPECT_EQ(bubble->GetComponent<events::BattlePassWarningBubbleView>()->ScoresText(), std::to_string(points));
      // The second close is the one that lets the loss through. Without a season the first close
      // already did.
      buyMoves.OnClose.Raise();
    }
    // The level is lost: its play-level window offers it again, with the briefing while a
    // season runs (the next try is the second).
    ASSERT_TRUE(Settle(*session, windows, ui::EWindowType::PlayLevel));
    ui::IPanel* briefing = PanelOf(scene, ui::EPanelType::BattlePassBriefing);
    ASSERT_TRUE(briefing);
    EXPECT_EQ(briefing->State(), running);
    if (running) {
      auto& view = scene.Resolve<ui::LazyView<events::BattlePassBriefingPanelView>>().Get();
      EXPECT_TRUE(view.Owner().ActiveInHierarchy());
      EXPECT_EQ(view.ShownVariant(), 0) << "the attempt just played was the first";
    }
    EXPECT_EQ(game.Project().Scope().Resolve<economy::ICurrencyStorage>().GetCurrency(
                  economy::ECurrencyType::BattlePassScore),
              0)
        << "a lost level earns nothing";
    // The session ends before its folder is removed, so no game is still working on those files.
    session.reset();
    std::filesystem::remove_all(dir);
  }
}

TEST(BattlePassLevel, AWonLevelShowsItsPointsOnlyWhileASeasonRuns) {
  for (bool running : {true, false}) {
    SCOPED_TRACE(running ? "season running" : "no season");
    const auto dir = SaveWithSeason("won", running);
    auto session = StartOn(dir);
    ASSERT_TRUE(session);
    Game& game = session->GetGame();
    engine::di::Scope& scene = *game.CurrentScene()->Scope();
    auto& windows = scene.Resolve<ui::IUiController>();
    const int points = scene.Resolve<events::IBattlePassCoreScoreController>().CurrentScores();
    scene.Resolve<board::IVictoryController>().ForceWin();
    bool shown = false;
    std::string seen;
    for (int frame = 0; frame < 3000 && !shown; ++frame) {
      session->Advance(1);
      // Comes before any use of windows, which belongs to this scene's scope and must not be
      // touched once the scene is replaced.
      if (!game.CurrentScene() || game.CurrentScene()->Scope() != &scene) break;  // the level is over
      if (windows.IsWindowSwitching()) continue;
      const std::string current = std::to_string(static_cast<int>(windows.Current()));
      // Adds a window's number only when the text does not already end with it: frames showing 3,
      // 3, 3, 7 give " 3 7". It serves the failure message only.
      if (seen.size() < current.size() || seen.substr(seen.size() - current.size()) != current) seen += " " + current;
      shown = windows.Current() == ui::EWindowType::BattlePassCoreReward;
      // The level's reward, the step before, collected; nothing tapped away.
      if (windows.Current() == ui::EWindowType::LevelReward &&
          !dynamic_cast<board::LevelRewardWindow&>(scene.Resolve<board::ILevelRewardWindow>()).AnimationPlaying())
        scene.Resolve<ui::LazyView<board::LevelRewardWindowView>>().Get().ButtonContinue().OnClick.Raise();
      // Without a season no points window is due, so reaching the play-level window ends the wait
      // early.
      if (!running && windows.Current() == ui::EWindowType::PlayLevel) break;
    }
    EXPECT_EQ(shown, running) << "windows:" << seen;
    // With a season the loop stops while the points window still shows, so the points must be in
    // the balance before anyone closes it.
    EXPECT_EQ(game.Project().Scope().Resolve<economy::ICurrencyStorage>().GetCurrency(
                  economy::ECurrencyType::BattlePassScore),
              running ? points : 0);
    // The level's reports with the season's keys exactly while it runs.
    const auto reported =
        testing::ExpectEventsCarryTheirLists(testing::LoggedEventsInOrder(game), testing::AnalyticsRunState{running});
    // Without a season the event must be missing altogether, not sent with zero points.
    EXPECT_EQ(reported.count("BattlePassPoints"), running ? 1u : 0u);
    session.reset();
    std::filesystem::remove_all(dir);
  }
}

// A forked child plays to the points window and kills itself there, and the parent then opens the
// same save. SIGKILL runs no destructors and flushes no buffers, so only what the game had already
// stored survives.
TEST(BattlePassLevel, PointsOfAWonLevelAreCreditedOnceAcrossAKillWhileTheirWindowShows) {
  const auto dir = SaveWithSeason("kill", true);
  // The child's memory is lost to the parent, so the expected score travels in a file, kept beside
  // the data folder and not inside it.
  const std::string pointsFile = (dir.string() + ".points");
  // Fork copies unwritten stdio buffers, and both processes could then print the same text.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    auto session = StartOn(dir);
    // The child is a copy of the test runner, so it leaves by _exit and never returns into the
    // remaining tests or runs their exit handlers.
    if (!session) _exit(2);
    Game& game = session->GetGame();
    engine::di::Scope& scene = *game.CurrentScene()->Scope();
    const int points = scene.Resolve<events::IBattlePassCoreScoreController>().CurrentScores();
    if (std::FILE* out = std::fopen(pointsFile.c_str(), "w")) {
      std::fprintf(out, "%d\n", points);
      // Closed before the kill, since buffered text would die with the process.
      std::fclose(out);
    }
    auto& windows = scene.Resolve<ui::IUiController>();
    scene.Resolve<board::IVictoryController>().ForceWin();
    for (int frame = 0; frame < 3000; ++frame) {
      session->Advance(1);
      if (windows.IsWindowSwitching()) continue;
      if (windows.Current() == ui::EWindowType::BattlePassCoreReward) raise(SIGKILL);
      if (windows.Current() == ui::EWindowType::LevelReward &&
          !dynamic_cast<board::LevelRewardWindow&>(scene.Resolve<board::ILevelRewardWindow>()).AnimationPlaying())
        scene.Resolve<ui::LazyView<board::LevelRewardWindowView>>().Get().ButtonContinue().OnClick.Raise();
    }
    _exit(3);  // the points window never showed
  }
  int status = 0;
  // A signal can interrupt the wait; only that case is tried again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Only death by SIGKILL proves the window was reached. The message prints the raw wait status,
  // so on Linux exit code 2 reads 512 and 3 reads 768.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended with status " << status;
  int points = 0;
  if (std::FILE* in = std::fopen(pointsFile.c_str(), "r")) {
    ASSERT_EQ(std::fscanf(in, "%d", &points), 1);
    std::fclose(in);
  }
  // A score of zero would let both checks below pass with nothing credited. It also catches a file
  // that could not be opened, which leaves points at zero.
  ASSERT_GT(points, 0);

  // Started again on the killed run's save: the points are there once, and stay once.
  {
    auto session = StartOn(dir);
    ASSERT_TRUE(session);
    EXPECT_EQ(PassPoints(session->GetGame()), points) << "credited with the win, before its window";
    // Gives a late credit 600 frames to appear after the restart.
    session->Advance(600);
    EXPECT_EQ(PassPoints(session->GetGame()), points) << "nothing credited a second time";
  }
  std::filesystem::remove_all(dir);
  std::filesystem::remove(pointsFile);
}

}  // namespace
}  // namespace composition
