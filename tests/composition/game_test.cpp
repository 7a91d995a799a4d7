/*
 * Builds a whole game on a headless window, steps it in frames of a sixtieth of a second and
 * checks what its scopes, store, windows and log show afterwards. MakeGame supplies the game, the
 * stepping helpers bring it to a scene, and the tests then resolve services from the project's
 * scope or the current scene's. Project services stay the same objects across scene switches,
 * while scene services have to be resolved again after one. Tests about files work in temporary
 * folders named by process id, and close one game or store before opening the next on the same
 * folder.
 */
#include "composition/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/curtains.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/scene_switching.h"
#include "board/boosters/take_preboost_virtual_storage.h"
#include "composition/project_context.h"
#include "composition/scene_content.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "config/conditions/conditions_storage.h"
#include "config/content_limit.h"
#include "config/patches/game_data_monitor.h"
#include "config/patches/patch.h"
#include "debug/diagnostics/frame_counter.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "economy/lives/health.h"
#include "economy/rewards/rewards.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/folder_lock.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "fakes/log_capture.h"
#include "fakes/ordinary_user.h"
#include "game_steps.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_storages.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_scenes.h"
#include "services/notifications/notifications.h"
#include "storage/cloud_sync.h"
#include "storage/cohort_storage.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "storage/save_layer.h"
#include "storage/storage_defaults.h"
#include "storage/storage_installer.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace {
using composition::Game;

// What the game writes besides the store goes to one temporary folder per process.
const std::string& TestDataDir() {
  // The lambda runs on the first call only, so the games built by MakeGame share this folder. It
  // is not emptied between tests: a test that reads a file from it also finds what earlier games
  // of the process wrote there.
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("diner_game_data_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

// Without `prefs` the game gets a new in-memory store, which makes it a new player's. A test about
// saved files passes a store opened on its own folder; the data folder handed to the game is the
// shared one even then. The window, the store and the fake web requests are moved into the game,
// so a test reaches them through the game afterwards.
std::unique_ptr<Game> MakeGame(std::unique_ptr<engine::IKeyValueStore> prefs = nullptr,
                               const std::string& content = DINER_CONTENT_DIR) {
  if (!prefs) prefs = engine::SqliteKeyValueStore::InMemory();
  return std::make_unique<Game>(content, TestDataDir(), fakes::GameWindow(), std::move(prefs),
                                std::make_unique<fakes::FakeWebRequests>());
}

// A home scene that holds still for the tests that look at it: without its intro
// nothing of the launch queue opens, and a new player is not sent straight on into the
// first story level.
const std::string& QuietHomeContent() {
  // Both statics are made on the first call and last until the process ends, so the tests that ask
  // for the quiet home share one prepared content folder and the returned reference stays good.
  static const composition::testing::SceneContent content("quiet-home", {},
                                                          {"CommonIntroInstaller", "MetaIntroInstaller"}, "home.json");
  static const std::string dir = content.Dir();
  return dir;
}

// The first scene's scope may start a moment after the scene appears.
bool StepUntilSceneRuns(Game& game, int maxFrames = 60) {
  // Needs a current scene, since the loop condition already dereferences it. A scene that runs
  // already costs no frame. The limit of 60 frames is one second, enough for a scope that starts
  // between frame 36 and frame 48 as the start screen's does. Play is not tapped here, unlike in
  // the shared StepUntil.
  for (int i = 0; i < maxFrames && !game.CurrentScene()->IsRunning(); ++i) game.App().Step(1, 1.0f / 60.0f);
  return game.CurrentScene()->IsRunning();
}

// Gives up after 600 frames, ten seconds of game time. Play is tapped on the way when it is
// offered, so a start screen does not hold the test up. True means the scene is the current one;
// its curtains may still be closed, so tests that touch the screen step further.
bool StepGameUntilScene(Game& game, app::ESceneType type, int maxFrames = 600) {
  return composition::testing::StepUntilScene(game, type, maxFrames);
}

TEST(Game, StartsOnThePreloaderAndSwitchesHomeBehindTheCurtains) {
  auto game = MakeGame();
  EXPECT_EQ(game->CurrentSceneType(), app::ESceneType::Preloader);
  ASSERT_NE(game->CurrentScene(), nullptr);
  ASSERT_TRUE(StepUntilSceneRuns(*game));
  // Looked at before the switch, because CurrentScene answers with another scene once the game is
  // home. Either of the two names is enough.
  const auto& scene = game->CurrentScene()->Owner();
  EXPECT_TRUE(scene.FindDeep("PreloaderScreen") || scene.FindDeep("TitleCard"));
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  auto& switcher = game->Project().Scope().Resolve<app::IContextSwitcherController>();
  EXPECT_EQ(switcher.PreviousScene(), app::ESceneType::Preloader);
  EXPECT_EQ(game->CurrentScene()->Owner().Name(), "MetaStory");
  EXPECT_EQ(game->CurrentScene()->Owner().Parent()->Name(), "Context Holder");
}

TEST(Game, ThePreloaderRunsItsStartUpStepsBeforeGoingHome) {
  auto game = MakeGame();
  // Both services come from the project's scope, so the references outlast the preloader and can
  // be watched while the game leaves it.
  auto& limits = game->Project().Scope().Resolve<config::IContentLimitDataProvider>();
  auto& switcher = game->Project().Scope().Resolve<app::IContextSwitcherController>();
  // The start-up is over once the switch home begins (the home scene itself may then
  // record the level it offers).
  composition::testing::StepUntil(
      *game, [&] { return switcher.NextScene() == app::ESceneType::MetaStory; }, 600);
  ASSERT_EQ(switcher.NextScene(), app::ESceneType::MetaStory);
  // Configuration was read (the built-in content limit) and the save patches ran for
  // a new player: the running version is stored.
  EXPECT_GT(limits.LastLevelNumber(), 0);
  // The record is compared as whole text, so a new game version or a further field in the record
  // has to be followed here.
  EXPECT_EQ(game->Prefs().GetString("PatchStorageData"), "{\"Version\":\"2.0.45\"}");
  // A fresh player's progress comes from the defaults and is not written until it changes.
  EXPECT_EQ(game->Project().Scope().Resolve<storage::IPlayerProgressStorage>().Level(), 1);
  EXPECT_FALSE(game->Prefs().HasKey("PlayerProgressData"));
  // The wait above ended when the switch was merely announced; this lets it finish and shows that
  // the game arrives.
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
}

// The home scene knows the meta rule kinds: a balance rule and a cohort rule read the
// running game's own storages.
TEST(Game, TheHomeSceneEvaluatesCurrencyAndCohortRules) {
  auto game = MakeGame();
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  auto& scope = *game->CurrentScene()->Scope();
  auto& currencies = scope.Resolve<economy::ICurrencyStorage>();
  // AddCurrency takes a change and not a new balance, so the difference to 7 is added: with 3
  // stars in hand that is 4. The rules below count on exactly 7.
  currencies.AddCurrency(economy::ECurrencyType::Star, 7 - currencies.GetCurrency(economy::ECurrencyType::Star));
  scope.Resolve<config::ICohortController>().SetDebugCohort(storage::ECohort::Paying);
  auto& checker = scope.Resolve<config::IConditionsChecker>();
  using config::EConditionType;
  using C = config::ECompareType;
  // With 7 stars, "equal to 7" and "more than 6" hold while "more than 7" does not, which pins the
  // comparison as strict. The debug cohort Paying answers to the number 2, so the rule asking for
  // 0 must fail.
  const struct {
    config::ConditionData rule;
    bool expected;
  } cases[] = {
      {{EConditionType::Currency, C::Equal, 7, "Star"}, true},
      {{EConditionType::Currency, C::MoreThan, 6, "Star"}, true},
      {{EConditionType::Currency, C::MoreThan, 7, "Star"}, false},
      {{EConditionType::Cohort, C::Equal, 2, ""}, true},
      {{EConditionType::Cohort, C::Equal, 0, ""}, false},
  };
  // The checker takes a list, so each rule is tried as a list of one. The row's kind, comparer and
  // value are printed on failure, since the loop would otherwise not tell which row it was.
  for (const auto& c : cases)
    EXPECT_EQ(checker.CheckConditions(config::ConditionDataList{c.rule}), c.expected)
        << static_cast<int>(c.rule.Condition) << " " << static_cast<int>(c.rule.Comparer) << " " << c.rule.Value0;
}

// Every scene checks the payer cohort, so a purchase made in a level raises it there.
TEST(Game, APurchaseInALevelSceneRaisesThePayerCohort) {
  auto game = MakeGame();
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  auto& project = game->Project().Scope();
  auto& cohort = project.Resolve<storage::ICohortStorage>();
  EXPECT_EQ(cohort.Current(), storage::ECohort::Nonpaying) << "a new player's first check";
  auto& curtains = project.Resolve<app::ICurtainsController>();
  // The home scene becomes current while the curtains are still playing. They are waited out
  // before the next switch is asked for, as HomeFromTheFirstLevel does too.
  ASSERT_TRUE(composition::testing::StepUntil(*game, [&] { return !curtains.IsPlaying(); }));
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::CoreStory);
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::CoreStory));
  // Tells a level scene without the cohort check apart from a check that is there but does not
  // react to the purchase.
  EXPECT_NE(game->CurrentScene()->Scope()->TryResolve<config::ICohortController>(), nullptr);
  project.Resolve<storage::IPlayerPurchaseHistoryStorage>().RecordPurchase(
      project.Resolve<app::IDateTimeProvider>().GetCurrentTime(), "coins_pack_1", 0.99f, storage::EOfferType::Normal);
  // No frame is stepped after the purchase, so the cohort has to change within the RecordPurchase
  // call itself. One purchase of 0.99 is enough to leave Nonpaying.
  EXPECT_EQ(cohort.Current(), storage::ECohort::Average);
}

// The end of a journal day fills the lives.
TEST(Game, TheHomeSceneRefillsLivesWhenAJournalDayFinishes) {
  auto game = MakeGame();
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  auto& scope = *game->CurrentScene()->Scope();
  auto& health = scope.Resolve<economy::IHealthController>();
  // Held by reference, so the raise below goes out on the controller's own signal and reaches
  // whoever subscribed when the home scene was set up.
  auto& dayFinish = scope.Resolve<meta::IQuestController>().OnDayFinish;
  ASSERT_TRUE(health.ConsumeLife());
  ASSERT_TRUE(health.ConsumeLife());
  // Shows that the lives started full and that two are really gone: with a maximum of 5 there
  // would be 3 left. Without this the last check could pass although nothing was refilled.
  ASSERT_EQ(health.CurrentLifes(), health.MaxLifes() - 2);
  // The day's end is raised directly instead of playing through a day's quests. The refill is
  // expected before another frame runs.
  dayFinish.Raise();
  EXPECT_EQ(health.CurrentLifes(), health.MaxLifes());
}

// Between quests the diner lives: within the first seconds idle characters are sent to
// their trigger zones and play the zones' scenes on the scene's executor, which end on
// their own and free the characters for the next zone.
TEST(Game, TheHomeScenesIdleCharactersPlayTheirTriggerScenes) {
  auto game = MakeGame(nullptr, QuietHomeContent());
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  auto& scope = *game->CurrentScene()->Scope();
  std::vector<std::string> zones;
  auto started = scope.Resolve<meta::ITriggerSceneController>().OnStartPlayTrigger.Subscribe(
      [&](const std::string& zone, contracts::ICharacter&) { zones.push_back(zone); });
  const auto& playing = scope.Resolve<meta::ITriggerSceneStorage>();
  std::vector<contracts::CutsceneDataPtr> seen;
  // Tells whether a scene is still in the storage's list at this moment. The list is read anew at
  // each call, as scenes join and leave it while the game steps.
  auto isPlaying = [&](const contracts::CutsceneDataPtr& scene) {
    for (const auto& entry : playing.PlayingScenes())
      if (entry.first == scene) return true;
    return false;
  };
  bool oneEnded = false;
  // At most 3600 frames, one minute of game time, and it stops as soon as one scene has ended.
  // Each round first adds the scenes playing now to `seen`, each once, and then looks for one in
  // `seen` that no longer plays. A scene added in this round is still playing, so it counts as
  // ended in a later round at the earliest.
  for (int frame = 0; frame < 60 * 60 && !oneEnded; ++frame) {
    game->App().Step(1, 1.0f / 60.0f);
    for (const auto& entry : playing.PlayingScenes())
      if (std::find(seen.begin(), seen.end(), entry.first) == seen.end()) seen.push_back(entry.first);
    oneEnded = std::any_of(seen.begin(), seen.end(), [&](const auto& scene) { return !isPlaying(scene); });
  }
  EXPECT_FALSE(zones.empty());
  // Has to stop the test when no scene was seen, because the next line takes the first element.
  ASSERT_FALSE(seen.empty());
  EXPECT_FALSE(seen.front()->Steps().empty());
  EXPECT_TRUE(oneEnded);
}

// The home scene's patch list feeds the patch window, which opens with its template.
TEST(Game, TheHomeScenesPatchWindowOpensWithItsView) {
  auto game = MakeGame(nullptr, QuietHomeContent());
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  game->App().Step(120, 1.0f / 60.0f);
  auto& scope = *game->CurrentScene()->Scope();
  // ResolveOwn asks for what the home scene's own scope binds, in order. The count is asserted
  // before the two are read by index, and the version checks below fix which comes first.
  const auto shows = scope.ResolveOwn<config::IPatchWindowShow>();
  ASSERT_EQ(shows.size(), 2u) << "the journal's refund joins with the journal";
  // The window's interface does not give the version, so the object is cast across to IPatch. An
  // entry that is no patch throws here and fails the test.
  EXPECT_EQ(dynamic_cast<config::IPatch&>(*shows[0]).Version(), "2.0.9");
  EXPECT_EQ(dynamic_cast<config::IPatch&>(*shows[1]).Version(), "2.0.26");
  auto& ui = scope.Resolve<ui::IUiController>();
  ui.OpenSingle(ui::EWindowType::PatchWindow);
  // One second for the window to open; the checks after it want the window current and its
  // template shown in the scene.
  game->App().Step(60, 1.0f / 60.0f);
  EXPECT_EQ(ui.Current(), ui::EWindowType::PatchWindow);
  auto* view = game->CurrentScene()->Owner().FindDeep("PatchWindow");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->ActiveInHierarchy());
  EXPECT_EQ(view->FindDeep("StarCount")->GetComponent<engine::UiText>()->Text(), "X 0");
}

// The saved-data view shows the economy's records under their own typed fields.
TEST(Game, TheSavedDataViewTypesTheEconomysRecords) {
  auto game = MakeGame();
  const auto entries = game->Project().Scope().Resolve<config::GameDataMonitor>().Entries();
  for (const char* key :
       {"CurrencyData", "HealthStateStorageData", "DailyRewardStorageData", "TriggeredRewardStateStorageData",
        "RewardMemoryStorageData", "InfinitePreBoostStorageData"}) {
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Key == key; });
    // Must be an assertion that stops the test, as the next line dereferences the iterator.
    ASSERT_NE(entry, entries.end()) << key;
    EXPECT_EQ(entry->FieldName, key);
  }
}

// A new player starts from the eight shipped default records; the day state names the
// first day, so the journal has quests to build.
TEST(Game, ANewPlayerStartsFromEveryShippedDefaultRecord) {
  std::vector<std::string> problems;
  // Subscribed before the game is made, so that messages logged while it is being built are caught
  // too. Kept are warnings and errors that mention "default"; plain information is let through.
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& text) {
    if (level != engine::LogLevel::Info && text.find("default") != std::string::npos) problems.push_back(text);
  });
  auto game = MakeGame();
  auto& project = game->Project().Scope();
  auto& defaults = project.Resolve<storage::IStorageDefaultValueDatabase>();
  EXPECT_TRUE(defaults.Get<storage::GameSettingsData>());
  EXPECT_TRUE(defaults.Get<storage::PlayerInfoData>());
  EXPECT_TRUE(defaults.Get<storage::PlayerProgressData>());
  EXPECT_TRUE(defaults.Get<storage::PlayerPurchaseHistoryData>());
  EXPECT_TRUE(defaults.Get<economy::CurrencyData>());
  // The quest record has to equal a freshly built one, where the records above need only be there.
  EXPECT_EQ(defaults.Get<meta::QuestStorageData>(), meta::QuestStorageData{});
  // The diner's slots and clutter as a new player finds them.
  const auto buildings = defaults.Get<meta::BuildingsStateStorageData>();
  ASSERT_TRUE(buildings);
  EXPECT_FALSE(buildings->Buildings.empty());
  EXPECT_FALSE(buildings->Garbage.empty());
  EXPECT_EQ(project.Resolve<meta::IDayStateStorage>().DayNumber(), 1);
  EXPECT_EQ(project.Resolve<meta::IDayStateStorage>().DayProgress(), 0);
  // The message after << is evaluated only when the check fails, and then the list has a first
  // element. A run without problems never calls front() on the empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(Game, EverySceneHasItsWindowStackStartingOnTheMainWindow) {
  // Held still: a new player's opening cutscene opens its own window on top.
  auto game = MakeGame(nullptr, QuietHomeContent());
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  auto& ui = game->CurrentScene()->Scope()->Resolve<ui::IUiController>();
  EXPECT_EQ(ui.Current(), ui::EWindowType::MainWindow);
  EXPECT_FALSE(ui.IsWindowSwitching());
}

TEST(Game, EachSceneHasItsOwnRoutineRunnerAndTheProjectKeepsOne) {
  auto game = MakeGame();
  auto& project = game->Project().Scope();
  // The project binds its runner under its own interface only. A service that asks for the plain
  // IFiberManager therefore gets its scene's runner and cannot pick up the project's by accident.
  EXPECT_FALSE(project.HasBinding<app::IFiberManager>()) << "project routines are reachable only as the project runner";
  auto& projectRunner = project.Resolve<app::IFiberProjectManager>();
  ASSERT_TRUE(StepUntilSceneRuns(*game));
  auto* preloaderScope = game->CurrentScene()->Scope();
  auto* preloaderRunner = &preloaderScope->Resolve<app::IFiberManager>();
  // The cast brings both pointers to one type, so that the comparison is between two runners seen
  // through the same interface.
  EXPECT_NE(static_cast<app::IFiberManager*>(&projectRunner), preloaderRunner);

  int projectTicks = 0;
  // The counter is passed as an argument and not captured: the lambda is a temporary that is gone
  // after this statement, while the routine goes on and keeps its arguments in its own frame. It
  // adds one and then waits for the next frame, without end.
  projectRunner.StartFiber([](int& n) -> engine::Routine {
    for (;;) {
      ++n;
      co_await engine::NextFrame{};
    }
  }(projectTicks));
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  auto* homeRunner = &game->CurrentScene()->Scope()->Resolve<app::IFiberManager>();
  // Compares addresses only. The preloader's runner belongs to a scene that has been left, so it
  // must not be used here.
  EXPECT_NE(homeRunner, preloaderRunner);
  // Counted after the switch, so the three frames below have to add exactly 3. A runner that had
  // stopped at the switch would add nothing.
  const int before = projectTicks;
  game->App().Step(3);
  EXPECT_EQ(projectTicks, before + 3) << "the project runner survived the switch";
}

TEST(Game, StoragesLiveOnceInTheProjectAndKeepTheirStateAcrossSwitches) {
  auto game = MakeGame();
  auto& project = game->Project().Scope();
  EXPECT_EQ(project.ResolveOwn<app::IDateTimeProviderStorage>().size(), 1u);
  std::vector<std::string> handedToCloudSync;
  // Subscribed after the game is built, so whatever was saved during its construction is not in
  // the list. No frame runs between the change and the check, so both reports come within
  // SetTimeOffset.
  auto sub = project.Resolve<storage::IDecoratorSaveHandler>().OnDataSaved.Subscribe(
      [&](const std::string& key, storage::IDataStorage&) { handedToCloudSync.push_back(key); });
  project.Resolve<app::IDateTimeProvider>().SetTimeOffset(3600);
  // The change is reported, then the sync record it stamps, which joins its write.
  EXPECT_EQ(handedToCloudSync, (std::vector<std::string>{"DateTimeProviderStorageData", "DataSyncStorageData"}));
  EXPECT_EQ(game->Prefs().GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":3600}") << "saved at once";
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  // The home scene's scope answers with the project's storage, which still holds the 3600 set on
  // the preloader. The next check shows why: the scene binds no data storage of its own that could
  // hide it.
  EXPECT_EQ(game->CurrentScene()->Scope()->Resolve<app::IDateTimeProviderStorage>().TimeOffset(), 3600);
  EXPECT_TRUE(game->CurrentScene()->Scope()->ResolveOwn<storage::IDataStorage>().empty());
}

TEST(Game, EveryStorageOfTheFeaturesHasItsPlaceInTheStorageList) {
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  auto game = MakeGame();
  std::vector<std::string> keys;
  for (auto* storage : game->Project().Scope().ResolveAll<storage::IDataStorage>()) keys.push_back(storage->Key());
  std::vector<std::string> places;
  // Keeps from the save layer's list the places that have a bound storage, in the list's order.
  // With a list A, B, C and storages bound as C, A this gives A, C, and the comparison with C, A
  // fails. A storage missing from the list makes `places` shorter than `keys`, which fails as
  // well.
  for (const auto& place : storage::StorageListOrder())
    if (std::find(keys.begin(), keys.end(), place) != keys.end()) places.push_back(place);
  EXPECT_EQ(keys, places) << "the save layer's list keeps its order, whichever feature binds a storage";
  // The data services' own storages load first, in their order, then those the features bind beside them.
  const std::vector<std::string> expected = {
      "QuestStorageData", "DayStateData", "GameSettingsData", "PlayerInfoData", "PlayerProgressData",
      "PlayerPurchaseHistoryData", "SpeciaOffersStateData", "CohortStorageData", "GameInfoData",
      "BuildingsStateStorageData", "ProbsStateStorageData", "FeedbackStateData", "DailyRewardStorageData",
      "CoreHardTutorialStateStorage", "SoftHardTutorialStateStorage", "CharacterJobData", "MoneyBoxStorageData",
      "NotificationsStorageData", "MetaHardTutorialStateStorageData", "TriggeredRewardStateStorageData",
      "ConditionsStorage", "RewardMemoryStorageData", "BotsStorageData", "PetsStorage", "DecorsStorage",
      "RewardedVideoStorageData", "MetaShowOfferStorageData", "PatchStorageData", "ABTestStorageData",
      "DataSyncStorageData", "AvatarStorageData", "InfinitePreBoostStorageData", "EventCompetitionStorageData",
      "EventStoryProgressStorageData", "EventChainStorageData", "SandboxEventStorageData", "DuckEventStateStorageData",
      "HealthStateStorageData", "SaveRewardData", "RemoteConfigFetchStorageData", "DebugConsoleStorageData",
      "BattlePassStorageData", "EventDoubleCoinsStorageData", "ExtraMovesTokenStorageData", "ExtendOffersStateData",
      "EventRoomStorageData", "EventTrainStorageData", "CombineOffersStorage", "SandboxStoreData",
      // Those the features' own installers bind: GlobalDateTimeInstaller, CurrencyInstaller,
      // RemoteLevelInstaller.
      "DateTimeProviderStorageData", "CurrencyData", "RemoteLevelsStorage", "RemoteABXLevelsStorage",
      "ArchiveKeysStorage"};
  // The comparison above would still pass if a storage vanished from the bindings, since its place
  // is then skipped. This fixed list catches that, so adding, removing or moving a storage means
  // editing it.
  EXPECT_EQ(keys, expected);
  for (const auto& error : errors) EXPECT_EQ(error.find("StorageList"), std::string::npos) << error;
}

// In the running game the saved-data asset has no set of its own; it names the project's
// defaults and planned notifications.
TEST(Game, TheSavedDataAssetNamesTheProjectsDefaultsAndPlannedNotifications) {
  auto game = MakeGame();
  auto& project = game->Project().Scope();
  auto& asset = project.Resolve<config::GameDataShowerAsset>();
  EXPECT_EQ(asset.Infrastructure, nullptr);
  // Addresses are compared, so the asset has to name the project's own objects; an equal copy
  // would not do.
  EXPECT_EQ(asset.DefautlValueAssets, &project.Resolve<storage::StorageDefaultValueAssets>());
  EXPECT_EQ(asset.PlanedNotifications, &project.Resolve<services::PlanedNotificationDatabaseAsset>());
}

TEST(Game, TheProjectsInMemoryRecordsComeFromTheVirtualStoragesInstaller) {
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  auto game = MakeGame();
  auto& project = game->Project().Scope();
  // TryResolve answers null for a missing binding, so each record that is absent is reported by
  // its own check and the rest are still looked at.
  EXPECT_NE(project.TryResolve<board::ITakePreboostVirtualStorage>(), nullptr);
  EXPECT_NE(project.TryResolve<debug::IFrameCounterStorage>(), nullptr);
  EXPECT_NE(project.TryResolve<debug::IFrameCounterMemoryStorage>(), nullptr);
  EXPECT_NE(project.TryResolve<config::IConditionsVirtualStorage>(), nullptr);
  EXPECT_NE(project.TryResolve<events::IBattlePassVirtualStorage>(), nullptr);
  EXPECT_NE(project.TryResolve<storage::RunCoreData>(), nullptr);
  for (const auto& error : errors) EXPECT_EQ(error.find("StorageList"), std::string::npos) << error;
}

TEST(Game, ASavedOffsetIsAppliedAfterARestart) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_game_test_" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, so that the first game really
  // starts without a saved offset.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    auto game = MakeGame(composition::OpenPrefs(dir.string()));
    game->Project().Scope().Resolve<app::IDateTimeProvider>().SetTimeOffset(-120);
  }
  {
    // The first game and its store were destroyed at the end of the block above, so the offset can
    // only come from the file. No frame is stepped: it has to be loaded by the time the game is
    // built.
    auto game = MakeGame(composition::OpenPrefs(dir.string()));
    EXPECT_EQ(game->Project().Scope().Resolve<app::IDateTimeProviderStorage>().TimeOffset(), -120);
  }
  std::filesystem::remove_all(dir);
}

TEST(Game, BadContentIsAClearErrorNamingTheFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_bad_content_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The whole content is copied, because the test breaks files in it and the other tests read the
  // original folder.
  std::filesystem::copy(DINER_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
  // Building the game must throw, and the message must contain the fragment. When nothing is
  // thrown the failure is recorded and the next case still runs. The three cases run one after
  // another on the same copy.
  auto expectError = [&](const std::string& fragment) {
    try {
      MakeGame(nullptr, dir.string());
      ADD_FAILURE() << "no error for " << fragment;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  };
  {
    // The stream is a temporary, closed at the end of the statement, so the cut-off text is on the
    // disk before the game reads it.
    std::ofstream(dir / "settings/global_settings.json") << "{ \"_isDebug\": tru";
    expectError("global_settings.json");
  }
  // The good settings are put back first. Otherwise the next game would stop at the settings again
  // and its error would not name the scene.
  std::filesystem::copy_file(std::filesystem::path(DINER_CONTENT_DIR) / "settings/global_settings.json",
                             dir / "settings/global_settings.json", std::filesystem::copy_options::overwrite_existing);
  {
    std::ofstream(dir / "templates/scenes/preloader.json") << "{\"name\": \"Preloader\", \"components\": [";
    expectError("scenes/preloader");
  }
  {
    // This time the JSON is well formed and the fault lies in a name, so the error is expected to
    // tell the unknown installer.
    std::ofstream(dir / "templates/scenes/preloader.json")
        << R"({"name": "Preloader", "components": [{"type": "SceneContext", "installers": "NoSuchInstaller"}]})";
    expectError("NoSuchInstaller");
  }
  std::filesystem::remove_all(dir);
}

// The preloader as the start screen composes it: its scope starts a moment after the
// launch, Play waits for the last start-up step and for the player's tap, and the
// version gate can hold the start for good.
class StartScreenGame : public ::testing::Test {
 protected:
  // `dir` already has its value here, since members are initialised before the constructor's body,
  // wherever they are declared. The game itself is left for each test to make, so that a test can
  // change the copied content first.
  StartScreenGame() {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(DINER_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
    // Written over the copied preloader template. The activator component stands before the scene
    // context, and the neighbouring string literals join into one JSON text.
    std::ofstream(dir / "templates/scenes/preloader.json")
        << R"({"name": "Preloader", "components": [{"type": "PreloaderContextActivator"}, {"type": "SceneContext",)"
           R"( "sceneType": 6, "installers": "SharedInstaller, CommonCanvasMatchInstaller, CommonUIBlueprintInstaller,)"
           R"( CommonWindowBlueprintInstaller, CommonConditionInstaller, CommonCohortInstaller, PreloaderInstaller,)"
           R"( PreloaderLaunchingInstaller, PreloaderDataLoadingInstaller, PreloaderApplicationVersionInstaller"}]})";
    std::ofstream(dir / "settings/preloader.json") << R"({"steps": [0, 8, 2, 3, 4, 6, 7]})";
  }
  ~StartScreenGame() override { std::filesystem::remove_all(dir); }
  // Plain frames, without the tap on Play that the shared StepUntil makes, so a test can see the
  // start screen wait.
  void Step(int frames) { game->App().Step(frames, 1.0f / 60.0f); }
  // Null when there is no scene or no such object. Shown treats both as not shown, but a caller
  // that goes on to use the object has to know that it is there.
  engine::GameObject* Find(const char* name) const {
    auto* scene = game->CurrentScene();
    return scene ? scene->Owner().FindDeep(name) : nullptr;
  }
  bool Shown(const char* name) const {
    auto* o = Find(name);
    return o && o->ActiveInHierarchy();
  }

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("diner_start_screen_" + std::to_string(::getpid()));
  std::unique_ptr<Game> game;
};

TEST_F(StartScreenGame, ThePreloaderStartsAMomentAfterLaunchAndGoesHomeOnlyOnPlay) {
  game = MakeGame(nullptr, dir.string());
  ASSERT_NE(game->CurrentScene(), nullptr);
  Step(36);  // 0.6 s
  EXPECT_FALSE(game->CurrentScene()->IsRunning());
  // Frame 48, or 0.8 seconds. Together with the check at 0.6 seconds this allows the scope to
  // start anywhere between the two.
  Step(12);
  ASSERT_TRUE(game->CurrentScene()->IsRunning());
  EXPECT_TRUE(Shown("ProgressBar"));
  EXPECT_FALSE(Shown("ButtonStart"));

  // Five more seconds, enough for the start-up steps to end and Play to appear. The scene must
  // still be the preloader then, because nobody has tapped.
  Step(300);
  EXPECT_EQ(game->CurrentSceneType(), app::ESceneType::Preloader) << "Play waits for the player";
  ASSERT_TRUE(Shown("ButtonStart"));
  Find("ButtonStart")->GetComponent<engine::Button>()->OnClick.Raise();
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
}

TEST_F(StartScreenGame, AnApplicationOlderThanTheHardVersionNeverGetsPlay) {
  // Replaced before the game is made, so the start-up already reads it. The game's own version
  // lies below both numbers, and it is the hard group of the window that must come up.
  std::ofstream(dir / "config/defaults/UpdateVersion.json") << R"({"SoftVersion": "9.0", "HardVersion": "9.0"})";
  game = MakeGame(nullptr, dir.string());
  // More than the 348 frames after which the test above finds Play on screen, so its absence here
  // means that the start is held and not just late.
  Step(400);
  EXPECT_TRUE(Shown("UpdateVersionWindow"));
  EXPECT_TRUE(Shown("HardGroup"));
  EXPECT_FALSE(Shown("ProgressBar")) << "the window takes the bar's place";
  EXPECT_FALSE(Shown("ButtonStart"));
  EXPECT_EQ(game->CurrentSceneType(), app::ESceneType::Preloader);

  std::vector<std::string> lines;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& line) {
    if (line.find("ApplicationLinks") != std::string::npos) lines.push_back(line);
  });
  Find("OkHardButton")->GetComponent<engine::Button>()->OnClick.Raise();
  Step(2);
  // The store's details page of the game's package; a run without a window has no browser.
  EXPECT_EQ(lines, std::vector<std::string>{"ApplicationLinks: no browser to open "
                                            "https://play.google.com/store/apps/details?id=com.dinergames.diner"})
      << "the frame after the tap";
  EXPECT_TRUE(Shown("UpdateVersionWindow"));
  // The window's reports; the folder's log holds the other tests' runs of this program too.
  auto logged = composition::testing::LoggedEventsInOrder(*game);
  std::erase_if(logged, [](const auto& e) { return e["event"] != "UIUpdate"; });
  composition::testing::ExpectTheFlowWroteItsEvents(composition::testing::ExpectEventsCarryTheirLists(logged, {}),
                                                    composition::testing::AnalyticsLists());
}

}  // namespace

#include <sqlite3.h>

namespace {

// Reads the bytes as they are, spaces and line ends included. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Game, AStoreFileThatIsNotADatabaseIsLeftAloneAndTheGameStartsOnDefaults) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_not_db_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string garbage = "this is a player's file, not a database\n";
  std::ofstream(dir / "prefs.db", std::ios::binary) << garbage;
  {
    auto game = MakeGame(composition::OpenPrefs(dir.string()));
    EXPECT_EQ(game->CurrentSceneType(), app::ESceneType::Preloader);
    // A change is made on purpose: a store that still wrote to the file would alter it here.
    game->Project().Scope().Resolve<app::IDateTimeProvider>().SetTimeOffset(5);  // kept in memory only
    game->App().Step(10);
  }
  // Read after the game and its store are gone, so a write made while closing would show too.
  EXPECT_EQ(ReadAll(dir / "prefs.db"), garbage);
  std::filesystem::remove_all(dir);
}

TEST(Game, ALockedStoreIsReportedAndTheGameStillStarts) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_locked_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  {
    // Creates the database with a known value and closes it again at the end of the block, before
    // the second connection takes its lock.
    auto first = composition::OpenPrefs(dir.string());
    first->SetString("DateTimeProviderStorageData", "{\"TimeOffset\":42}");
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // The open exclusive transaction on another connection keeps the game from using the file. The
  // game must then show the default offset 0 and not the stored 42.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    auto game = MakeGame(composition::OpenPrefs(dir.string()));
    EXPECT_EQ(game->Project().Scope().Resolve<app::IDateTimeProviderStorage>().TimeOffset(), 0) << "defaults";
  }
  // Ends the lock without changing anything, so the store opened next reads what the file held
  // before the game ran.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  auto again = composition::OpenPrefs(dir.string());
  EXPECT_EQ(again->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":42}") << "nothing was destroyed";
  again.reset();
  std::filesystem::remove_all(dir);
}

TEST(Game, ASecondGameOnTheSameDataFolderExitsWithAClearMessageAndTouchesNothing) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_second_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The first game holds the folder.
  auto first = engine::FolderLock::Acquire((dir / composition::kDataFolderLockName).string());
  ASSERT_TRUE(first) << first.error;
  composition::GameOptions options;
  options.contentDir = DINER_CONTENT_DIR;
  options.dataDir = dir.string();
  options.headless = true;
  // One frame only: a run that got past the lock by mistake would end soon and fail the checks,
  // not keep the test waiting.
  options.frames = 1;
  ::testing::internal::CaptureStderr();
  const int code = composition::RunGame(options);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  EXPECT_NE(said.find("diner: another game is already running on the data folder " + dir.string()), std::string::npos)
      << said;
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db")) << "the store was never opened";
  // The lock is given back before its folder is removed.
  first.lock.reset();
  std::filesystem::remove_all(dir);
}

// A store the player cannot write is said at start; the saved progress still shows.
TEST(Game, AStoreThatCannotBeWrittenIsSaidAtStartAndItsProgressStillShows) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_read_only_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The store is a temporary, closed at the end of the statement, so the value is in the file
  // before the rights are taken away.
  composition::OpenPrefs(dir.string())->SetString("DateTimeProviderStorageData", "{\"TimeOffset\":42}");
  // As modes, the folder becomes 0705 and the file 0404: other users may enter and read but not
  // write. The owner keeps full rights on the folder, which the clean-up at the end needs.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                        std::filesystem::perms::others_exec);
  std::filesystem::permissions(dir / "prefs.db",
                               std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  // Run as an ordinary user because file rights do not hold back the superuser. A failed check
  // recorded in a child process would not reach this one, so the lambda answers with a number for
  // the first thing that is wrong, and 0 when nothing is.
  const int code = fakes::InChildAsOrdinaryUser([&] {
    std::string said;
    // Subscribed before the store is opened, since the reason and the notice are logged while
    // opening.
    auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& m) { said += m + "\n"; });
    auto prefs = composition::OpenPrefs(dir.string());
    if (said.find("the file is read-only") == std::string::npos) return 1;
    if (said.find("PROGRESS WILL NOT BE SAVED") == std::string::npos) return 2;
    if (prefs->GetString("DateTimeProviderStorageData") != "{\"TimeOffset\":42}") return 3;
    return prefs->SetString("DateTimeProviderStorageData", "{}") ? 0 : 4;  // kept in memory only
  });
  EXPECT_EQ(code, 0) << "1 no reason, 2 no notice, 3 progress missing, 4 memory store refused a write";
  std::filesystem::permissions(dir / "prefs.db", std::filesystem::perms::owner_all);
  // The child's write of "{}" was accepted by its store, yet the file must still hold 42.
  EXPECT_EQ(composition::OpenPrefs(dir.string())->GetString("DateTimeProviderStorageData"), "{\"TimeOffset\":42}");
  std::filesystem::remove_all(dir);
}

namespace hud {

// Puts the three pointer events in the platform's queue and steps nothing, so the caller has to
// step the game before the tap has an effect. Coordinates are window pixels. The cast relies on
// the games here being built on a headless window.
void Tap(Game& game, float x, float y) {
  auto& platform = static_cast<engine::HeadlessPlatform&>(game.App().Platform());
  for (auto type : {engine::PlatformEvent::Type::PointerMove, engine::PlatformEvent::Type::PointerDown,
                    engine::PlatformEvent::Type::PointerUp}) {
    engine::PlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    platform.Inject(e);
  }
}

// The types of the current scene's own panels that are switched on. They are sorted so that the
// order of the bindings does not matter; a list to compare with must therefore be written in the
// order of the enum.
std::vector<ui::EPanelType> ShownPanels(Game& game) {
  std::vector<ui::EPanelType> shown;
  for (auto* panel : game.CurrentScene()->Scope()->ResolveOwn<ui::IPanel>())
    if (panel->State()) shown.push_back(panel->Type());
  std::sort(shown.begin(), shown.end());
  return shown;
}

TEST(Game, TheHomeSceneShowsItsCountersAndTheStarsCounterOpensTheGameCycleWindow) {
  auto game = MakeGame(nullptr, QuietHomeContent());
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  game->App().Step(120, 1.0f / 60.0f);  // the curtains open
  auto& ui = game->CurrentScene()->Scope()->Resolve<ui::IUiController>();
  using P = ui::EPanelType;
  // The counters, the settings button, the journal button and the play panel; the
  // special offers' icons come and go with the launch queue's offer step.
  const std::vector<P> home{P::Coins, P::Settings, P::Quests, P::PlayLevel, P::Health, P::Stars};
  // Used for the main window, where an offer icon may or may not be up. The check on the open
  // information window calls ShownPanels directly, so there an offer icon would count as well.
  const auto shownBesideOffers = [&game] {
    auto shown = ShownPanels(*game);
    std::erase(shown, P::SpecialOffer);
    return shown;
  };
  EXPECT_EQ(shownBesideOffers(), home);

  // The stars counter sits in the middle of the top row of the 540 x 960 screen.
  Tap(*game, 270, 80);
  game->App().Step(60, 1.0f / 60.0f);
  EXPECT_EQ(ui.Current(), ui::EWindowType::GameCycle);
  EXPECT_TRUE(ShownPanels(*game).empty()) << "the information window shows no counters";

  // A tap beside the window closes it and the counters come back.
  Tap(*game, 270, 900);
  game->App().Step(60, 1.0f / 60.0f);
  EXPECT_EQ(ui.Current(), ui::EWindowType::MainWindow);
  EXPECT_EQ(shownBesideOffers(), home);
}

TEST(Game, AShownRewardIsCreditedOnceByATapOnTheScreen) {
  auto game = MakeGame(nullptr, QuietHomeContent());
  ASSERT_TRUE(StepGameUntilScene(*game, app::ESceneType::MetaStory));
  game->App().Step(120, 1.0f / 60.0f);
  auto& scope = *game->CurrentScene()->Scope();
  auto& currencies = scope.Resolve<economy::ICurrencyStorage>();
  // The balance is noted first and later compared by difference, so the test does not depend on
  // what a new player starts with.
  const auto coins = currencies.GetCurrency(economy::ECurrencyType::Coin);
  scope.Resolve<economy::IRewardsController>().ShowRewardSingle(std::make_shared<const economy::RewardInfo>(
      "Test", economy::EVisualDataTypeId::Daily,
      std::vector<economy::CurrencyItemData>{{economy::ECurrencyType::Coin, 250}}));
  game->App().Step(120, 1.0f / 60.0f);
  auto& ui = scope.Resolve<ui::IUiController>();
  EXPECT_NE(ui.Current(), ui::EWindowType::MainWindow);
  EXPECT_EQ(currencies.GetCurrency(economy::ECurrencyType::Coin), coins) << "nothing before the tap";

  // Anywhere on the screen: the touch blocker over the window takes the tap.
  Tap(*game, 100, 500);
  // Four seconds for the reward to play out before the second tap on the same spot. With 100 coins
  // before, the end must be 350: a second tap that paid again would make it 600.
  game->App().Step(240, 1.0f / 60.0f);
  Tap(*game, 100, 500);
  game->App().Step(120, 1.0f / 60.0f);
  EXPECT_EQ(currencies.GetCurrency(economy::ECurrencyType::Coin), coins + 250);
  EXPECT_EQ(ui.Current(), ui::EWindowType::MainWindow);
}

}  // namespace hud

}  // namespace

namespace {

// A board template naming a component or a field the game does not know shows only as a
// logged error when its pool fills, and the piece is missing on the board.
TEST(Game, EveryBoardTemplateInstantiatesWithTheGamesComponents) {
  auto game = MakeGame();
  const std::filesystem::path root = std::filesystem::path(DINER_CONTENT_DIR) / "templates";
  // Gives the test instances a parent of their own, so that one Destroy at the end removes them
  // together.
  auto& holder = game->App().GetScene().CreateObject("TemplateCheck");
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "board")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Turns a file into the name the template library knows: the path below `templates`, without
    // its extension and with forward slashes. For example templates/board/a/b.json becomes
    // board/a/b.
    auto name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    // Caught for each template, so one bad file is reported by name and the rest are still tried.
    try {
      game->Templates().Instantiate(name, holder);
      ++checked;
    } catch (const std::exception& e) {
      ADD_FAILURE() << name << ": " << e.what();
    }
  }
  // An empty folder would otherwise pass without a single template having been looked at.
  EXPECT_GT(checked, 0);
  holder.Destroy();
}

// A clip that animates a child its template lacks only logs an error the first time the
// effect plays, and that part of the effect stays still. Every clip player of a board
// template that names its own clip plays it here, so a renamed child fails at once.
TEST(Game, EveryBoardTemplatesNamedClipAnimatesOnlyItsOwnChildren) {
  auto game = MakeGame();
  const std::filesystem::path root = std::filesystem::path(DINER_CONTENT_DIR) / "templates";
  auto& holder = game->App().GetScene().CreateObject("ClipCheck");
  // Made after the game, so errors from its start-up are not counted against the first template.
  fakes::ErrorLog errors;
  int played = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "board")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const auto name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    auto& object = game->Templates().Instantiate(name, holder);
    std::vector<engine::ClipPlayer*> players;
    object.GetComponentsInChildren(players);
    // Players without a clip name of their own are passed over, and `played` counts those whose
    // Play succeeded. The count has to end above zero, or the loop would have proved nothing.
    for (engine::ClipPlayer* player : players)
      if (!player->DefaultClip().empty() && player->Play()) ++played;
    // The clips run for two frames, in which a path that finds no child is logged.
    game->App().Step(2, 1.0f / 60.0f);
    // Base templates that others extend log their own missing parts: only the clips count here.
    for (const auto& line : errors.lines)
      EXPECT_EQ(line.find("which is not below it"), std::string::npos) << name << ": " << line;
    // Emptied after each template, so that an error is reported under the name of the template
    // that caused it. The instance is destroyed for the same reason: its clips would otherwise
    // play on during the next round.
    errors.lines.clear();
    object.Destroy();
  }
  EXPECT_GT(played, 0);
  holder.Destroy();
}

// Every character rig binds each of its skeleton's bones and has the moves the home
// scene asks of every character.
TEST(Game, EveryCharacterRigBindsItsBonesAndHasTheCommonMoves) {
  auto game = MakeGame();
  const std::filesystem::path root = std::filesystem::path(DINER_CONTENT_DIR) / "templates";
  auto& holder = game->App().GetScene().CreateObject("RigCheck");
  int checked = 0;
  // Looks at the files directly in this folder and not below it, unlike the board tests.
  for (const auto& entry : std::filesystem::directory_iterator(root / "meta" / "characters")) {
    if (entry.path().extension() != ".json") continue;
    const auto name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    // Adds the rig's name to each failure in this round, as most checks below do not print it
    // themselves.
    SCOPED_TRACE(name);
    auto& rig = game->Templates().Instantiate(name, holder);
    auto* skeleton = rig.GetComponent<engine::SkeletonAnimation>();
    // Ends the whole test at a rig without a skeleton, as the lines after it use the pointer; the
    // rigs that follow are then not checked.
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->MissingPaths().empty());
    for (const char* move : {"Idle", "Walk", "Talk", "Sit"}) EXPECT_TRUE(skeleton->HasAnimation(move)) << move;
    ++checked;
  }
  // A floor, not an exact count: new characters pass without an edit here, while dropping below 11
  // fails.
  EXPECT_GE(checked, 11);
  holder.Destroy();
}

}  // namespace
