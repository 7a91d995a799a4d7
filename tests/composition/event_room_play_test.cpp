// A story level played from the room scene, through the whole game: a player in the room
// the event's start opened taps its play button, the diner's play-level window opens over
// the room, Play leaves for the level, and the won level brings the player to the diner,
// as every level does, with the level's tokens added to the balance, paid once.
//
// scripts/event-room-play-shots.sh replays this run's touches in the real window: run the
// test with DINER_TOUCH_LOG=FILE to have them (and the frames of the moments it shows)
// listed; "# restart" parts the first session from the room's visit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "board/flow/presentation/play_level_window.h"
#include "board/ports/settings_window.h"
#include "composition/game.h"
#include "economy/currencies/currency.h"
#include "economy/lives/health.h"
#include "economy/rewards/pending_reward.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using economy::ECurrencyType;
using testing::FlowBot;
using testing::Player;

// The scene at rest: it runs, no curtains, the main window and no switch.
bool AtRest(Player& player, app::ESceneType scene) {
  if (!player.SceneRuns(scene) || player.Project().Resolve<app::ICurtainsController>().IsPlaying()) return false;
  auto& windows = player.Scene().Resolve<ui::IUiController>();
  return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::MainWindow;
}

bool RoomAtRest(Player& player) { return AtRest(player, app::ESceneType::MetaRoom); }

TEST(EventRoomPlay, ALevelStartedFromTheRoomIsWonAndThePlayerComesToTheDinerWithItsTokens) {
  const fs::path dir = fs::temp_directory_path() / ("diner-event-room-play-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string error;
  {
    Player player(dir);
    FlowBot bot(player, 2);
    ASSERT_TRUE(bot.Run(error)) << error;
  }
  // Past the event's opening level, so the next home start starts the room.
  ASSERT_TRUE(testing::RaiseLevel(dir, 5));
  std::int32_t tokens = 0;
  {
    Player player(dir);
    player.Note("# restart");
    FlowBot bot(player, 2);
    // Home's launch queue through: the event starts, its tutorial's frame on the icon leads
    // into the room's first visit, and back home. Then the event's icon into the room.
    ASSERT_TRUE(bot.RunUntil([] { return true; }, error)) << error;
    engine::GameObject* icon = player.Shown("EventRoomPanel");
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(icon); })) << "the event's icon at home";
    player.Tap(*icon);
    ASSERT_TRUE(player.StepUntil([&] { return RoomAtRest(player); }))
        << "scene " << static_cast<int>(player.game().CurrentSceneType()) << ", window "
        << static_cast<int>(player.Scene().Resolve<ui::IUiController>().Current());
    auto& balance = player.Project().Resolve<economy::ICurrencyStorage>();
    // The event's start gave the first tokens; none are spent on the way.
    const std::int32_t before = balance.GetCurrency(ECurrencyType::EventRoomToken);
    ASSERT_GT(before, 0) << "the start's tokens";
    auto& progress = player.Project().Resolve<storage::IPlayerProgressStorage>();
    const std::int32_t level = progress.Level();

    // The room's play button shows the next story level and opens the diner's window.
    engine::GameObject* play = player.Shown("PlayLevelPanel");
    ASSERT_NE(play, nullptr) << "the play button over the room";
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(play); }));
    player.Note("# room " + std::to_string(player.Frames()));
    player.Tap(*play);
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    ASSERT_TRUE(player.StepUntil(
        [&] { return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::PlayLevel; }));
    player.Note("# play window " + std::to_string(player.Frames()));
    // The window's Play, looked up afresh each frame: the switch to the level tears the room down.
    const auto playButton = [&]() -> engine::GameObject* {
      if (!player.SceneRuns(app::ESceneType::MetaRoom)) return nullptr;
      auto* button = player.Scene().Resolve<board::PlayLevelWindowLazyView>().Get().CurrentVariant().ButtonPlay();
      return button ? &button->Owner() : nullptr;
    };
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(playButton()); })) << "Play takes the touch";
    player.Tap(*playButton());
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::CoreStory); }));

    // The level played through by the bot, until the diner is back.
    bool rewardSeen = false;
    for (int frames = 0; frames < 60 * 60 * 10 && !AtRest(player, app::ESceneType::MetaStory); ++frames) {
      if (!rewardSeen && player.SceneRuns(app::ESceneType::CoreStory) &&
          player.Scene().Resolve<ui::IUiController>().Current() == ui::EWindowType::LevelReward) {
        rewardSeen = true;
        player.Note("# level reward " + std::to_string(player.Frames()));
      }
      ASSERT_NE(player.game().CurrentSceneType(), app::ESceneType::MetaRoom) << "the level went back to the room";
      bot.Act();
    }
    ASSERT_TRUE(AtRest(player, app::ESceneType::MetaStory)) << "back in the diner";
    player.Note("# diner again " + std::to_string(player.Frames()));
    EXPECT_TRUE(rewardSeen);
    EXPECT_GT(progress.Level(), level) << "the level was won";
    tokens = balance.GetCurrency(ECurrencyType::EventRoomToken);
    EXPECT_GT(tokens, before) << "the won level's marks, as tokens";
    EXPECT_EQ(player.Project().Resolve<economy::ISaveRewardStorage>().RewardEventRoomToken(), 0);
    player.Step(120);
  }
  Player again(dir);
  again.Step(5);
  EXPECT_EQ(again.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(ECurrencyType::EventRoomToken), tokens)
      << "never paid twice";
  fs::remove_all(dir);
}

TEST(EventRoomPlay, WithoutALifeTheRoomsPlayButtonOpensTheLivesWindowOverTheRoom) {
  const fs::path dir = fs::temp_directory_path() / ("diner-event-room-lives-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Player player(dir);
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor",
                                        [&](engine::di::Scope&) {
                                          player.Project().Resolve<economy::ICurrencyStorage>().SetCurrency(
                                              ECurrencyType::Life, 0);
                                        }),
            nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return RoomAtRest(player); }));
  ASSERT_EQ(player.Scene().Resolve<economy::IHealthController>().CurrentLifes(), 0);
  engine::GameObject* play = player.Shown("PlayLevelPanel");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(play); }));
  player.Tap(*play);
  auto& windows = player.Scene().Resolve<ui::IUiController>();
  ASSERT_TRUE(player.StepUntil([&] {
    return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::Health;
  })) << "window "
      << static_cast<int>(windows.Current());
  EXPECT_TRUE(player.SceneRuns(app::ESceneType::MetaRoom)) << "the player stays in the room";
  fs::remove_all(dir);
}

TEST(EventRoomPlay, PastTheLastLevelTheRoomsPlayButtonOpensTheAllLevelsCompleteWindowAndNoLevelStarts) {
  const fs::path dir = fs::temp_directory_path() / ("diner-event-room-all-levels-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Player player(dir);
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor",
                                        [&](engine::di::Scope&) {
                                          // The last level (QZ_120) won.
                                          player.Project().Resolve<storage::IPlayerProgressStorage>().SetLevel(121);
                                        }),
            nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return RoomAtRest(player); }));
  const int lives = player.Scene().Resolve<economy::IHealthController>().CurrentLifes();
  engine::GameObject* play = player.Shown("PlayLevelPanel");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(play); }));
  player.Tap(*play);
  auto& windows = player.Scene().Resolve<ui::IUiController>();
  ASSERT_TRUE(player.StepUntil([&] {
    return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::AllLevelsComplete;
  })) << "window "
      << static_cast<int>(windows.Current());
  player.Step(120);
  EXPECT_TRUE(player.SceneRuns(app::ESceneType::MetaRoom)) << "no level starts";
  EXPECT_EQ(player.Scene().Resolve<economy::IHealthController>().CurrentLifes(), lives);
  fs::remove_all(dir);
}

TEST(EventRoomPlay, ALevelLeftFromTheRoomWithoutALifeOpensTheLivesWindowInTheDiner) {
  const fs::path dir = fs::temp_directory_path() / ("diner-event-room-quit-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Player player(dir);
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor"), nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return RoomAtRest(player); }));
  engine::GameObject* play = player.Shown("PlayLevelPanel");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(play); }));
  player.Tap(*play);
  auto& roomWindows = player.Scene().Resolve<ui::IUiController>();
  ASSERT_TRUE(player.StepUntil(
      [&] { return !roomWindows.IsWindowSwitching() && roomWindows.Current() == ui::EWindowType::PlayLevel; }));
  const auto playButton = [&]() -> engine::GameObject* {
    if (!player.SceneRuns(app::ESceneType::MetaRoom)) return nullptr;
    auto* button = player.Scene().Resolve<board::PlayLevelWindowLazyView>().Get().CurrentVariant().ButtonPlay();
    return button ? &button->Owner() : nullptr;
  };
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(playButton()); }));
  player.Tap(*playButton());
  ASSERT_TRUE(player.StepUntil([&] {
    return player.SceneRuns(app::ESceneType::CoreStory) &&
           !player.Project().Resolve<app::ICurtainsController>().IsPlaying();
  }));

  auto& levelWindows = player.Scene().Resolve<ui::IUiController>();
  ASSERT_TRUE(player.StepUntil(
      [&] { return !levelWindows.IsWindowSwitching() && levelWindows.Current() == ui::EWindowType::MainWindow; }));
  // The last life gone meanwhile; the player leaves before a move.
  player.Project().Resolve<economy::ICurrencyStorage>().SetCurrency(ECurrencyType::Life, 0);
  player.Scene().Resolve<board::ISettingsWindow>().OnQuitClick.Raise();
  ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaStory); }))
      << "scene " << static_cast<int>(player.game().CurrentSceneType());
  auto& windows = player.Scene().Resolve<ui::IUiController>();
  // The diner's launch queue, its windows taken as a player takes them, with no level
  // left to play, up to the lives window.
  FlowBot bot(player, 0);
  for (int frames = 0; frames < 60 * 60 * 2; ++frames) {
    if (!windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::Health) break;
    bot.Act();
  }
  ASSERT_EQ(windows.Current(), ui::EWindowType::Health);
  EXPECT_TRUE(player.SceneRuns(app::ESceneType::MetaStory));
  EXPECT_FALSE(player.Project().Resolve<storage::IQuitCoreContextStorage>().QuittedCore());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
