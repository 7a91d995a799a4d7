// The story level's analytics over a level played through the real scene: the start at
// the first move, a continue per purchase of moves, the finish pair joined by one merge
// id, and a pause's own pair.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/main_loop.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/outcome/buy_moves.h"
#include "board/sequences/presentation/completion.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "composition/game.h"
#include "composition/play_session_support.h"
#include "composition/project_context.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "engine/files/files.h"
#include "engine/ui/selectable.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_storage.h"
#include "services/analytics/analytics_backends.h"
#include "storage/debug_console_storage.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using composition::testing::LoggedEvents;
using composition::testing::Named;
using composition::testing::StartSettled;
using composition::testing::StoryLevel;
using nlohmann::json;

// A decided level played on until a won one's reward window takes its collect; false
// when none did.
bool CollectTheWinsReward(PlaySession& session, engine::di::Scope& scene) {
  auto& windows = scene.Resolve<ui::IUiController>();
  for (int frame = 0; frame < 6000; ++frame) {
    session.Advance(1);
    if (windows.IsWindowSwitching()) continue;
    if (windows.Current() == ui::EWindowType::TapToContinue)
      scene.Resolve<ui::LazyView<board::TapToContinueView>>().Get().OnSkip.Raise();
    if (windows.Current() == ui::EWindowType::LevelReward &&
        !dynamic_cast<board::LevelRewardWindow&>(scene.Resolve<board::ILevelRewardWindow>()).AnimationPlaying()) {
      scene.Resolve<ui::LazyView<board::LevelRewardWindowView>>().Get().ButtonContinue().OnClick.Raise();
      return true;
    }
  }
  return false;
}

TEST(LevelAnalyticsPlay, APlayedLevelReportsItsStartContinuesAndFinishWithOneMergeIdPerFinish) {
  auto session = StartSettled(StoryLevel(4), 5);
  ASSERT_TRUE(session);
  Game& game = session->GetGame();
  engine::di::Scope& scene = *game.CurrentScene()->Scope();
  auto& helper = scene.Resolve<contracts::ILevelAnalyticsHelper>();
  const int fileMoves = scene.Resolve<board::ILevelModel>().CurrentData()->Moves;

  // Two moves first: a purchase while only one move is used reports the start again.
  for (int move = 0; move < 2; ++move) {
    const auto found = session->BestMove();
    ASSERT_TRUE(found);
    ASSERT_TRUE(session->Play(*found)) << session->Error();
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  }
  // Two purchases of moves, paid with coins.
  game.Project().Scope().Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Coin, 10000);
  auto& buyMoves = scene.Resolve<board::IBuyMovesController>();
  ASSERT_TRUE(buyMoves.TryAddMoves());
  ASSERT_TRUE(buyMoves.TryAddMoves());
  helper.UpdateReshuffleCounter();
  // Two pauses while the level runs: a pair each with its own id, and the level goes on.
  for (int pause = 0; pause < 2; ++pause)
    for (auto* listener : scene.ResolveOwn<app::IApplicationPauseListener>()) listener->OnApplicationPause(true);
  EXPECT_FALSE(session->LevelDecided());

  // The level is played to its end; a won one finishes once its reward is collected.
  ASSERT_TRUE(session->Autoplay()) << session->Error();
  const int movesLeft = session->DecidedMovesLeft();
  const bool collected = CollectTheWinsReward(*session, scene);
  // The level scene is gone from here on.
  session->Advance(600);

  const auto events = LoggedEvents(game);
  const auto starts = Named(events, "StartLvl");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["StartFromCore"], 0);
  EXPECT_EQ(starts[0]["StartPreboostAny"], false);
  EXPECT_TRUE(starts[0].contains("Coin")) << "the configured balances";
  EXPECT_FALSE(starts[0]["LevelName"].get<std::string>().empty());

  const auto continues = Named(events, "ContinueLvl");
  ASSERT_EQ(continues.size(), 2u);
  EXPECT_LT(continues[0]["MovesBought"].get<int>(), continues[1]["MovesBought"].get<int>())
      << "the second report holds both purchases";
  EXPECT_GT(continues[1]["GameCost"].get<int>(), 0);
  EXPECT_TRUE(continues[0].contains("Goal1Name"));

  const auto finishes = Named(events, "FinishLvl");
  const auto params = Named(events, "FinishLvlParams");
  ASSERT_EQ(finishes.size(), params.size());
  ASSERT_EQ(finishes.size(), collected ? 3u : 2u);
  std::set<std::string> ids;
  for (std::size_t i = 0; i < finishes.size(); ++i) {
    EXPECT_EQ(finishes[i]["MergeId"], params[i]["MergeId"]) << "one id joins the pair";
    EXPECT_EQ(finishes[i]["MergeId"].get<std::string>().size(), 10u);
    ids.insert(finishes[i]["MergeId"].get<std::string>());
    EXPECT_EQ(finishes[i]["LevelName"], starts[0]["LevelName"]);
    EXPECT_EQ(finishes[i]["Reshuffle"], 1);
    EXPECT_EQ(params[i]["MovesBought"], continues[1]["MovesBought"]);
  }
  EXPECT_EQ(ids.size(), finishes.size()) << "each finish has its own id";
  EXPECT_EQ(finishes[0]["Condition"], "Minimize");
  EXPECT_EQ(finishes[1]["Condition"], "Minimize");
  EXPECT_EQ(finishes[0]["RewardCoins"], 0);
  ASSERT_TRUE(collected) << "the won level's reward window never took its collect";
  const auto& won = finishes[2];
  EXPECT_EQ(won["Condition"], "Success");
  EXPECT_EQ(won["Goal1Left"], 0);
  EXPECT_GT(won["RewardCoins"].get<int>(), 0);
  EXPECT_EQ(params[2]["MovesLeft"], movesLeft) << "the moves left when the level was won";
  EXPECT_GT(params[2]["GameDuration"].get<int>(), 0);
  // The share of the file's moves used, rounded up in single precision and not clamped:
  // the moves bought can leave more than the file gave.
  EXPECT_EQ(params[2]["MovesPercent"], static_cast<int>(std::ceil(static_cast<float>(fileMoves - movesLeft) /
                                                                  static_cast<float>(fileMoves) * 100.0f)));
  composition::testing::ExpectTheFlowWroteItsEvents(
      composition::testing::ExpectEventsCarryTheirLists(composition::testing::LoggedEventsInOrder(game), {}),
      composition::testing::AnalyticsLists());
}

TEST(LevelAnalyticsPlay, ALevelsFinishReportsTheDuckStreakTheLevelBeganWith) {
  // On a data folder of its own: the game takes its shipped configuration as at a start.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("diner_duck_analytics_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto session = StartSettled(StoryLevel(10), 5, DINER_CONTENT_DIR, dir.string());
  ASSERT_TRUE(session);
  Game& game = session->GetGame();
  engine::di::Scope& project = game.Project().Scope();
  engine::di::Scope& scene = *game.CurrentScene()->Scope();
  // The duck's level requirement lifted as its console tab lifts it.
  project.Resolve<storage::IDebugConsoleStorage>().SetIsIgnoreEventDuckLevelCondition(true);
  project.Resolve<events::IEventDuckController>().ForceStartDebug();
  auto& duck = project.Resolve<events::IEventDuckStateStorage>();
  duck.SetStreakProgress(2);

  const auto move = session->BestMove();
  ASSERT_TRUE(move);
  ASSERT_TRUE(session->Play(*move)) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  scene.Resolve<board::IVictoryController>().ForceWin();
  const bool collected = CollectTheWinsReward(*session, scene);
  ASSERT_TRUE(collected) << "the won level's reward window never took its collect";
  session->Advance(600);
  ASSERT_EQ(duck.StreakProgress(), 3) << "the win was not counted onto the streak";

  const auto events = LoggedEvents(game);
  const auto starts = Named(events, "StartLvl");
  const auto finishes = Named(events, "FinishLvl");
  const auto params = Named(events, "FinishLvlParams");
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_FALSE(finishes.empty());
  ASSERT_EQ(params.size(), finishes.size());
  EXPECT_EQ(starts[0]["WinStreak"], 2);
  EXPECT_EQ(finishes.back()["Condition"], "Success");
  EXPECT_FALSE(finishes.back().contains("WinStreak")) << "the finish's own report leaves the streak to its parameters";
  EXPECT_EQ(params.back()["WinStreak"], 2) << "the finish reports the streak the level began with";
  session.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace composition
