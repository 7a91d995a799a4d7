// The seeded opponents: the same start day and the same clock give the same
// leaderboard; a place query after a day away brings every opponent up to date; ties
// list by name as the player's language does; a saved field is kept as saved.
#include <gtest/gtest.h>

#include "events/competition_test_support.h"
#include "fakes/log_capture.h"

namespace competition_bots_test {

using namespace competition_testing;

// A run started at `start`, its second stage begun at once, queried at each moment.
std::vector<std::pair<std::string, std::int32_t>> Leaderboard(engine::DateTime start,
                                                              const std::vector<double>& hoursLater) {
  Saved saved;
  saved.clock.now = start;
  Home home(saved, Record("[" + Window("12/01/2026 00:00", "12/31/2030 00:00") + "]"));
  home.controller.ForceStartDebugEvent(72);
  saved.bots.SetFirstPlaceRequirePointsAtEventStart(200);
  saved.bots.SetLastPlaceRequireCompleteLevelsAtEventStart(100);
  saved.bots.SetFirstPlaceRequireCompleteLevelsAtEventEnd(2000);
  saved.bots.SetLastPlaceRequireCompleteLevelsAtEventEnd(1000);
  saved.bots.SetSecondStageStartTime(start.Ticks());
  std::vector<EventCompetitionPlayerPtr> sorted;
  for (const double hours : hoursLater) {
    saved.clock.now = start.AddHours(hours);
    home.players.GetPlayerPlace("device-1", &sorted);
  }
  std::vector<std::pair<std::string, std::int32_t>> rows;
  for (const auto& p : sorted) rows.emplace_back(p->Id(), p->Scores());
  return rows;
}

TEST(CompetitionBots, TheSameStartDayAndClockGiveTheSameLeaderboard) {
  struct Case {
    engine::DateTime start;
    std::vector<double> moments;
  };
  const std::vector<Case> cases = {
      {engine::DateTime(2026, 12, 29, 12, 0), {0}},
      {engine::DateTime(2026, 12, 29, 12, 0), {0, 5, 24}},
      {engine::DateTime(2027, 3, 1, 8, 30), {1, 30, 71}},
      {engine::DateTime(2027, 12, 31, 23, 59), {0, 100}},
  };
  for (const auto& c : cases) {
    const auto first = Leaderboard(c.start, c.moments);
    EXPECT_EQ(first, Leaderboard(c.start, c.moments)) << c.start.ToString();
    ASSERT_EQ(first.size(), 31u);
    for (const auto& [id, scores] : first) {
      if (id == "device-1") continue;
      EXPECT_EQ(scores % CompetitionBotsController::ScoresMultiple, 0) << id;
      EXPECT_GE(scores, 150) << id;
    }
  }
  // Another start day draws another field.
  EXPECT_NE(Leaderboard(engine::DateTime(2026, 12, 29, 12, 0), {0}),
            Leaderboard(engine::DateTime(2026, 12, 30, 12, 0), {0}));
}

TEST(CompetitionBots, APlaceQueryAfterADayAwayBringsEveryOpponentUpToDate) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  home.controller.ForceStartDebugEvent(72);
  saved.bots.SetFirstPlaceRequirePointsAtEventStart(200);
  saved.bots.SetLastPlaceRequireCompleteLevelsAtEventStart(100);
  saved.bots.SetFirstPlaceRequireCompleteLevelsAtEventEnd(2000);
  saved.bots.SetLastPlaceRequireCompleteLevelsAtEventEnd(1000);
  saved.bots.SetSecondStageStartTime(saved.clock.now.Ticks());
  home.players.GetPlayerPlace("device-1", nullptr);
  std::vector<std::int32_t> before;
  for (const auto& [player, bot] : saved.bots.OrderedBotModels()) before.push_back(player->Scores());

  saved.clock.now = saved.clock.now.AddHours(24);
  home.players.GetPlayerPlace("device-1", nullptr);
  // A day in, the last place's bound lies above every earlier score: each opponent was
  // due and raised, and waits for its next update.
  std::size_t i = 0;
  for (const auto& [player, bot] : saved.bots.OrderedBotModels()) {
    EXPECT_GT(player->Scores(), before[i++]) << player->Id();
    EXPECT_GT(bot.NextUpdateTime(), saved.clock.now) << player->Id();
  }
  // The saved record holds what the models hold.
  const auto& data = saved.bots.Data().botDatas;
  ASSERT_EQ(data.size(), saved.bots.OrderedBotModels().size());
  for (std::size_t k = 0; k < data.size(); ++k) {
    EXPECT_EQ(data[k].Scores, saved.bots.OrderedBotModels()[k].first->Scores());
    EXPECT_EQ(data[k].NextUpdateTime, saved.bots.OrderedBotModels()[k].second.NextUpdateTime().Ticks());
  }
}

TEST(CompetitionBots, TiesListThePlayerFirstThenTheGreaterIdAsTheLanguageOrdersNames) {
  Saved saved;
  BotsConfigData names = Bots(4);
  names._names = {"adam", "Zoe", "\xC3\x81lvaro", "Bea"};
  Home home(saved, Record(kOpenWeek), names);
  home.controller.ForceStartDebugEvent(72);
  home.players.Initialize();
  auto& bots = saved.bots.OrderedBotModels();
  ASSERT_EQ(bots.size(), 4u);
  for (auto& [player, bot] : bots) {
    player->SetScores(300);
    bot.SetNextUpdateTime(engine::DateTime::MaxValue);  // not due: keeps its points
  }
  saved.currencies.SetCurrency(economy::ECurrencyType::CompetitionEventScore, 300);
  std::vector<EventCompetitionPlayerPtr> sorted;
  EXPECT_EQ(home.players.GetPlayerPlace("device-1", &sorted), 0);
  std::vector<std::string> ids;
  for (const auto& p : sorted) ids.push_back(p->Id());
  // "Álvaro" by its letter A, not after every unaccented name as its bytes would have it.
  EXPECT_EQ(ids, (std::vector<std::string>{"device-1", "Zoe", "Bea", "\xC3\x81lvaro", "adam"}));
}

TEST(CompetitionBots, ASavedFieldLongerThanConfiguredIsKeptAsSaved) {
  Saved saved;
  {
    Home home(saved, Record(kOpenWeek), Bots(30));
    home.controller.ForceStartDebugEvent(72);
    home.players.Initialize();
  }
  ASSERT_EQ(saved.bots.OrderedBotModels().size(), 30u);
  fakes::ErrorLog errors;
  Home home(saved, Record(kOpenWeek), Bots(20));
  home.players.Initialize();
  std::vector<EventCompetitionPlayerPtr> sorted;
  home.players.GetPlayerPlace("device-1", &sorted);
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  EXPECT_EQ(saved.bots.OrderedBotModels().size(), 30u);
  EXPECT_EQ(saved.bots.Data().botDatas.size(), 30u);
  EXPECT_EQ(sorted.size(), 31u);
}

// The field is drawn from the game's one shared generator: making it re-seeds that
// generator with the run's start day for every later user, and the second stage's bounds
// are drawn from it as it stands, without a seed of their own.
TEST(CompetitionBots, TheFieldAndTheSecondStageDrawFromTheGamesSharedGenerator) {
  std::vector<std::int32_t> afterField;
  for (const std::int32_t seed : {3, 40}) {
    Saved saved;
    saved.random.InitState(seed);
    Home home(saved, Record(kOpenWeek));
    ASSERT_FALSE(saved.bots.OrderedBotModels().empty());
    afterField.push_back(saved.random.Range(0, 1 << 30));
  }
  EXPECT_EQ(afterField[0], afterField[1]) << "the field's seed holds for whoever draws next";

  BotsConfigData bounds = Bots();
  const auto list = [](std::int32_t base) {
    std::vector<std::int32_t> values;
    for (std::int32_t i = 0; i < 16; ++i) values.push_back(base + i);
    return values;
  };
  bounds._firstPlaceRequireCompleteLevelsAtEventStart = list(100);
  bounds._lastPlaceRequireCompleteLevelsAtEventStart = list(200);
  bounds._firstPlaceRequireCompleteLevelsAtEventEnd = list(300);
  bounds._lastPlaceRequireCompleteLevelsAtEventEnd = list(400);
  for (const std::int32_t seed : {5, 6, 77}) {
    Saved saved;
    Home home(saved, Record(kOpenWeek), bounds);
    saved.random.InitState(seed);
    engine::SharedRandom replica(seed);
    std::vector<std::int32_t> expected;
    for (const std::int32_t base : {100, 200, 300, 400}) expected.push_back(base + replica.Range(0, 16));
    home.controller.OnSecondStageStart.Raise();
    EXPECT_EQ((std::vector<std::int32_t>{saved.bots.FirstPlaceRequirePointsAtEventStart(),
                                         saved.bots.LastPlaceRequireCompleteLevelsAtEventStart(),
                                         saved.bots.FirstPlaceRequireCompleteLevelsAtEventEnd(),
                                         saved.bots.LastPlaceRequireCompleteLevelsAtEventEnd()}),
              expected)
        << seed;
  }
}

// An empty bound list fails the second stage's picks there: the bounds before it are taken,
// the later ones and the stage's start time stay as they were.
TEST(CompetitionBots, AnEmptyBoundListStopsTheSecondStagesPicksWhereItStands) {
  BotsConfigData bounds = Bots();
  bounds._firstPlaceRequireCompleteLevelsAtEventStart = {500};
  bounds._lastPlaceRequireCompleteLevelsAtEventStart = {};
  bounds._firstPlaceRequireCompleteLevelsAtEventEnd = {700};
  bounds._lastPlaceRequireCompleteLevelsAtEventEnd = {800};
  Saved saved;
  Home home(saved, Record(kOpenWeek), bounds);
  saved.bots.SetLastPlaceRequireCompleteLevelsAtEventStart(11);
  saved.bots.SetFirstPlaceRequireCompleteLevelsAtEventEnd(12);
  saved.bots.SetLastPlaceRequireCompleteLevelsAtEventEnd(13);
  saved.bots.SetSecondStageStartTime(14);
  fakes::ErrorLog errors;
  home.controller.OnSecondStageStart.Raise();
  EXPECT_EQ(
      (std::vector<std::int64_t>{
          saved.bots.FirstPlaceRequirePointsAtEventStart(), saved.bots.LastPlaceRequireCompleteLevelsAtEventStart(),
          saved.bots.FirstPlaceRequireCompleteLevelsAtEventEnd(), saved.bots.LastPlaceRequireCompleteLevelsAtEventEnd(),
          saved.bots.SecondStageStartTime()}),
      (std::vector<std::int64_t>{500, 11, 12, 13, 14}));
  EXPECT_TRUE(errors.OneLineWith({"_lastPlaceRequireCompleteLevelsAtEventStart"})) << errors.All();
}

}  // namespace competition_bots_test
