// The shop's "ShopWindow" report: sent from the story scenes with the shop's context,
// handed to the event trackers instead in the event scenes and after a chest-event level,
// and the cohort the purchase reports take from the last showing.
#include "shop/shop_analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_switching.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace {

struct ShopReportsSeen : contracts::IAnalyticsMediator {
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    events.emplace_back(message, parameters);
  }
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

// The level values are fixed, while the cohort and the attempt are read from the storages at each
// write, so a change in a storage shows in the next report without touching this object. Both
// storages are borrowed and must outlive it.
struct ShopCommonParameters : contracts::ICommonAnalyticsHelper {
  explicit ShopCommonParameters(storage::ICohortStorage& cohort) : cohort(cohort) {}
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{4}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override { data["LevelName"] = "QZ_4"; }
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override {
    const auto current = cohort.Current();
    // Both branches are wrapped in AnalyticsValue because the conditional operator needs one type
    // for a number and a text. A known cohort is thus written as an integer and a missing one as
    // the text "Null", so a reader has to pick the matching std::get.
    data["Cohort"] = current ? contracts::AnalyticsValue(static_cast<std::int64_t>(*current))
                             : contracts::AnalyticsValue(std::string("Null"));
  }
  // The story level's attempt, as the common helper writes it: "Attempt" comes from it.
  void WriteStoryLevelFailAttempt(contracts::AnalyticsParameters& data) override {
    // Nothing is written when no progress is attached or it has no story record, so the key is
    // absent rather than 0. A record is raised to at least 1: a LevelAttempt of 0 gives 1, and 3
    // stays 3.
    if (const auto story = progress ? progress->GetAttemptData(storage::ECoreType::Story) : nullptr)
      data["Attempt"] = static_cast<std::int64_t>(std::max(story->LevelAttempt, 1));
  }
  storage::ICohortStorage& cohort;
  storage::IPlayerProgressStorage* progress = nullptr;
};

struct ShopSceneStub : app::IContextSwitcherController {
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return scene; }
  app::ESceneType NextScene() const override { return scene; }
  void Activate(app::ESceneType sceneType) override { scene = sceneType; }
  app::ESceneType scene = app::ESceneType::MetaStory;
};

struct ShopReportCase {
  const char* name;
  app::ESceneType scene;
  storage::ECoreType lastLevel;  // None: no attempt record
  bool reported;                 // "ShopWindow" sent
  app::ESceneType handedTo;      // what the trackers hear otherwise
};

class ShopWindowReport : public ::testing::TestWithParam<ShopReportCase> {};

TEST_P(ShopWindowReport, GoesToAnalyticsOrToTheEventTrackers) {
  const auto& c = GetParam();
  ShopReportsSeen analytics;
  storage::CohortStorage cohort;
  ShopCommonParameters common(cohort);
  ShopSceneStub scenes;
  scenes.scene = c.scene;
  storage::PlayerProgressStorage progress;
  // The same record is stored under its level type and as the last one played. The common
  // parameters look up the story entry for "Attempt". The record also lets a case expect what its
  // scene alone would not give: in HomeAfterChestLevel the scene is MetaStory, yet CoreChest is
  // handed over.
  if (c.lastLevel != storage::ECoreType::None) {
    auto attempt = std::make_shared<storage::LevelAttemptData>();
    attempt->LevelType = c.lastLevel;
    progress.SetAttemptData(c.lastLevel, attempt);
    progress.SetLastPlayedAttemptData(attempt);
  }
  common.progress = &progress;
  shop::ShopAnalyticsHelper helper(analytics, common, scenes, progress, {}, &cohort);
  std::vector<app::ESceneType> handed;
  auto sub = helper.OnShopWindowShowed.Subscribe([&](app::ESceneType scene) { handed.push_back(scene); });
  helper.SetPreviousWindow("MainWindow");
  helper.SetShopMode(shop::EShopMode::ShopLarge);
  // The cohort is saved while the storage is still empty. The purchase checks at the end depend on
  // this: they expect "Nonpaying" from this moment even after the storage has changed.
  helper.SaveCohort();
  helper.SendShowShopEvent();

  if (!c.reported) {
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(handed, std::vector<app::ESceneType>{c.handedTo});
    return;
  }
  EXPECT_TRUE(handed.empty());
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].first, "ShopWindow");
  const auto& p = analytics.events[0].second;
  EXPECT_EQ(std::get<std::string>(p.at("PreviousWindow")), "MainWindow");
  EXPECT_EQ(std::get<std::string>(p.at("CurrentWindow")), "ShopLarge");
  EXPECT_EQ(std::get<std::string>(p.at("AvailableOffer")), "");
  EXPECT_EQ(std::get<std::string>(p.at("Cohort")), "Null") << "the report's cohort is the current one";
  EXPECT_EQ(std::get<std::int64_t>(p.at("Level_id")), 4);
  // A story attempt record gives "Attempt", at least 1; without one there is none.
  if (c.lastLevel == storage::ECoreType::Story)
    EXPECT_EQ(std::get<std::int64_t>(p.at("Attempt")), 1);
  else
    EXPECT_EQ(p.count("Attempt"), 0u);
  // The purchase reports take the cohort saved at the showing: a player without one is
  // nonpaying there, though "ShopWindow" says "Null".
  contracts::AnalyticsParameters purchase;
  helper.WritePlayerCohort(purchase);
  EXPECT_EQ(std::get<std::string>(purchase.at("Cohort")), "Nonpaying");
  // Changing the storage alone must not reach the purchase reports; the next SaveCohort below does
  // that. The same map is reused, so each write has to replace the earlier "Cohort" entry for the
  // last check to read "Paying".
  cohort.SetCurrent(storage::ECohort::Paying);
  helper.WritePlayerCohort(purchase);
  EXPECT_EQ(std::get<std::string>(purchase.at("Cohort")), "Nonpaying") << "the cohort of the last showing";
  helper.SaveCohort();
  helper.WritePlayerCohort(purchase);
  EXPECT_EQ(std::get<std::string>(purchase.at("Cohort")), "Paying");
}

// StoryLevel is the one row with a story record, and so the one that expects "Attempt". The first
// field becomes the test's name suffix, which gtest requires to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ShopWindowReport,
    ::testing::Values(ShopReportCase{"Home", app::ESceneType::MetaStory, storage::ECoreType::None, true, {}},
                      ShopReportCase{"StoryLevel", app::ESceneType::CoreStory, storage::ECoreType::Story, true, {}},
                      ShopReportCase{"HomeAfterChestLevel", app::ESceneType::MetaStory, storage::ECoreType::Sandbox,
                                     false, app::ESceneType::CoreChest},
                      ShopReportCase{"TrainHome", app::ESceneType::MetaTrain, storage::ECoreType::None, false,
                                     app::ESceneType::MetaTrain},
                      ShopReportCase{"ChainLevel", app::ESceneType::CoreChain, storage::ECoreType::Chain, false,
                                     app::ESceneType::CoreChain}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopAnalytics, OfferIdsAreKeptUntilAnotherListIsGiven) {
  ShopReportsSeen analytics;
  storage::CohortStorage cohort;
  ShopCommonParameters common(cohort);
  ShopSceneStub scenes;
  storage::PlayerProgressStorage progress;
  shop::ShopAnalyticsHelper helper(analytics, common, scenes, progress);
  const std::vector<std::string> offers{"so_1", "so_2"};
  helper.SaveSpecialOffersId(&offers);
  // A null list means no news rather than no offers: the two ids from the call before must still
  // be written, joined by a comma in their given order.
  helper.SaveSpecialOffersId(nullptr);
  contracts::AnalyticsParameters data;
  helper.TryWriteSpecialOffersId(data);
  EXPECT_EQ(std::get<std::string>(data.at("AvailableOffer")), "so_1,so_2");
}

// The events' progress goes into the shop's own report and into what the event scenes'
// trackers ask for, in the order the events are bound.
TEST(ShopAnalytics, TheRunningEventsProgressIsInTheReportAndInTheAddOnParameters) {
  struct Progress : contracts::IEventProgressAnalyticsHelper {
    Progress(std::string key, std::int64_t value) : key(std::move(key)), value(value) {}
    // Tells the helper which kind of event this is, while WriteEventProgress uses the text itself
    // as the parameter name. A text not listed here counts as WinStreak, so a new kind needs its
    // own line.
    contracts::ELiveEventKeys Keys() const override {
      if (key == "Milestone") return contracts::ELiveEventKeys::Milestone;
      if (key == "DuckChainName") return contracts::ELiveEventKeys::DuckChainName;
      if (key == "TimerBoost") return contracts::ELiveEventKeys::CompetitionTime;
      return contracts::ELiveEventKeys::WinStreak;
    }
    void WriteEventProgress(contracts::AnalyticsParameters& data) override { data[key] = value; }
    std::string key;
    std::int64_t value;
  };
  // streak and later share one parameter name with different values, 3 and 4, so the result shows
  // which write came last. boostTime writes "TimerBoost" but answers CompetitionTime, the kind
  // both outputs must leave out.
  Progress streak("WinStreak", 3), milestone("Milestone", 260), later("WinStreak", 4), chain("DuckChainName", 1),
      boostTime("TimerBoost", 60);
  ShopReportsSeen analytics;
  storage::CohortStorage cohort;
  ShopCommonParameters common(cohort);
  ShopSceneStub scenes;
  storage::PlayerProgressStorage progress;
  // The list's order is the binding order that decides who wins: with later before streak,
  // "WinStreak" would end as 3. The helper gets plain pointers, so the progress objects are
  // declared ahead of it and outlive it.
  shop::ShopAnalyticsHelper helper(analytics, common, scenes, progress,
                                   {&streak, &milestone, &later, &chain, &boostTime});
  helper.SendShowShopEvent();
  contracts::AnalyticsParameters addOn;
  helper.WriteShowWindowAddonParams(addOn);
  ASSERT_EQ(analytics.events.size(), 1u);
  for (const auto* p : {&analytics.events[0].second, &addOn}) {
    EXPECT_EQ(std::get<std::int64_t>(p->at("Milestone")), 260);
    EXPECT_EQ(std::get<std::int64_t>(p->at("WinStreak")), 4) << "a later event writes over an earlier one";
    EXPECT_FALSE(p->count("TimerBoost")) << "the competition's time is the level starts' alone";
  }
  EXPECT_TRUE(analytics.events[0].second.count("DuckChainName"));
  EXPECT_FALSE(addOn.count("DuckChainName")) << "the chains' names are the report's, not the add-on's";
}

}  // namespace
