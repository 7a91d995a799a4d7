// The home scene's Quests and Cohort debug actions in the running game: each goes
// through the interfaces the game's own code uses and is saved as theirs is.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "composition/game.h"
#include "composition/project_context.h"
#include "config/ab_test.h"
#include "config/cohorts/cohorts.h"
#include "config/patches/patch.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "contracts/fetchables/asset_reference_loader.h"
#include "debug/meta/cohort_tab.h"
#include "debug/meta/develop_console_cutscenes.h"
#include "debug/meta/quests_tab.h"
#include "economy/currencies/currency.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "economy/rewards/rewards.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/presentation/quest_change_controller.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

// Each test runs against a game with an in-memory store, brought past the first level into the
// home scene. The cutscene, quest and cohort actions are built here by hand from services resolved
// in the home scope, so a test calls an action directly and then reads the result from the same
// services. SetUp builds in dependency order: the list loader feeds the cutscene starter, which
// the quest actions take in turn.
class HomeDebugTabs : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<Game>(DINER_CONTENT_DIR, testing::FreshDataDir("debug_home_tabs"), fakes::GameWindow(),
                                  engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
    home = testing::HomeFromTheFirstLevel(*game);
    ASSERT_NE(home, nullptr);
    // The loader's source answers at once with a list of two names, so a test knows exactly which
    // cutscenes can be matched.
    listLoader = std::make_unique<ListLoader>(
        ListLoader::Source{[](const std::string&, ListLoader::Done done) {
                             auto list = std::make_shared<debug::DebugCutsceneDatabaseAsset>();
                             list->_cutsceneReferences = {{"HostWelcome", "cutscenes/story/host_welcome"},
                                                          {"TerraceOpening", "cutscenes/quests/terrace_opening"}};
                             done(list);
                           },
                           {}});
    cutscenes = std::make_unique<debug::DevelopConsoleCutsceneStartHandler>(
        home->Resolve<contracts::ICutscenesController>(), home->Resolve<ui::IUiController>(),
        home->Resolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>(), "meta/debug_list",
        *listLoader);
    quests = std::make_unique<debug::QuestDebugActions>(
        *cutscenes, home->Resolve<storage::IPlayerProgressStorage>(), home->Resolve<meta::IQuestChangeController>(),
        home->Resolve<economy::IRewardsController>(), debug::QuestDebugConsoleTabDatabase{},
        home->Resolve<meta::IBuildingsStateStorage>(), home->Resolve<config::IForceBuildingPatch>());
    cohorts = std::make_unique<debug::CohortDebugActions>(
        home->Resolve<config::ICohortController>(), home->Resolve<economy::IRewardedVideoStorage>(),
        home->Resolve<config::IABTestStorage>(), home->Resolve<storage::IPlayerPurchaseHistoryStorage>());
  }
  // TearDown also runs when an assertion in SetUp stopped it early, so cutscenes may still be null
  // here. The actions go first and the game last, because they were built from services that live
  // in the game.
  void TearDown() override {
    if (cutscenes) cutscenes->Dispose();
    quests.reset();
    cohorts.reset();
    cutscenes.reset();
    listLoader.reset();
    game.reset();
  }

  using ListLoader = contracts::AssetReferenceLoadController<debug::DebugCutsceneDatabaseAsset>;

  std::unique_ptr<Game> game;
  // Points into the running game and is not owned; it must not be used once game is reset.
  engine::di::Scope* home = nullptr;
  std::unique_ptr<ListLoader> listLoader;
  std::unique_ptr<debug::DevelopConsoleCutsceneStartHandler> cutscenes;
  std::unique_ptr<debug::QuestDebugActions> quests;
  std::unique_ptr<debug::CohortDebugActions> cohorts;
};

TEST_F(HomeDebugTabs, TheStoryLevelTakesWholeNumbersOnlyAndIgnoresAnythingElse) {
  auto& progress = home->Resolve<storage::IPlayerProgressStorage>();
  struct Case {
    const char* text;
    std::optional<std::int32_t> level;  // none: refused
  };
  // Spaces around a number are accepted, but a trailing letter is not. 9999999999 is a whole
  // number too, yet it exceeds the largest 32-bit value, 2147483647, and is refused.
  const Case cases[] = {
      {"12", 12}, {" 7 ", 7}, {"12a", std::nullopt}, {"", std::nullopt}, {"9999999999", std::nullopt}};
  for (const Case& c : cases) {
    // The rows build on one another: after " 7 " the level is 7, so the refused rows that follow
    // must still find 7.
    const std::int32_t before = progress.Level();
    EXPECT_EQ(quests->SetLevel(c.text), c.level.has_value()) << c.text;
    EXPECT_EQ(progress.Level(), c.level.value_or(before)) << c.text;
  }
  EXPECT_FALSE(quests->ChangeQuest("two"));
}

TEST_F(HomeDebugTabs, TheTestRewardIsOneHundredCoinsThroughTheRewardWindow) {
  auto& rewards = home->Resolve<economy::IRewardsController>();
  std::vector<economy::RewardInfoPtr> shown;
  // Subscribed before the reward is given, so the announcement cannot be missed.
  auto subscription = rewards.OnBeforeRewardShow.Subscribe([&](economy::RewardInfoPtr r) { shown.push_back(r); });
  quests->GiveTestReward();
  // The reward may be announced some frames later. The result of the wait is not checked here,
  // because the size check below catches both a missing reward and a doubled one.
  testing::StepUntil(
      *game, [&] { return !shown.empty(); }, 120);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->Reason(), "Debug");
  EXPECT_EQ(shown[0]->VisualDataTypeId(), economy::EVisualDataTypeId::Debug);
  ASSERT_NE(shown[0]->Items(), nullptr);
  ASSERT_EQ(shown[0]->Items()->size(), 1u);
  EXPECT_EQ((*shown[0]->Items())[0], economy::CurrencyItemData(economy::ECurrencyType::Coin, 100));
}

TEST_F(HomeDebugTabs, TheCohortIsForcedByNameInAnyCaseOrByNumberAndNothingElse) {
  // Read before anything is forced, as this is the text that ClearCohort must bring back at the
  // end.
  const std::string real = cohorts->CurrentCohortText();
  struct Case {
    const char* text;
    const char* shown;  // nullptr: the cohort in force stays
  };
  // Order matters: the number 1 leaves Average in force, so the three refused rows must keep
  // Average, and the check after ClearPurchases relies on it as well.
  const Case cases[] = {{"paying", "Paying"}, {"PAYING", "Paying"}, {"1", "Average"},
                        {"5", nullptr},       {"rich", nullptr},    {"", nullptr}};
  for (const Case& c : cases) {
    const std::string before = cohorts->CurrentCohortText();
    EXPECT_EQ(cohorts->SetCohort(c.text), c.shown ? c.shown : before) << c.text;
  }
  cohorts->ClearPurchases();
  EXPECT_EQ(cohorts->CurrentCohortText(), "Average") << "the forced cohort outlives the cleared history";
  cohorts->ClearCohort();
  EXPECT_EQ(cohorts->CurrentCohortText(), real);
}

TEST_F(HomeDebugTabs, ACutsceneNameThatMatchesNothingStartsNothing) {
  auto& controller = home->Resolve<contracts::ICutscenesController>();
  int started = 0;
  auto subscription = controller.OnStart.Subscribe([&](contracts::CutsceneDataPtr) { ++started; });
  cutscenes->TryStartCutscene("NoSuchCutscene");
  // Gives a wrongly started cutscene 30 steps to show itself before the count is read.
  testing::StepUntil(
      *game, [&] { return started > 0; }, 30);
  EXPECT_EQ(started, 0);
  // Part of a name is enough: "Terrace" finds TerraceOpening. This start also proves that the
  // subscription works, so the zero above was not a deaf listener.
  cutscenes->TryStartCutscene("Terrace");
  EXPECT_TRUE(testing::StepUntil(
      *game, [&] { return started > 0; }, 120));
}

}  // namespace
}  // namespace composition
