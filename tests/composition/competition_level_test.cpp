// A story level played through the whole game while a competition run is in its first
// stage: the boosters the configuration names score as they explode, the won level's
// points are saved as pending, and the next home start counts them into the balance
// once, also over a restart; the run's analytics keys ride on the level's reports.

#include "events/competition/level/competition_level.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "composition/game.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "engine/storage/key_value_store.h"
#include "events/competition/model/competition_storage.h"
#include "game_bot.h"
#include "game_player.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using testing::FlowBot;
using testing::Player;

// A run in its first stage until far ahead, as its start and its start cutscene leave it.
constexpr const char* kScoringRun =
    R"({"StartCount":1,"EventStartTime":638700000000000000,"EventFinishTime":662380416000000000,)"
    R"("CalculatingScoresFinishTime":662380452000000000,"EventDateId":"FirstStart","EventRunning":true,)"
    R"("LastSeenPlace":-1,"CurrentPlace":-1,"EventState":1})";

TEST(CompetitionLevelPlay, BoostersScoreInAStoryLevelAndHomeCountsThePointsOnce) {
  const fs::path dir = fs::temp_directory_path() / ("diner-competition-level-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string error;
  {
    Player player(dir);
    FlowBot bot(player, 2);
    ASSERT_TRUE(bot.Run(error)) << error;
  }
  {
    auto prefs = OpenPrefs(dir.string());
    prefs->SetString(events::EventCompetitionStorage::StorageKey, kScoringRun);
  }
  std::int32_t collected = 0;
  bool scoring = false;
  std::int32_t balance = 0;
  {
    Player player(dir);
    player.Watch([&] {
      if (!player.SceneRuns(app::ESceneType::CoreStory)) return;
      auto* scores = player.Scene().TryResolve<events::IEventCompetitionBoostScoreController>();
      auto* controller = dynamic_cast<events::EventCompetitionBoostScoreController*>(scores);
      if (!controller) return;
      scoring = scoring || controller->IsScoring();
      // The last attempt's: a lost attempt banks nothing.
      collected = controller->CollectedScores();
    });
    FlowBot bot(player, 3);
    ASSERT_TRUE(bot.Run(error)) << error;
    auto& competition = player.Project().Resolve<events::IEventCompetitionStorage>();
    EXPECT_TRUE(scoring) << "the level scene scores while the run is in a scoring state";
    EXPECT_GT(collected, 0) << "scoring boosters exploded in play or were left at the win";
    EXPECT_EQ(competition.Progress(), 1);
    balance = player.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(
        economy::ECurrencyType::CompetitionEventScore);
    EXPECT_EQ(balance + competition.ReceivedScores(), collected) << "the won level's points, pending or counted";
    std::ifstream log(dir / "analytics_events.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("\"BoostStage\""), std::string::npos) << "the level's reports carry the run's keys";
    EXPECT_NE(lines.find("\"TimerBoost\""), std::string::npos);
    const auto reported = testing::ExpectEventsCarryTheirLists(testing::LoggedEventsInOrder(player.game()), {});
    EXPECT_TRUE(reported.count("FinishLvl")) << "the won level's report, with the run's keys, was held to its list";
  }
  {
    Player again(dir);
    again.Step(60);
    auto& competition = again.Project().Resolve<events::IEventCompetitionStorage>();
    EXPECT_EQ(competition.ReceivedScores(), 0) << "the home start counts the pending points";
    EXPECT_EQ(
        again.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::CompetitionEventScore),
        collected)
        << "counted once";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
