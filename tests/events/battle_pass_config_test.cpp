// The season record and the reward tables: what they build, and bad designer data
// logged naming the record and the field, the season left out.
#include <gtest/gtest.h>

#include "events/battle_pass_test_support.h"
#include "fakes/log_capture.h"

namespace battle_pass_config_test {

using namespace bp_testing;
using Track = events::EBattlePassRewardConfigType;
using Blueprint = events::EBattlePassRewardBlueprintType;

// Members are built in declaration order and config is handed the ones above it, so it has to stay
// last. The constructor body runs after all of them exist, which is why the record can be stored
// there and then read.
struct Provider {
  explicit Provider(const std::string& record) {
    // The text has to be in the database before Initialize. A record stored later would be seen
    // only after another Initialize call.
    database.texts[config::EConfigType::BattlePass] = record;
    config.Initialize();
  }
  Clock clock;
  TextConfigDatabase database;
  storage::PlayerProgressStorage progressStorage;
  NoFetchables fetchables;
  app::TimeParser parser;
  BattlePassConfigProvider config{database, clock, progressStorage, fetchables, parser};
};

// Two seasons go in, one with dates and one with nothing but a level condition. They show that
// having a window and being able to notify are separate answers.
TEST(BattlePassConfig, WindowsStepsAndAttemptScores) {
  Provider p(
      SeasonRecord(Season("winter", "12/01/2026 00:00", "01/15/2027 00:00") + "," +
                   R"({"seasonId": "levels", "_conditionDatas": [[{"Condition": 2, "Comparer": 1, "Value0": 5}]]})"));
  // Only winter counts here: the levels season has no dated window, so it gets no season data and
  // is not valid by id.
  ASSERT_EQ(p.config.GetSeasonsData().size(), 1u);
  EXPECT_TRUE(p.config.IsSeasonValid("winter"));
  EXPECT_FALSE(p.config.IsSeasonValid("levels"));
  EXPECT_FALSE(p.config.IsSeasonValid(""));
  // SeasonRecord is called without a second argument, so these are the helper's default steps, in
  // record order.
  EXPECT_EQ(p.config.GetStepPointsData(), (std::vector<std::int32_t>{100, 150, 200}));
  EXPECT_EQ(p.config.MinBattlePassTimeH(), 0);
  // The attempt index starts at 0: index 0 gives 30 and index 1 gives 20. An index as high as 7
  // still gives 10 and does not drop to 0.
  EXPECT_EQ(p.config.GetScoreByAttempt(EDifficultType::Hard, 0), 30);
  EXPECT_EQ(p.config.GetScoreByAttempt(EDifficultType::Hard, 1), 20);
  EXPECT_EQ(p.config.GetScoreByAttempt(EDifficultType::Hard, 7), 10);
  EXPECT_EQ(p.config.GetScoreByAttempt(EDifficultType::Expert, 0), 0);
  // Only a level rule: it may announce itself when the player is past level 5.
  EXPECT_FALSE(p.config.IsNotificationsAble("levels"));
  // The level changes after Initialize and the answer changes with it, so the condition is tested
  // against the storage on each question, not once at load. Level 6 passes the rule whose Value0
  // is 5.
  p.progressStorage.SetLevel(6);
  EXPECT_TRUE(p.config.IsNotificationsAble("levels"));
  // Winter is valid yet not able to notify, the reverse of levels, so neither answer can stand in
  // for the other.
  EXPECT_FALSE(p.config.IsNotificationsAble("winter"));
}

TEST(BattlePassConfig, ASeasonWithoutAnIdIsLoggedAndAGroupWithoutAWindowPassedOverSilently) {
  {
    // The log has to exist before the Provider, because Initialize runs inside its constructor and
    // the error is raised there.
    fakes::ErrorLog errors;
    Provider p(SeasonRecord(Season("", "12/01/2026 00:00", "01/15/2027 00:00")));
    // One error must carry the record name, the indexed path to the field and the reason, so a
    // designer can find the entry without an id to search for.
    EXPECT_TRUE(OneErrorWith(errors.lines, {"BattlePass", "_seasonDatas[0].seasonId", "empty"})) << errors.All();
    EXPECT_TRUE(p.config.GetSeasonsData().empty());
  }
  // Each case is a whole season list and the start expected for winter. Condition 8 carries the
  // dates: Comparer 1 marks the start and Comparer 0 the end.
  struct Case {
    const char* name;
    std::string seasons;
    std::optional<engine::DateTime> start;  // winter's window, none without one
  };
  // A start with no matching end is not a window, so this season gets no data.
  const std::string noEnd =
      R"({"seasonId": "winter", "_conditionDatas": [[{"Condition": 8, "Comparer": 1, "String": "12/01/2026 00:00"}]]})";
  // Dates are read month first: 01/15/2027 is 15 January. Inside a group an empty end is passed
  // over and a later end can complete the window. Groups that do not give both dates are skipped,
  // and the last complete group decides: starts of 12/01 and 12/03 give 3 December. An end before
  // the start is not reordered or refused.
  const std::vector<Case> cases = {
      {"ends before it starts: kept, never running", Season("winter", "01/15/2027 00:00", "12/01/2026 00:00"),
       engine::DateTime(2027, 1, 15, 0, 0)},
      {"a date that does not read", Season("winter", "2026-12-01", "01/15/2027 00:00"), std::nullopt},
      {"no end", noEnd, std::nullopt},
      {"an empty end before the end", R"({"seasonId": "winter", "_conditionDatas": [[
          {"Condition": 8, "Comparer": 1, "String": "12/04/2026 00:00"}, {"Condition": 8, "Comparer": 0, "String": ""},
          {"Condition": 8, "Comparer": 0, "String": "01/15/2027 00:00"}]]})",
       engine::DateTime(2026, 12, 4, 0, 0)},
      {"an empty end, then a group with both", R"({"seasonId": "winter", "_conditionDatas": [
          [{"Condition": 8, "Comparer": 1, "String": "12/01/2026 00:00"}, {"Condition": 8, "Comparer": 0, "String": ""}],
          [{"Condition": 8, "Comparer": 1, "String": "12/05/2026 00:00"}, {"Condition": 8, "Comparer": 0, "String": "01/15/2027 00:00"}]]})",
       engine::DateTime(2026, 12, 5, 0, 0)},
      {"a bad group before a good one",
       R"({"seasonId": "winter", "_conditionDatas": [[{"Condition": 8, "Comparer": 1, "String": "soon"},
           {"Condition": 8, "Comparer": 0, "String": "01/15/2027 00:00"}],
          [{"Condition": 8, "Comparer": 1, "String": "12/02/2026 00:00"},
           {"Condition": 8, "Comparer": 0, "String": "01/15/2027 00:00"}]]})",
       engine::DateTime(2026, 12, 2, 0, 0)},
      {"two good groups: the second's", R"({"seasonId": "winter", "_conditionDatas": [
          [{"Condition": 8, "Comparer": 1, "String": "12/01/2026 00:00"}, {"Condition": 8, "Comparer": 0, "String": "01/15/2027 00:00"}],
          [{"Condition": 8, "Comparer": 1, "String": "12/03/2026 00:00"}, {"Condition": 8, "Comparer": 0, "String": "01/15/2027 00:00"}]]})",
       engine::DateTime(2026, 12, 3, 0, 0)},
  };
  for (const auto& c : cases) {
    // A new log for each case keeps one case's errors from being counted against the next.
    fakes::ErrorLog errors;
    Provider p(SeasonRecord(c.seasons));
    // None of these seasons may log anything, not even the unreadable dates. Only the missing id
    // above is an error.
    EXPECT_TRUE(errors.lines.empty()) << c.name << ": " << errors.All();
    // A null pointer is the answer for a season without a window, so callers have to test it
    // before use.
    const auto* window = p.config.GetSeasonData("winter");
    EXPECT_EQ(window != nullptr, c.start.has_value()) << c.name;
    // EXPECT does not stop the test, so both sides are checked again before they are dereferenced.
    if (window && c.start) {
      EXPECT_EQ(window->StartDate, *c.start) << c.name;
    }
  }
}

TEST(BattlePassConfig, StepPointsAreTheRecordsAsWrittenAndAZeroPointStepIsPassedAtOnce) {
  fakes::ErrorLog errors;
  // The second argument replaces the helper's step list with one holding a zero and a negative.
  Provider p(SeasonRecord(Season("winter", "12/01/2026 00:00", "01/15/2027 00:00"), "[100, 0, -5, 50]"));
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  // Zero and negative steps are neither clamped nor dropped, and the order is kept. Code that
  // walks the steps has to cope with such values.
  ASSERT_EQ(p.config.GetStepPointsData(), (std::vector<std::int32_t>{100, 0, -5, 50}));
  // 100 points finish the first step and pass the 0-point one on the way.
  EXPECT_EQ(events::PositionForPoints({100, 0, 50}, 100, {}).CurrentStep, 2);
}

// Durations and bounds below 0 are the record's as written: its seasons stay.
TEST(BattlePassConfig, NegativeDurationsAndBoundsAreReadAsWritten) {
  fakes::ErrorLog errors;
  std::string record = SeasonRecord(Season("winter", "12/01/2026 00:00", "01/15/2027 00:00"));
  // The 17 is the length of the text searched for, so the key and its value go together and two
  // more fields are added in their place. If the helper's record stops containing that text, find
  // returns npos and replace throws.
  record.replace(record.find(R"("_eventTimeH": 24)"), 17,
                 R"("_eventTimeH": -24, "_pushNotificationMinTimeD": -2, "_eventRestartTimeD": -3)");
  // The same swap with a match of 25 characters. The length and the searched text have to be
  // changed together.
  record.replace(record.find(R"("_maxAttemptForReward": 3)"), 25, R"("_maxAttemptForReward": -1)");
  Provider p(record);
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  EXPECT_TRUE(p.config.IsSeasonValid("winter"));
  // The negatives come back unchanged, neither clamped to 0 nor swapped for a default, so callers
  // that compare against them must expect values below 0.
  EXPECT_EQ(p.config.EventTimeH(), -24);
  EXPECT_EQ(p.config.MaxRewardAttempt(), -1);
  EXPECT_EQ(p.config.MinTimeForPushD(), -2);
}

TEST(BattlePassConfig, OverlappingSeasonsAreBothKept) {
  fakes::ErrorLog errors;
  // Spring starts on 10 January and winter ends on 15 January, so the two share several days. The
  // loader does not choose between them or log the clash.
  Provider p(SeasonRecord(Season("winter", "12/01/2026 00:00", "01/15/2027 00:00") + "," +
                          Season("spring", "01/10/2027 00:00", "03/01/2027 00:00")));
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  EXPECT_TRUE(p.config.IsSeasonValid("winter"));
  EXPECT_TRUE(p.config.IsSeasonValid("spring"));
}

TEST(BattlePassConfig, AMalformedRecordNamesTheField) {
  BattlePassConfigData data;
  // The id is a number where a string is expected, so the read itself fails. That is a different
  // path from the empty id, which reads well and is refused afterwards.
  auto read = ReadConfig(R"({"_seasonDatas": [{"seasonId": 3}]})", data);
  ASSERT_FALSE(read);
  // The path has to hold both the list and the field inside it. Searching for the pieces leaves
  // the exact form of the path open.
  EXPECT_NE(read.Error().field.find("_seasonDatas"), std::string::npos);
  EXPECT_NE(read.Error().field.find("seasonId"), std::string::npos);
}

TEST(BattlePassConfig, TutorialsByNameOrNumberTheLaterEntryDeciding) {
  TextConfigDatabase database;
  BattlePassTutorialConfigProvider tutorials(database);
  // Nothing is stored for this record yet, so this covers the defaults: a tutorial without an
  // entry is off and has an empty locale.
  tutorials.Initialize();
  EXPECT_FALSE(tutorials.CheckTutorialEnabled(EBattlePassTutorialType::ShowPremium));
  EXPECT_EQ(tutorials.GetTutorialLocale(EBattlePassTutorialType::ShowPremium), "");

  // The names mix letter case and a number on purpose: showpremium and 1 both mean ShowPremium.
  // Each tutorial appears twice with opposite flags, so the winner can be told apart.
  database.texts[config::EConfigType::BattlePassTutorial] = R"({"_stepList": [
      {"Name": "showpremium", "Description": "A", "Enabled": true},
      {"Name": "1", "Description": "B", "Enabled": false},
      {"Name": "ShowPreview", "Description": "C", "Enabled": false},
      {"Name": "ShowPreview", "Description": "D", "Enabled": true}]})";
  // A second Initialize reads the text again and replaces the earlier defaults.
  tutorials.Initialize();
  // Flag and locale both come from the later entry: ShowPremium is off with B, ShowPreview on with
  // D. The entries are not merged field by field.
  EXPECT_FALSE(tutorials.CheckTutorialEnabled(EBattlePassTutorialType::ShowPremium));
  EXPECT_EQ(tutorials.GetTutorialLocale(EBattlePassTutorialType::ShowPremium), "B");
  EXPECT_TRUE(tutorials.CheckTutorialEnabled(EBattlePassTutorialType::ShowPreview));
  EXPECT_EQ(tutorials.GetTutorialLocale(EBattlePassTutorialType::ShowPreview), "D");
}

TEST(BattlePassRewardTables, IdsFlagsAndBlueprints) {
  // The parsed assets feed the data provider, and the config provider answers from that, so the
  // three are built in this order.
  BattlePassRewardDataProvider data(ReadSeasonRewardAssets(kRewards, "season_rewards.json"));
  BattlePassRewardConfigProvider rewards(data);
  const auto* free = rewards.GetRewardsStepData("winter", Track::Free);
  ASSERT_NE(free, nullptr);
  ASSERT_EQ(free->size(), 4u);
  // A reward id is the track name, an underscore and the step number. The visual data below is
  // looked up by the same id.
  EXPECT_EQ(free->at(0)->RewardId, "Free_0");
  EXPECT_FALSE(free->at(0)->IsChest);
  EXPECT_TRUE(free->at(2)->IsChest);
  const auto* premium = rewards.GetRewardsStepData("winter", Track::Premium);
  // The two flags do not exclude each other: this reward is both content and a chest.
  EXPECT_TRUE(premium->at(2)->IsContent);
  EXPECT_TRUE(premium->at(2)->IsChest);
  struct Case {
    const char* id;
    Blueprint blueprint;
  };
  // Being a chest does not change the blueprint: Free_2 is one and stays Free. Content does, as
  // Premium_2 shows, and Free_3 gets the infinite form.
  for (const Case& c : {Case{"Free_0", Blueprint::Free}, Case{"Free_2", Blueprint::Free},
                        Case{"Free_3", Blueprint::FreeInfinite}, Case{"Premium_1", Blueprint::Premium},
                        Case{"Premium_2", Blueprint::PremiumContent}, Case{"Final_0", Blueprint::Final}})
    EXPECT_EQ(rewards.GetRewardsVisualData("winter", c.id)->BlueprintType, c.blueprint) << c.id;
  // An unknown season gives null here, while the step lookup below gives a map that can be
  // dereferenced and is empty. Callers need a null check for the first.
  EXPECT_EQ(rewards.GetRewardsData("autumn"), nullptr);
  EXPECT_TRUE(rewards.GetRewardsStepData("", Track::Free)->empty());
}

TEST(BattlePassRewardTables, AMalformedAssetIsLoggedByFieldAndHasNoRewards) {
  struct Case {
    std::string text;
    std::vector<std::string> logged;
  };
  // In turn: a season without an id, a reward without a step, two lists for one track in a season,
  // and a misspelt top-level key. Seasons are named by index because the id may be the very thing
  // that is absent.
  const std::vector<Case> cases = {
      {R"({"_seasons": [{"rewardsList": []}]})", {"rewards.json", "_seasons[0]", "seasonId"}},
      {R"({"_seasons": [{"seasonId": "w", "rewardsList": [{"categoryType": 1, "rewardInfoList": [{"data": []}]}]}]})",
       {"rewards.json", "_seasons[0]", "stepNumber"}},
      {R"({"_seasons": [{"seasonId": "w", "rewardsList": [{"categoryType": 1}, {"categoryType": 1}]}]})",
       {"rewards.json", "_seasons[0].rewardsList[1].categoryType", "second list"}},
      {R"({"seasons": []})", {"rewards.json", "_seasons"}},
  };
  for (const auto& c : cases) {
    fakes::ErrorLog errors;
    // One bad entry empties the whole result, not just its own season.
    EXPECT_TRUE(ReadSeasonRewardAssets(c.text, "rewards.json").empty());
    EXPECT_TRUE(OneErrorWith(errors.lines, c.logged)) << errors.All();
  }
}

// A reward of no items, a list of track None, a list of no track and a step below 0 are
// designer data as written: the season keeps every reward of its tracks.
TEST(BattlePassRewardTables, ARewardOfNoItemsAndANoneTrackListKeepTheSeasonsRewards) {
  fakes::ErrorLog errors;
  // Types 0, 1 and 2 are the None, Free and Premium tracks, and 9 matches no track. Unlike the
  // malformed assets above, all of this is well formed and must load without an error.
  const auto assets = ReadSeasonRewardAssets(R"({"_seasons": [{"seasonId": "w", "rewardsList": [
      {"categoryType": 0, "rewardInfoList": [{"stepNumber": 0, "data": [{"_type": 5, "_intField": 5}]}]},
      {"categoryType": 9, "rewardInfoList": [{"stepNumber": 0, "data": [{"_type": 5, "_intField": 5}]}]},
      {"categoryType": 1, "rewardInfoList": [{"stepNumber": 0, "data": []}, {"stepNumber": 1, "data": [{"_type": 5, "_intField": 5}]},
                                             {"stepNumber": -1, "data": [{"_type": 5, "_intField": 5}]}]},
      {"categoryType": 2, "rewardInfoList": [{"stepNumber": 0, "data": []}]}]}]})",
                                             "rewards.json");
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  ASSERT_EQ(assets.size(), 1u);
  BattlePassRewardDataProvider data(assets);
  BattlePassRewardConfigProvider rewards(data);
  ASSERT_NE(rewards.GetRewardsStepData("w", Track::None), nullptr);
  EXPECT_EQ(rewards.GetRewardsStepData("w", Track::None)->size(), 1u);
  // The Free list keeps all three rewards, including the one with no items and the one at step -1.
  ASSERT_EQ(rewards.GetRewardsStepData("w", Track::Free)->size(), 3u);
  // Steps are keys, not positions, so -1 is found like any other and goes into the id as it
  // stands.
  EXPECT_EQ(rewards.GetRewardsStepData("w", Track::Free)->at(-1)->RewardId, "Free_-1") << "kept under its step";
  // Rewards without items still get an id and visual data, with the plain blueprint of their
  // track.
  for (const auto& [id, blueprint] :
       {std::pair{"Free_0", Blueprint::Free}, std::pair{"Premium_0", Blueprint::Premium}}) {
    const auto* visual = rewards.GetRewardsVisualData("w", id);
    ASSERT_NE(visual, nullptr) << id;
    EXPECT_EQ(visual->BlueprintType, blueprint) << id;
  }
  const auto empty = rewards.GetRewardsStepData("w", Track::Free)->at(0);
  // With no items there is nothing to make the reward a chest or content, so both flags stay
  // false.
  EXPECT_TRUE(empty->Data.empty());
  EXPECT_FALSE(empty->IsChest);
  EXPECT_FALSE(empty->IsContent);
}

TEST(BattlePassRewardTables, TheShippedSeasonsLoadWholeAndMatchTheirConfiguration) {
  fakes::ErrorLog errors;
  // This reads the real content from the directory the build passes in, so a content edit can fail
  // this test with no code change.
  const auto assets = LoadSeasonRewardAssets(std::string(DINER_CONTENT_DIR) + "/battle_pass/season_rewards.json");
  // The two seasons as written, then each month's repeat of one of them.
  ASSERT_GT(assets.size(), 2u);
  EXPECT_EQ(assets[0].seasonId, "diner_winter");
  EXPECT_EQ(assets[1].seasonId, "diner_spring");
  for (const auto& asset : assets) {
    // After loading, a repeat is an entry of its own, so no asset may still carry a list of the
    // seasons that reuse it.
    EXPECT_TRUE(asset.reusedBy.empty()) << asset.seasonId;
    // rfind with position 0 is a prefix test. Ids that begin with diner_winter are compared with
    // the first season, and every other id with the second, by number of reward lists.
    EXPECT_EQ(asset.rewardsList.size(), assets[asset.seasonId.rfind("diner_winter", 0) == 0 ? 0 : 1].rewardsList.size())
        << asset.seasonId;
  }
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

}  // namespace battle_pass_config_test
