// The competition record: its current window, its rewards, and bad designer data
// logged naming the field, with no run started from it.
#include <gtest/gtest.h>

#include "events/competition_test_support.h"
#include "fakes/log_capture.h"

namespace competition_config_test {

using namespace competition_testing;

TEST(CompetitionConfig, TheCurrentWindowIsTheLastBegunBeforeTheFirstToCome) {
  struct Case {
    std::string groups;
    std::string id;  // "FirstStart": no current window
  };
  const std::vector<Case> cases = {
      {"[" + Window("12/01/2026 00:00", "12/08/2026 00:00") + "," + Window("12/28/2026 10:00", "01/04/2027 10:00") +
           "," + Window("02/01/2027 00:00", "02/08/2027 00:00") + "]",
       "12/28/2026 10:0001/04/2027 10:00"},
      {"[" + Window("02/01/2027 00:00", "02/08/2027 00:00") + "," + Window("12/28/2026 10:00", "01/04/2027 10:00") +
           "]",
       "FirstStart"},
      // Windows that overlap are kept: the later one, begun, is current.
      {"[" + Window("12/20/2026 10:00", "01/04/2027 10:00") + "," + Window("12/28/2026 00:00", "01/09/2027 00:00") +
           "]",
       "12/28/2026 00:0001/09/2027 00:00"},
      // A start equal to now has begun.
      {"[" + Window("12/29/2026 12:00", "01/04/2027 10:00") + "]", "12/29/2026 12:0001/04/2027 10:00"},
  };
  for (const auto& c : cases) {
    Saved saved;
    Home home(saved, Record(c.groups));
    EXPECT_EQ(home.config.GetEventDateId(), c.id) << c.groups;
    if (c.id == "FirstStart") {
      EXPECT_EQ(home.config.GetStartDate(), saved.clock.now);
      EXPECT_EQ(home.config.GetFinishDate(), engine::DateTime::MinValue);
    }
  }
}

TEST(CompetitionConfig, RewardsByStageAndPlace) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  ASSERT_NE(home.config.GetReward(0, -1), nullptr);
  EXPECT_EQ(home.config.GetReward(0, -1)->Items().front().IntField(), 300);
  ASSERT_NE(home.config.GetReward(1, 3), nullptr);
  EXPECT_EQ(home.config.GetReward(1, 3)->Items().front().IntField(), 250);
  EXPECT_EQ(home.config.GetReward(1, 4), nullptr);
  EXPECT_EQ(home.config.GetReward(2, 1), nullptr);
  EXPECT_EQ(home.config.GetEventBoosters()->size(), 3u);
  EXPECT_EQ(home.config.GetAllBoosters().size(), 4u);
  EXPECT_TRUE(home.config.CanStartRuns());
}

// A booster list without event boosters is a valid record (its levels score nothing), and
// the place table may skip places (a skipped place pays nothing): a run starts with either.
TEST(CompetitionConfig, RecordsWithoutScoringBoostersOrWithGapsInThePlacesStartARun) {
  struct Case {
    const char* what;
    std::string record;
  };
  const std::vector<Case> cases = {
      {"no scoring booster", Record(kOpenWeek, R"([{"_blockType": 2, "_bombType": -1, "_scores": 15}])")},
      {"a gap in the places", Record(kOpenWeek, "", R"([{"_place": 1, "_items": []}, {"_place": 3, "_items": []}])")},
  };
  for (const auto& c : cases) {
    fakes::ErrorLog errors;
    Saved saved;
    Home home(saved, c.record);
    EXPECT_TRUE(errors.lines.empty()) << c.what << "\n" << errors.All();
    home.Launch();
    EXPECT_TRUE(saved.storage.EventRunning()) << c.what;
    EXPECT_EQ(home.handedOn, 1) << c.what;
  }
  Saved saved;
  Home home(saved, Record(kOpenWeek, "", R"([{"_place": 1, "_items": []}, {"_place": 3, "_items": []}])"));
  EXPECT_NE(home.config.GetReward(1, 1), nullptr);
  EXPECT_EQ(home.config.GetReward(1, 2), nullptr) << "the skipped place";
  EXPECT_NE(home.config.GetReward(1, 3), nullptr);
}

// Durations and counts are numbers like any other: negative ones are read as written.
TEST(CompetitionConfig, NegativeDurationsAndCountsAreReadAsWritten) {
  EventCompetitionConfigData data;
  ASSERT_TRUE(ReadConfig(R"({"_eventTimeH": -1, "_firstStageMinTimeH": -2, "_secondStageMinTimeH": -3,
      "_secondStageScoreCalculationTimeMin": -4, "_pushNotificationPlaceChangeDelayTimeMin": -5})",
                         data));
  EXPECT_EQ(data._eventTimeH, -1);
  EXPECT_EQ(data._firstStageMinTimeH, -2);
  EXPECT_EQ(data._secondStageMinTimeH, -3);
  EXPECT_EQ(data._secondStageScoreCalculationTimeMin, -4);
  EXPECT_EQ(data._pushNotificationPlaceChangeDelayTimeMin, -5);
  BotsConfigData bots;
  ASSERT_TRUE(ReadConfig(R"({"_playersInGroup": -1, "_names": []})", bots));
  EXPECT_EQ(bots._playersInGroup, -1);
}

TEST(CompetitionConfig, AMalformedRecordNamesTheField) {
  EventCompetitionConfigData data;
  auto read = ReadConfig(R"({"_boosters": [{"_scores": "ten"}]})", data);
  ASSERT_FALSE(read);
  EXPECT_NE(read.Error().field.find("_boosters"), std::string::npos);
  EXPECT_NE(read.Error().field.find("_scores"), std::string::npos);
}

}  // namespace competition_config_test
