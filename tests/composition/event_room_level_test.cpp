// A story level played through the whole game while a room event runs: chips carry
// marks from the board's first frames, the marks the player collects fly to the marks
// panel, and the won level's tokens reach the balance once, also over a restart.
//
// scripts/event-room-level-shots.sh replays this run's touches in the real window: run
// the test with DINER_TOUCH_LOG=FILE to have them (and the frames of the moments it
// shows) listed; "# restart" parts the first session from the event's level.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "composition/game.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "economy/rewards/pending_reward.h"
#include "events/room/level/event_room_marks.h"
#include "events/room/model/event_room_storage.h"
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

struct LevelSeen {
  std::size_t marksOnBoard = 0;
  std::int32_t marksCounted = 0;
  bool countedAgain = false;
  bool rewardWindow = false;
  std::int32_t marksAtReward = 0;
  // When the level began: the event's start gave the first tokens and counted them.
  bool levelBegun = false;
  std::int32_t tokensBefore = 0;
  std::int32_t marksTotalBefore = 0;
};

TEST(EventRoomLevelPlay, AStoryLevelWithTheEventRunningMarksChipsAndPaysItsTokensOnce) {
  const fs::path dir = fs::temp_directory_path() / ("diner-event-room-level-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string error;
  {
    Player player(dir);
    FlowBot bot(player, 2);
    ASSERT_TRUE(bot.Run(error)) << error;
  }
  // Past the event's opening level: the next home start starts the room, whose first visit
  // the player makes from its icon's tutorial and leaves for home, where level 5 is played.
  ASSERT_TRUE(testing::RaiseLevel(dir, 5));
  LevelSeen seen;
  std::int32_t tokens = 0;
  std::int32_t marksTotal = 0;
  {
    Player player(dir);
    player.Note("# restart");
    player.Watch([&] {
      if (!player.SceneRuns(app::ESceneType::CoreStory)) return;
      auto* marks = player.Scene().TryResolve<board::ILevelDataModel<events::IEventRoomMarkModel>>();
      auto* counter = player.Scene().TryResolve<events::IEventRoomMarkCounter>();
      auto* windows = player.Scene().TryResolve<ui::IUiController>();
      if (!marks || !counter || !windows) return;
      if (!seen.levelBegun) {
        seen.levelBegun = true;
        seen.tokensBefore =
            player.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(ECurrencyType::EventRoomToken);
        seen.marksTotalBefore = player.Project().Resolve<events::IEventRoomStorage>().FullCountMarks();
      }
      if (seen.marksOnBoard == 0 && !marks->AllData().empty())
        player.Note("# marks on board " + std::to_string(player.Frames()));
      seen.marksOnBoard = std::max(seen.marksOnBoard, marks->AllData().size());
      if (seen.marksCounted == 0 && counter->Value() > 0)
        player.Note("# marks counted " + std::to_string(player.Frames()));
      if (seen.marksCounted > 0 && counter->Value() > seen.marksCounted && !seen.countedAgain) {
        seen.countedAgain = true;
        player.Note("# marks counted again " + std::to_string(player.Frames()));
      }
      seen.marksCounted = std::max(seen.marksCounted, counter->Value());
      if (!seen.rewardWindow && windows->Current() == ui::EWindowType::LevelReward) {
        seen.rewardWindow = true;
        seen.marksAtReward = counter->Value();
        player.Note("# level reward " + std::to_string(player.Frames()));
      }
    });
    FlowBot bot(player, 6);
    ASSERT_TRUE(bot.Run(error)) << error;
    EXPECT_GT(seen.marksOnBoard, 0u) << "the board's first frames carry marks";
    EXPECT_GT(seen.marksCounted, 0) << "a collected mark reaches the panel";
    EXPECT_TRUE(seen.rewardWindow);
    tokens = player.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(ECurrencyType::EventRoomToken);
    marksTotal = player.Project().Resolve<events::IEventRoomStorage>().FullCountMarks();
    EXPECT_GT(seen.marksAtReward, 0);
    // An attempt lost on the way credits nothing: only the won attempt's marks count.
    EXPECT_GT(seen.tokensBefore, 0) << "the start's tokens";
    EXPECT_EQ(tokens - seen.tokensBefore, seen.marksAtReward) << "the won level's marks, as tokens";
    EXPECT_EQ(marksTotal - seen.marksTotalBefore, seen.marksAtReward);
    EXPECT_EQ(player.Project().Resolve<economy::ISaveRewardStorage>().RewardEventRoomToken(), 0);
  }
  Player again(dir);
  again.Step(5);
  EXPECT_EQ(again.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(ECurrencyType::EventRoomToken), tokens)
      << "never paid twice";
  EXPECT_EQ(again.Project().Resolve<events::IEventRoomStorage>().FullCountMarks(), marksTotal);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
