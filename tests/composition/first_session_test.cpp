// A new player's first session through the whole game, every step a touch on the
// screen as a finger gives it: the start screen and its Play, the intro video skipped,
// the first story level with its scripted tutorial and then played to its win, the
// level reward collected, the home scene with its play panel, and the play-level
// window of the second level. What a player sees is checked at every stage, and a
// restart on the same data folder shows the progress and the reward kept.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/curtains.h"
#include "app/scene_context.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/level_view.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/tutorial/hard_tutorial.h"
#include "board/tutorial/hard_tutorial_controller.h"
#include "board/tutorial/presentation/hard_tutorial_views.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "game_player.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using testing::BoardAtRest;
using testing::Player;

std::filesystem::path FreshDataFolder() {
  auto dir = std::filesystem::temp_directory_path() / ("diner_first_session_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(FirstSession, ANewPlayerPlaysFromTheStartScreenThroughTheFirstLevelToTheSecondLevelsWindow) {
  const auto dataDir = FreshDataFolder();
  std::int64_t coinsAtEnd = 0;
  {
    Player player(dataDir);
    auto& progress = player.Project().Resolve<storage::IPlayerProgressStorage>();
    auto& coins = player.Project().Resolve<economy::ICurrencyStorage>();
    const auto coinsAtStart = coins.GetCurrency(economy::ECurrencyType::Coin);

    // The start screen: the loading bar first, Play once the content is ready.
    ASSERT_EQ(player.game().CurrentSceneType(), app::ESceneType::Preloader);
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::Preloader); }));
    EXPECT_TRUE(player.Shown("ProgressBar"));
    EXPECT_FALSE(player.Shown("ButtonStart")) << "Play waits for the loading";
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch("ButtonStart"); }));
    player.Step(30);
    EXPECT_EQ(player.game().CurrentSceneType(), app::ESceneType::Preloader) << "Play waits for the player";
    player.Tap(*player.Shown("ButtonStart"));

    // The intro video over the start screen; its first tap shows how to skip, the
    // second skips.
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch("SkipButton"); }));
    EXPECT_TRUE(player.Shown("VideoPlayer"));
    player.Step(60);
    EXPECT_FALSE(player.Shown("SkipText"));
    player.Tap(*player.Shown("SkipButton"));
    player.Step(10);
    EXPECT_TRUE(player.Shown("SkipText")) << "the first tap only shows the hint";
    ASSERT_TRUE(player.TakesTouch("SkipButton")) << "the video plays on";
    player.Tap(*player.Shown("SkipButton"));

    // Home for a moment, then straight into the first story level.
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaStory); }));
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::CoreStory); }));
    EXPECT_TRUE(progress.IsPlayedCore());

    // Its scripted tutorial: the board dark but for the taught match, the hand on it.
    auto* scene = &player.Scene();
    auto& tutorial = dynamic_cast<board::HardTutorialController&>(scene->Resolve<board::IHardTutorialController>());
    auto& awaited = scene->Resolve<board::IHardTutorialAwaitedAction>();
    ASSERT_TRUE(player.StepUntil([&] { return awaited.AwaitedAction().has_value(); }));
    EXPECT_TRUE(tutorial.IsRunning());
    const auto swipe = *awaited.AwaitedAction();
    ASSERT_EQ(swipe.kind, board::HardTutorialAwaitedAction::Kind::Swipe);
    auto& outline = dynamic_cast<board::HardTutorialBlockOutlineController&>(
        scene->Resolve<board::IHardTutorialBlockOutlineController>());
    EXPECT_FALSE(outline.Darkened().empty());
    EXPECT_EQ(outline.Darkened().count(swipe.cell), 0u) << "the taught block is lit";
    ASSERT_TRUE(player.StepUntil(
        [&] { return scene->Resolve<ui::LazyView<board::HardTutorialHandView>>().Get().IsShown(); }, 120));
    player.Step(60);

    // The taught swipe, then a touch anywhere for the goals.
    player.Swipe(swipe.cell, swipe.direction);
    ASSERT_TRUE(player.StepUntil([&] {
      const auto next = awaited.AwaitedAction();
      return next && next->kind == board::HardTutorialAwaitedAction::Kind::TouchDown;
    }));
    EXPECT_EQ(scene->Resolve<board::ILevelGoalModel>().UsedMoves(), 1);
    player.TapAt(player.CellOnScreen({3, 3}));
    ASSERT_TRUE(player.StepUntil([&] { return !tutorial.IsRunning(); }));
    EXPECT_TRUE(outline.Darkened().empty()) << "the board is lit again";

    // The level played on to its win, the board's best move each time it rests.
    auto& victory = scene->Resolve<board::IVictoryController>();
    auto& tips = scene->Resolve<board::IBlockTipAnalyzer>();
    auto& goals = scene->Resolve<board::ILevelGoalModel>();
    for (int moves = 0; victory.State() == board::EGameState::UNKNOWN; ++moves) {
      ASSERT_LT(moves, 25) << "the level has 25 moves";
      int rest = 0;
      ASSERT_TRUE(player.StepUntil([&] {
        rest = BoardAtRest(*scene) ? rest + 1 : 0;
        return rest >= 12 || victory.State() != board::EGameState::UNKNOWN;
      }));
      if (victory.State() != board::EGameState::UNKNOWN) break;
      // A second to look, as before a tap.
      player.Step(60);
      const auto tip = tips.FindBestMoveNow();
      ASSERT_TRUE(tip && tip->MainBlock);
      const int used = goals.UsedMoves();
      if (tip->SwipeDirection == board::Vector2Int{0, 0}) {
        // A special that goes off where it stands: a double tap.
        const engine::Vec2 at = player.CellOnScreen(tip->MainBlock->Position());
        player.TapAt(at);
        player.Step(3);
        player.TouchAt(at);
      } else {
        player.Swipe(tip->MainBlock->Position(), tip->SwipeDirection);
      }
      ASSERT_TRUE(player.StepUntil([&] { return goals.UsedMoves() > used; }, 60)) << "the move was taken";
    }
    EXPECT_EQ(victory.State(), board::EGameState::WON);

    // The win's completion, then the level reward, collected with its button.
    auto& windows = scene->Resolve<ui::IUiController>();
    ASSERT_TRUE(player.StepUntil([&] { return windows.Current() == ui::EWindowType::LevelCompletion; }));
    ASSERT_TRUE(player.StepUntil(
        [&] { return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::TapToContinue; }));
    player.TapAt({270, 480});
    ASSERT_TRUE(player.StepUntil(
        [&] { return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::LevelReward; }));
    auto& reward = dynamic_cast<board::LevelRewardWindow&>(scene->Resolve<board::ILevelRewardWindow>());
    auto& rewardView = scene->Resolve<ui::LazyView<board::LevelRewardWindowView>>().Get();
    // The level scene and its windows are gone once home runs: keep what is checked there.
    const auto rewardCoins = reward.Reward().Coins;
    EXPECT_GT(rewardCoins, 0);
    ASSERT_TRUE(player.StepUntil([&] { return !reward.AnimationPlaying(); }));
    EXPECT_EQ(coins.GetCurrency(economy::ECurrencyType::Coin), coinsAtStart) << "nothing before the collect";
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(&rewardView.ButtonContinue().Owner()); }));
    player.Tap(rewardView.ButtonContinue().Owner());

    // Home with the coins landed, the curtains open, the launch queue through.
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaStory); }));
    EXPECT_EQ(progress.Level(), 2) << "the level is passed";
    const auto coinsAfterLevel = coins.GetCurrency(economy::ECurrencyType::Coin);
    EXPECT_EQ(coinsAfterLevel, coinsAtStart + rewardCoins) << "every coin landed";
    scene = &player.Scene();
    auto& homeWindows = scene->Resolve<ui::IUiController>();
    auto& curtains = player.Project().Resolve<app::ICurtainsController>();
    auto& queue = dynamic_cast<meta::EventsLaunchController&>(scene->Resolve<meta::IEventsLaunchController>());
    // The journal: back from a level it opens by itself on the first task, which the
    // level's star pays; its cutscene plays through.
    auto& stars = player.Project().Resolve<economy::ICurrencyStorage>();
    ASSERT_EQ(stars.GetCurrency(economy::ECurrencyType::Star), 1) << "the level's star";
    ASSERT_TRUE(player.StepUntil(
        [&] {
          return !homeWindows.IsWindowSwitching() && homeWindows.Current() == ui::EWindowType::Journal &&
                 player.TakesTouch("Button");
        },
        1800));
    player.Tap(*player.Shown("Button"));
    ASSERT_TRUE(player.StepUntil([&] { return homeWindows.Current() == ui::EWindowType::Cutscene; }));
    EXPECT_EQ(stars.GetCurrency(economy::ECurrencyType::Star), 1) << "the star is spent at the cutscene's end";
    ASSERT_TRUE(player.StepUntil([&] { return homeWindows.Current() != ui::EWindowType::Cutscene; }, 1800));
    EXPECT_EQ(stars.GetCurrency(economy::ECurrencyType::Star), 0) << "the first task is paid";
    // A player this early is sent back to the journal; its close leads on to the queue.
    ASSERT_TRUE(player.StepUntil([&] {
      return !homeWindows.IsWindowSwitching() && homeWindows.Current() == ui::EWindowType::Journal &&
             player.TakesTouch("ButtonClose");
    }));
    player.Tap(*player.Shown("ButtonClose"));

    // A new player's first day: the launch queue opens the daily reward; its confirm
    // credits the day's coins.
    ASSERT_TRUE(player.StepUntil(
        [&] { return homeWindows.Current() == ui::EWindowType::DailyReward && player.TakesTouch("ButtonConfirm"); }));
    EXPECT_FALSE(queue.Queue().empty()) << "the queue waits for the window";
    player.Tap(*player.Shown("ButtonConfirm"));
    ASSERT_TRUE(player.StepUntil([&] {
      return !curtains.IsPlaying() && queue.Queue().empty() && !homeWindows.IsWindowSwitching() &&
             homeWindows.Current() == ui::EWindowType::MainWindow;
    }));
    auto& panel = scene->Resolve<ui::LazyView<meta::PlayLevelPanelView>>().Get();
    coinsAtEnd = coins.GetCurrency(economy::ECurrencyType::Coin);
    EXPECT_GT(coinsAtEnd, coinsAfterLevel) << "the day's coins";
    EXPECT_TRUE(panel.Owner().ActiveInHierarchy());
    EXPECT_EQ(panel.LevelText(), "2");

    // The play panel opens the play-level window of the second level.
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(&panel.CurrentVariant().Button()->Owner()); }, 60));
    player.Tap(panel.CurrentVariant().Button()->Owner());
    ASSERT_TRUE(player.StepUntil(
        [&] { return !homeWindows.IsWindowSwitching() && homeWindows.Current() == ui::EWindowType::PlayLevel; }));
    EXPECT_EQ(scene->Resolve<board::PlayLevelWindowLazyView>().Get().Header(), "Level 2");

    // The session's analytics from the start screen on, each event with what it lists.
    const auto reported = testing::ExpectEventsCarryTheirLists(testing::LoggedEventsInOrder(player.game()), {});
    testing::ExpectTheFlowWroteItsEvents(reported, testing::AnalyticsLists());
  }

  // A restart on the same folder: the level stays passed and the coins stay credited.
  Player again(dataDir);
  EXPECT_EQ(again.Project().Resolve<storage::IPlayerProgressStorage>().Level(), 2);
  EXPECT_EQ(again.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::Coin), coinsAtEnd);
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace composition
