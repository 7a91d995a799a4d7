// Analytics of story cutscenes: starts, skips and dialog views, reported only while a
// feature has announced a cutscene of its own.

#include "meta/quests/quest_cutscene_analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/currencies/currency_storage.h"
#include "meta/quests/quest_test_support.h"

namespace {

using contracts::AnalyticsParameters;
using contracts::ECutsceneStepType;

// Feeds hand-raised cutscene events to a real MetaCutscenesAnalyticsHandler and checks the reports
// it sends. AnalyticsWorld wires the handler to fakes: `quests` announces that a feature's
// cutscene starts or finishes, `cutscenes` raises the start, step and skip events, and this
// mediator keeps the reports in order. The announcement has to come before the cutscene events,
// because without an open one the handler stays silent.
struct Sent : contracts::IAnalyticsMediator {
  void ReportEvent(const std::string& message, const AnalyticsParameters& parameters) override {
    events.emplace_back(message, parameters);
  }
  std::vector<std::pair<std::string, AnalyticsParameters>> events;
};

// Each method writes a key of its own with a fixed value, so the keys in a report tell which of
// them the handler called.
struct Common : contracts::ICommonAnalyticsHelper {
  void WriteCurrentStoryLevel(AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void WriteCurrentStoryLevelName(AnalyticsParameters& data) override { data["LevelName"] = std::string("L7"); }
  void WritePlayerCohort(AnalyticsParameters& data) override { data["Cohort"] = std::string("Null"); }
  void WriteStoryLevelFailAttempt(AnalyticsParameters& data) override { data["Attempt"] = std::int64_t{2}; }
};

struct RunningStreak : contracts::IEventProgressAnalyticsHelper {
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::WinStreak; }
  void WriteEventProgress(AnalyticsParameters& data) override { data["WinStreak"] = std::int64_t{3}; }
};

struct Kind : contracts::ICutsceneStepData {
  explicit Kind(ECutsceneStepType type) : type(type) {}
  ECutsceneStepType StepType() const override { return type; }
  std::unique_ptr<contracts::ICutsceneStepData> Clone() const override { return std::make_unique<Kind>(type); }
  ECutsceneStepType type;
};

// Dialog, Job, ShowBubble, Dialog.
contracts::CutsceneDataPtr Talk() {
  // The Job step sits between the dialogs so that step index and dialog index drift apart: step 2
  // is the second dialog view and step 3 the third.
  contracts::CutsceneSteps steps;
  for (auto type :
       {ECutsceneStepType::Dialog, ECutsceneStepType::Job, ECutsceneStepType::ShowBubble, ECutsceneStepType::Dialog})
    steps.push_back(std::make_unique<Kind>(type));
  return std::make_shared<contracts::CutsceneData>("quest_talk", std::move(steps));
}

struct AnalyticsWorld {
  // The body runs after all members are built, the handler included, so the 5 stars in the start
  // report show that the balance is read when reporting, not at construction.
  AnalyticsWorld() { currency.AddCurrency(economy::ECurrencyType::Star, 5); }
  quest_support::FakeCutscenes cutscenes;
  contracts::ICutsceneAnalyticsEventSender quests;
  Sent sent;
  Common common;
  RunningStreak streak;
  economy::CurrencyStorage currency;
  // Declared last because it takes the addresses of `quests` and `streak` and uses the members
  // above, which must exist before it and outlive it.
  meta::MetaCutscenesAnalyticsHandler handler{{&quests}, cutscenes, sent, common, currency, {&streak}};
};

TEST(QuestCutsceneAnalytics, StartSkipAndDialogViewsCarryTheSceneAndTheDialogIndex) {
  AnalyticsWorld w;
  const auto talk = Talk();
  w.quests.OnCutSceneStart.Raise();
  w.cutscenes.StartCutscene(talk, false);
  // Step changes are raised by hand for all four steps, which gives three dialog views and nothing
  // for the Job.
  for (int step = 0; step < 4; ++step)
    w.cutscenes.OnCutSceneStepChanged.Raise(talk, step, talk->Steps()[static_cast<std::size_t>(step)]->StepType());
  // Steps 0 and 1 are a Dialog and a Job, so a skip at step 1 carries dialog index 1.
  w.cutscenes.OnSkip.Raise(talk, 1);
  // Step 9 lies beyond the four steps; the count then covers the whole scene and gives 3.
  w.cutscenes.OnSkip.Raise(talk, 9);
  w.quests.OnCutSceneFinish.Raise();

  ASSERT_EQ(w.sent.events.size(), 6u);
  const auto& [start, startData] = w.sent.events[0];
  EXPECT_EQ(start, "sceneStart");
  // The whole map is compared, so an unexpected extra key fails as well as a missing one.
  EXPECT_EQ(startData, (AnalyticsParameters{{"sceneId", std::string("quest_talk")},
                                            {"Star", std::int64_t{5}},
                                            {"Level_id", std::int64_t{7}},
                                            {"LevelName", std::string("L7")},
                                            {"Cohort", std::string("Null")},
                                            {"Attempt", std::int64_t{2}},
                                            {"WinStreak", std::int64_t{3}}}));
  // The Job step sends nothing; the dialog index counts dialogs and bubbles so far.
  std::vector<std::int64_t> views;
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(w.sent.events[i].first, "viewDialog");
    EXPECT_EQ(w.sent.events[i].second.count("Cohort"), 0u);
    EXPECT_EQ(w.sent.events[i].second.count("WinStreak"), 0u) << "a dialog view carries no event keys";
    EXPECT_EQ(w.sent.events[i].second.count("Attempt"), 1u);
    // std::get throws if the value is stored as another type, so this also checks that the index
    // is sent as a 64-bit integer.
    views.push_back(std::get<std::int64_t>(w.sent.events[i].second.at("dialogId")));
  }
  EXPECT_EQ(views, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(w.sent.events[4].first, "sceneSkip");
  EXPECT_EQ(std::get<std::int64_t>(w.sent.events[4].second.at("dialogId")), 1);
  EXPECT_EQ(w.sent.events[4].second.at("Cohort"), contracts::AnalyticsValue(std::string("Null")));
  EXPECT_EQ(w.sent.events[4].second.at("WinStreak"), contracts::AnalyticsValue(std::int64_t{3}));
  EXPECT_EQ(std::get<std::int64_t>(w.sent.events[5].second.at("dialogId")), 3) << "a skip past the end";
}

TEST(QuestCutsceneAnalytics, NothingIsSentOutsideAnAnnouncedCutsceneAndEachUnfinishedStartReportsAgain) {
  AnalyticsWorld w;
  const auto talk = Talk();
  w.cutscenes.StartCutscene(talk, false);
  // Both the start and the dialog step would be reported after an announcement; here none has been
  // made yet.
  w.cutscenes.OnCutSceneStepChanged.Raise(talk, 0, ECutsceneStepType::Dialog);
  EXPECT_TRUE(w.sent.events.empty());

  w.quests.OnCutSceneStart.Raise();
  w.quests.OnCutSceneStart.Raise();
  // A single skip with two announcements open gives two reports, which shows that announcements
  // add up and are not a plain on/off flag.
  w.cutscenes.OnSkip.Raise(talk, 0);
  EXPECT_EQ(w.sent.events.size(), 2u) << "two starts without a finish report twice";
  w.quests.OnCutSceneFinish.Raise();
  // One finish closed one of the two starts, so this skip adds one report, 2 + 1 = 3.
  w.cutscenes.OnSkip.Raise(talk, 0);
  EXPECT_EQ(w.sent.events.size(), 3u);
  w.quests.OnCutSceneFinish.Raise();
  // The first of these finishes closes the remaining start and the second has none to match. The
  // skip after them sends nothing, so the total stays at 3.
  w.quests.OnCutSceneFinish.Raise();
  w.cutscenes.OnSkip.Raise(talk, 0);
  EXPECT_EQ(w.sent.events.size(), 3u);
}

}  // namespace
