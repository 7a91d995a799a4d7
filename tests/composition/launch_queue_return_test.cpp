// The windows the home launch queue opens when a player comes home, with the shipped
// events and offers: each launcher opens its window only as often as its own rules let
// it, and the others wait for a later visit.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "engine/storage/key_value_store.h"
#include "game_bot.h"
#include "game_player.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_type.h"

namespace launch_queue_return_test {

namespace fs = std::filesystem;
using composition::testing::FlowBot;
using composition::testing::Player;

// One home-scene start played through by a player who buys nothing: the windows that came
// to the front, in order, by name.
std::vector<std::string> WindowsOfTheStart(Player& player) {
  std::vector<std::string> opened;
  ui::EWindowType front = ui::EWindowType::None;
  player.Watch([&] {
    if (!player.SceneRuns(app::ESceneType::MetaStory)) return;
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    if (windows.IsWindowSwitching() || windows.Current() == front) return;
    front = windows.Current();
    if (front != ui::EWindowType::MainWindow && front != ui::EWindowType::None)
      opened.emplace_back(ui::WindowTypeName(front));
  });
  std::string error;
  FlowBot bot(player, 0);
  EXPECT_TRUE(bot.RunUntil([] { return true; }, error)) << error;
  player.Watch({});
  return opened;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

struct Visit {
  const char* name;
  double hoursLater;  // since the previous visit's start; a new run of the game unless `sameRun`
  bool sameRun;
  std::vector<std::string> windows;
};

TEST(LaunchQueueReturn, EachWindowOpensOnlyAsOftenAsItsLauncherLets) {
  const fs::path dir = fs::temp_directory_path() / ("diner-launch-queue-return-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // A player past the levels from which every shipped event and offer runs, with the
    // month's battle-pass season already running, its opening and tutorials behind.
    auto prefs = composition::OpenPrefs(dir.string());
    prefs->SetString(storage::PlayerProgressStorage::StorageKey, R"({"Level": 9, "IsPlayedCore": true})");
    prefs->SetString("BattlePassStorageData",
                     R"({"State": 4, "SeasonId": "diner_winter", "IsRunning": true, "RunsCount": 1,)"
                     R"( "StartDateTime": "2027-01-01T00:00:00", "FinishDateTime": "2027-02-01T00:00:00",)"
                     R"( "PointsModifier": 1, "PassedTutorials": [1, 2]})");
  }
  // The player closes what opens; the bot taps the room icon's tutorial frame, which opens
  // the room's start window, and takes the double-coins window's way into the shop.
  const std::vector<Visit> visits = {
      // The day's start, the daily treat; the contest starts with its cutscene and page,
      // the duck and story-chest runs with theirs; an offer and the breakfast trio start;
      // the room event starts and runs its icon's tutorial alone, so the double coins wait.
      {"first visit",
       0,
       false,
       {"Cutscene", "DailyReward", "CharacterDialog", "Cutscene", "EventCompetition", "DuckEvent", "EventStoryProgress",
        "SpecialOffer", "CombineOffers", "EventRoomStart"}},
      // Every launcher has had its turn in this run: nothing opens by itself.
      {"home again after a level", 0.5, true, {}},
      // A new run the next day: the treat, and the two running offers shown once more,
      // once each in the run; the events' windows wait out their day.
      {"the next morning", 20, false, {"DailyReward", "SpecialOffer", "CombineOffers"}},
      // Back after four days: the greeting and the streak's new first day, the missed-day
      // gift, the contest's end, the next offer and trio, the room's start window and the
      // double coins, whose window leads to the shop.
      {"four days later",
       96,
       false,
       {"Cutscene", "DailyReward", "RewardUniversal", "CharacterDialog", "Cutscene", "SpecialOffer", "CombineOffers",
        "EventRoomStart", "EventDoubleCoins", "Shop"}},
  };
  double offsetHours = 0;
  std::unique_ptr<Player> player;
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.name);
    offsetHours += visit.hoursLater;
    const auto* left = player ? player->game().CurrentScene() : nullptr;
    if (!visit.sameRun) {
      player.reset();
      player = std::make_unique<Player>(dir);
    }
    player->Project().Resolve<app::IDateTimeProvider>().SetTimeOffset(static_cast<std::int64_t>(offsetHours * 3600));
    if (visit.sameRun) {
      player->Project().Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
      ASSERT_TRUE(player->StepUntil([&] { return player->game().CurrentScene() != left; }));
    }
    const auto opened = WindowsOfTheStart(*player);
    EXPECT_EQ(Joined(opened), Joined(visit.windows));
  }
}

}  // namespace launch_queue_return_test
