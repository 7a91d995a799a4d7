// The debug console in the whole game: a release run has no trace of it; a debug run
// has it in every scene, its tabs in the order the scene lists their installers, sends
// "Tester" once, and its frame counter keeps each scene's rates and each switch's length
// across the switches of the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_window.h"
#include "debug/diagnostics/frame_counter.h"
#include "debug/diagnostics/gauge.h"
#include "debug/events/event_debug_page.h"
#include "debug/meta/meta_debug_tabs.h"
#include "debug/tabs/info_tab.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "events/battle_pass/debug/battle_pass_debug_tab.h"
#include "events/chain/debug/event_chain_debug_tab.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_scene.h"
#include "events/chest/debug/event_chest_debug_tab.h"
#include "events/competition/debug/competition_debug_tab.h"
#include "events/duck/debug/duck_debug_tab.h"
#include "events/money_box/debug/money_box_debug_tab.h"
#include "events/money_box/model/money_box_storage.h"
#include "events/room/debug/event_room_debug_tab.h"
#include "events/story_progress/debug/story_progress_debug_tab.h"
#include "events/train/debug/event_train_debug_tab.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/camera/camera_input_rules.h"
#include "services/analytics/analytics_backends.h"

namespace {

using app::ESceneType;
using composition::Game;

// The caller passes a directory of its own, because the analytics log that TesterEvents counts is
// read from there. The key-value store is in memory and the web requests are fakes, so neither
// carries anything over from another test.
std::unique_ptr<Game> DebugGame(const std::string& dataDir, bool debug) {
  // The reset is static, so it acts on state that outlives one Game. Without it a report made by
  // an earlier test in the same process could stand in for this run's own, and the count of one
  // "Tester" event would depend on the test order.
  debug::DebugConsoleAnalyticsReporter::ResetReportedForTests();
  return std::make_unique<Game>(DINER_CONTENT_DIR, dataDir, fakes::GameWindow(),
                                engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>(),
                                debug, composition::GameStart{}, DINER_GENERATED_CONTENT_DIR);
}

// The names stay in the order ResolveOwn gives them, unsorted, so a test that compares the whole
// vector checks the order as well as the content. A scope with no tabs gives an empty vector.
std::vector<std::string> TabNames(engine::di::Scope& scene) {
  std::vector<std::string> names;
  for (auto* tab : scene.ResolveOwn<debug::IDebugConsoleTab>()) names.push_back(tab->Name());
  return names;
}

// The console navigation's height in the current scene; -1 without one.
float NavigationHeight(Game& game) {
  // Each step down to the rect is guarded, so a missing canvas, navigation object or RectTransform
  // ends in -1. No row count gives that height, so a missing console shows as a failed comparison
  // and not as a crash.
  const auto* canvas = game.App().GetScene().Find("DebugConsoleCanvas");
  const auto* navigation = canvas ? canvas->FindDeep("Navigation") : nullptr;
  const auto* rect = navigation ? navigation->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->SizeDelta().y : -1.0f;
}

int TesterEvents(const std::string& dataDir) {
  // A log that can't be opened leaves the stream failed, the loop never runs and the result is 0.
  // A zero therefore covers both a missing file and a file without the event.
  std::ifstream in(std::filesystem::path(dataDir) / services::LocalAnalyticsLog::FileName);
  int count = 0;
  // The count is of lines, not of occurrences: a line that holds the quoted word twice still adds
  // one. The quotes are part of the search, so a longer word that merely contains Tester doesn't
  // match.
  for (std::string line; std::getline(in, line);)
    if (line.find("\"Tester\"") != std::string::npos) ++count;
  return count;
}

TEST(DebugConsoleGame, AReleaseRunBindsNothingOfTheConsoleInAnyScene) {
  const std::string dataDir = composition::testing::FreshDataDir("debug_console_release");
  auto game = DebugGame(dataDir, false);
  auto* home = composition::testing::HomeFromTheFirstLevel(*game);
  // Fatal, because the scope is dereferenced in the lines below.
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(TabNames(*home).empty());
  EXPECT_FALSE(home->HasBinding<debug::IDebugConsoleWindow>(false));
  EXPECT_FALSE(home->HasBinding<debug::IDebugConsoleAttachableUiElement>(false));
  // The monitor is asked of the project scope and not of the home scope, because that is where a
  // debug run binds it.
  EXPECT_FALSE(game->Project().Scope().HasBinding<debug::IPerformanceMonitor>());
  // The scene tree is checked apart from the container: a canvas could stand in the scene with no
  // binding to show for it.
  EXPECT_EQ(game->App().GetScene().Find("DebugConsoleCanvas"), nullptr);
  EXPECT_EQ(TesterEvents(dataDir), 0);
  // The frame counter's storages are there in every build.
  EXPECT_TRUE(game->Project().Scope().HasBinding<debug::IFrameCounterStorage>());
}

TEST(DebugConsoleGame, ADebugRunHasTheConsoleInEverySceneWithItsTabsInInstallerOrder) {
  const std::string dataDir = composition::testing::FreshDataDir("debug_console_debug");
  auto game = DebugGame(dataDir, true);
  // The level scene is checked first and the same game then goes on to the home scene, so both tab
  // lists come from one run.
  ASSERT_TRUE(composition::testing::StepUntilScene(*game, ESceneType::CoreStory));
  EXPECT_EQ(TabNames(*game->CurrentScene()->Scope()),
            (std::vector<std::string>{"FPS", "Logs", "Gauge", "Core", "Field Debug", "Info", "Application", "Currency",
                                      "RemoteProgress", "Health", "Tutorial", "Notifications"}));
  // Four rows of page buttons, three to a row: the navigation takes four rows' height and
  // the pages begin right under it, not under room left for nine.
  EXPECT_EQ(NavigationHeight(*game), 4 * 52 + 3 * 4);

  auto* home = composition::testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  // The first three tabs and the run from Info to Notifications are the same as in the level
  // scene; what differs is the block between them and the two tabs at the end. A new tab must be
  // added here at its installer's place, not just anywhere in the list.
  EXPECT_EQ(TabNames(*home), (std::vector<std::string>{"FPS",
                                                       "Logs",
                                                       "Gauge",
                                                       "Blockers",
                                                       "Quests",
                                                       "Cohort",
                                                       "Fetchable",
                                                       "Unique object",
                                                       "BattlePass",
                                                       "EventRoom2D",
                                                       "EventCompetition",
                                                       "EventTrain",
                                                       "EventStoryProgress",
                                                       "EventChain",
                                                       "EventMoneyBox",
                                                       "EventChest",
                                                       "EventDuck",
                                                       "Info",
                                                       "Application",
                                                       "Currency",
                                                       "RemoteProgress",
                                                       "Health",
                                                       "Tutorial",
                                                       "Notifications",
                                                       "SpecialOffers",
                                                       "Windows"}));
  // The buttons are read through the concrete window class. A reference cast throws std::bad_cast
  // when the bound window is of another class, so the test would fail here and not on a null
  // pointer later.
  auto& window = dynamic_cast<debug::DebugConsoleWindow&>(home->Resolve<debug::IDebugConsoleWindow>());
  std::vector<std::string> captions;
  // Captions are collected in the window's own button order and then compared with the tab names,
  // so a button that is missing, doubled or out of place fails. The cast takes it as given that
  // the buttons are navigation button views.
  for (auto* button : window.Buttons())
    captions.push_back(static_cast<debug::DebugConsoleNavigationButtonView*>(button)->Text());
  EXPECT_EQ(captions, TabNames(*home)) << "one navigation button per tab, in the same order";
  // Twenty-six tabs at three to a row need nine rows, the last with two buttons: 468 + 32 = 500.
  EXPECT_EQ(NavigationHeight(*game), 9 * 52 + 8 * 4) << "nine rows, all the template has room for";
  EXPECT_FALSE(window.IsVisible()) << "a new scene's console starts closed";
  EXPECT_EQ(window.CurrentTab(), nullptr);
  // By now the run has had a console in the level scene and another in the home scene, so a report
  // sent per scene would have left at least two lines in the log.
  EXPECT_EQ(TesterEvents(dataDir), 1) << "once per run, not once per scene";

  // The open window holds the home camera; closed, it lets it go.
  auto blocking = [&] {
    // Only the console's own rules are asked, so another blocker that holds the camera can't
    // change the answer. If the console's rules are not in the list the result is false, which is
    // why the check with the window open matters: it proves that they are there.
    for (auto* blocker : home->Resolve<meta::IMetaCameraInputRules>().CameraBlockers())
      if (dynamic_cast<debug::DebugConsoleInputRules*>(blocker)) return blocker->IsBlockCamera();
    return false;
  };
  // The call flips the state, so the order rests on the closed start checked above: the first call
  // opens the window and the second closes it.
  window.ToggleVisibility();
  EXPECT_TRUE(blocking());
  window.ToggleVisibility();
  EXPECT_FALSE(blocking());
}

// The monitor's panel and its controller live in the project scope of a debug run, so the
// monitor keeps its state across scene switches.
TEST(DebugConsoleGame, ADebugRunsProjectScopeHoldsTheMonitorsPanelAndItsController) {
  const std::string dataDir = composition::testing::FreshDataDir("debug_console_gauge");
  auto game = DebugGame(dataDir, true);
  // No frame is stepped in this test: the project scope can be used as soon as the game is
  // constructed, before any scene is asked for.
  auto& project = game->Project().Scope();
  auto& controller = project.Resolve<debug::GaugePanelController>();
  // Addresses are compared, not values. The interface and the class must lead to one object, or a
  // panel switched through one binding would look untouched through the other.
  EXPECT_EQ(&project.Resolve<debug::IGaugePanelController>(), &controller);
  auto& panel = project.Resolve<debug::GaugePanelView>();
  // The bound monitor has to be the one the panel holds; a second instance would collect its
  // readings apart from what the panel shows.
  EXPECT_EQ(&project.Resolve<debug::IPerformanceMonitor>(), &panel.Monitor());
  // Both directions are checked, so a panel stuck in either state fails one of the two
  // expectations.
  controller.SetActivePanel(true);
  EXPECT_TRUE(panel.IsActive());
  controller.SetActivePanel(false);
  EXPECT_FALSE(panel.IsActive());
}

// The home scene's cohort page: a press of a plain button is its view's own event, which
// the tab acts on.
TEST(DebugConsoleGame, TheCohortPagesButtonsAreItsViewsEventsThatTheTabActsOn) {
  const std::string dataDir = composition::testing::FreshDataDir("debug_console_cohort_view");
  auto game = DebugGame(dataDir, true);
  auto* home = composition::testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& view = home->Resolve<debug::CohortDebugConsoleTabView>();
  auto& videos = home->Resolve<economy::IRewardedVideoStorage>();
  // The count is raised first so that the zero at the end is a change: without these 3 the last
  // check would hold even if the tab did nothing.
  videos.AddShowingCount(3);
  std::vector<std::string> heard;
  // Declared after the list that the handlers write to. Locals are destroyed in reverse order, so
  // the subscriptions go first and no handler outlives the list it captured.
  engine::SubscriptionBag subscriptions;
  subscriptions += view.OnAdsClear.Subscribe([&] { heard.push_back("ads"); });
  subscriptions += view.OnCohortClear.Subscribe([&] { heard.push_back("cohort"); });
  subscriptions += view.OnOffersClear.Subscribe([&] { heard.push_back("offers"); });
  // Raising OnClick stands for a press, with no pointer input or frame needed. The press order
  // differs from the subscription order, so the recorded list shows which button raised which
  // event, and that each raised it once.
  for (auto* button : {&view.CohortClear(), &view.AdsClear(), &view.OffersClear()}) button->OnClick.Raise(*button);
  EXPECT_EQ(heard, (std::vector<std::string>{"cohort", "ads", "offers"}));
  EXPECT_EQ(videos.GetShowingCount(), 0) << "the tab cleared the count on the view's event";
}

// The start-up scene holds the days' database too, so its info page counts the quests.
TEST(DebugConsoleGame, TheStartUpScenesInfoPageCountsTheDaysQuests) {
  const std::string dataDir = composition::testing::FreshDataDir("debug_console_preloader");
  auto game = DebugGame(dataDir, true);
  // CurrentScene is tested for null before it is used, as the game may have no scene in its first
  // frames. The switcher is asked too, because a running scene alone doesn't say which one it is.
  auto preloaderRuns = [&] {
    return game->CurrentScene() && game->CurrentScene()->IsRunning() &&
           game->Project().Scope().Resolve<app::IContextSwitcherController>().CurrentScene() == ESceneType::Preloader;
  };
  // The condition is tested before each step, so stepping stops at the first frame where the
  // start-up scene runs and the game isn't driven past it. The limit of 300 frames is five seconds
  // of game time and keeps a failed start from looping for ever.
  for (int frame = 0; frame < 300 && !preloaderRuns(); ++frame) game->App().Step(1, 1.0f / 60.0f);
  ASSERT_TRUE(preloaderRuns());
  auto& scope = *game->CurrentScene()->Scope();
  const auto tabs = TabNames(scope);
  EXPECT_NE(std::find(tabs.begin(), tabs.end(), "Info"), tabs.end());
  std::string total;
  // The total is read right after the loop with no frame in between, so the generators have to
  // call back before CreateData returns. If several of them gave a line of this name, the last one
  // would count.
  for (auto* generator : scope.ResolveAll<debug::IDebugConsoleGeneralInfoGenerator>())
    generator->CreateData([&total](const std::vector<debug::GeneralInfoData>& lines) {
      for (const auto& line : lines)
        if (line.Name == "TotalQuestCount") total = line.Value;
    });
  // This must come before the conversion: std::stoi throws std::invalid_argument on an empty
  // string.
  ASSERT_FALSE(total.empty()) << "no quest lines on the start-up scene's info page";
  EXPECT_GT(std::stoi(total), 0);
}

TEST(DebugConsoleGame, TheChainsOwnSceneHasAnEventChainPageThatEndsTheRun) {
  const std::string dataDir = composition::testing::FreshDataDir("debug_console_chain");
  auto game = DebugGame(dataDir, true);
  auto* home = composition::testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  // The run is started and the tutorial is marked as shown before the switch is asked for, so the
  // chain scene finds both already in place when it comes up. Activate is followed by stepped
  // frames, which carry the switch through.
  home->Resolve<events::IEventChainController>().ForceStartDebugChain(0);
  game->Project().Scope().Resolve<events::IEventChainStorage>().SetEventWindowTutorialShown(true);
  game->Project().Scope().Resolve<app::IContextSwitcherController>().Activate(ESceneType::MetaChain);
  ASSERT_TRUE(composition::testing::StepUntilScene(*game, ESceneType::MetaChain));
  // The scope is taken anew after the switch. The home scope belongs to the scene that was left
  // and isn't used from here on.
  auto& scene = *game->CurrentScene()->Scope();
  events::EventChainDebugConsoleTab* page = nullptr;
  // The tab is found by name and then cast, so page stays null both when no tab has the name and
  // when a tab of another class has it.
  for (auto* tab : scene.ResolveOwn<debug::IDebugConsoleTab>())
    if (tab->Name() == "EventChain") page = dynamic_cast<events::EventChainDebugConsoleTab*>(tab);
  ASSERT_NE(page, nullptr) << "the chain scene's page is the chain's own tab";
  auto& controller = scene.Resolve<events::IEventChainEventSceneController>();
  // A run that had already ended would make the final check of zero pass by itself, so time must
  // be left before the press.
  ASSERT_GT(controller.TimeLeft(), 0);
  int heard = 0;
  // This handler only counts. What ends the run is the tab's own reaction to the same event, and
  // the time left is read with no frame in between.
  auto subscription = page->View().OnForceEnd.Subscribe([&] { ++heard; });
  auto& forceEnd = page->ButtonRow("ForceEnd");
  forceEnd.OnClick.Raise(forceEnd);
  EXPECT_EQ(heard, 1) << "the press is the view's force end";
  EXPECT_EQ(controller.TimeLeft(), 0);
}

// Each event's page in the home scene is its event's own kind of tab over its own kind
// of view. The view raises its event for each plain button its event names, and the tab
// acts on that event.
TEST(DebugConsoleGame, EachEventsHomePageIsItsEventsTabOverItsEventsView) {
  const std::string dataDir = composition::testing::FreshDataDir("debug_console_event_tabs");
  auto game = DebugGame(dataDir, true);
  auto* home = composition::testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  // Tabs are kept by name so that each can be looked up below; a second tab with the same name
  // would replace the first.
  std::map<std::string, debug::IDebugConsoleTab*> tabs;
  for (auto* tab : home->ResolveOwn<debug::IDebugConsoleTab>()) tabs[tab->Name()] = tab;
  auto is = [](auto* kind) { return kind != nullptr; };
  // Each entry pairs a page name with a test for one concrete class. The name alone would not do:
  // a page with the right name built from another event's class fails its cast.
  const std::vector<std::pair<std::string, std::function<bool(debug::IDebugConsoleTab*)>>> kinds{
      {"EventStoryProgress", [&](auto* t) { return is(dynamic_cast<events::EventStoryProgressDebugConsoleTab*>(t)); }},
      {"EventCompetition", [&](auto* t) { return is(dynamic_cast<events::EventCompetitionDebugConsoleTab*>(t)); }},
      {"EventChain", [&](auto* t) { return is(dynamic_cast<events::EventChainDebugConsoleTab*>(t)); }},
      {"EventMoneyBox", [&](auto* t) { return is(dynamic_cast<events::EventMoneyBoxDebugConsoleTab*>(t)); }},
      {"EventChest", [&](auto* t) { return is(dynamic_cast<events::DebugConsoleEventChestTab*>(t)); }},
      {"EventDuck", [&](auto* t) { return is(dynamic_cast<events::EventDuckDebugConsoleTab*>(t)); }},
      {"EventTrain", [&](auto* t) { return is(dynamic_cast<events::EventTrainDebugConsoleTab*>(t)); }},
      {"EventRoom2D", [&](auto* t) { return is(dynamic_cast<events::DebugConsoleEventRoomTab*>(t)); }},
      {"BattlePass", [&](auto* t) { return is(dynamic_cast<events::BattlePassDebugConsoleTabKind*>(t)); }},
  };
  for (const auto& [name, isKind] : kinds) {
    SCOPED_TRACE(name);
    // The check comes before the lookup because operator[] on a map adds a null entry for a key
    // that is missing.
    ASSERT_TRUE(tabs.contains(name));
    EXPECT_TRUE(isKind(tabs[name]));
  }

  auto* moneyBox = dynamic_cast<events::EventMoneyBoxDebugConsoleTab*>(tabs["EventMoneyBox"]);
  ASSERT_NE(moneyBox, nullptr);
  std::vector<std::string> heard;
  engine::SubscriptionBag subscriptions;
  subscriptions += moneyBox->View().OnForceStart.Subscribe([&] { heard.push_back("start"); });
  subscriptions += moneyBox->View().OnForceEnd.Subscribe([&] { heard.push_back("end"); });
  subscriptions += moneyBox->View().OnClear.Subscribe([&] { heard.push_back("clear"); });
  // Rows are looked up by name at each press, and the button is passed to its own event as the
  // sender.
  auto press = [&](const char* row) {
    auto& button = moneyBox->ButtonRow(row);
    button.OnClick.Raise(button);
  };
  auto& moneyBoxStorage = game->Project().Scope().Resolve<events::IEventMoneyBoxStorage>();
  // The clear comes between the start and the end, and only the last two checks of the storage
  // bracket it: started after the first press, not started after the third.
  press("ForceStart");
  EXPECT_TRUE(moneyBoxStorage.IsDebugStarted()) << "the tab started the event on its view's force start";
  press("Clear");
  press("ForceEnd");
  EXPECT_FALSE(moneyBoxStorage.IsDebugStarted()) << "the tab ended the event on its view's force end";
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "clear", "end"}));

  // The pass's take-all button through its view's event: the reward windows come up.
  auto* pass = dynamic_cast<events::BattlePassDebugConsoleTabKind*>(tabs["BattlePass"]);
  ASSERT_NE(pass, nullptr);
  int takeAll = 0;
  subscriptions += pass->View().OnTakeAllRewards.Subscribe([&] { ++takeAll; });
  auto& takeAllButton = pass->ButtonRow("TakeAllRewards");
  takeAllButton.OnClick.Raise(takeAllButton);
  EXPECT_EQ(takeAll, 1);

  // A reference cast throws on a wrong class. The pointer itself is not null, since the loop above
  // stopped the test if the name was missing.
  auto& room = dynamic_cast<events::DebugConsoleEventRoomTab&>(*tabs["EventRoom2D"]);
  // The view's drop-down and the tab's row must be one object, so that a choice made in the row is
  // the one the view reads.
  EXPECT_EQ(&room.View().RoomsDropDown(), &room.ChoiceRow("Rooms"));
}

// The chain's level scene has no soft tutorials: its field page must come up without them.
TEST(DebugConsoleGame, TheChainsLevelSceneHasTheFieldPageWithoutSoftTutorials) {
  auto game = DebugGame(composition::testing::FreshDataDir("debug_console_chain_level"), true);
  auto* home = composition::testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  // The chain is started before its level scene is asked for, as in the test of the chain's own
  // scene.
  home->Resolve<events::IEventChainController>().ForceStartDebugChain(0);
  game->Project().Scope().Resolve<app::IContextSwitcherController>().Activate(ESceneType::CoreChain);
  ASSERT_TRUE(composition::testing::StepUntilScene(*game, ESceneType::CoreChain));
  const auto tabs = TabNames(*game->CurrentScene()->Scope());
  EXPECT_NE(std::find(tabs.begin(), tabs.end(), "Field Debug"), tabs.end());
}

TEST(DebugConsoleGame, TheFrameCounterKeepsRatesAndSwitchLengthsAcrossTheRunsSwitches) {
  auto game = DebugGame(composition::testing::FreshDataDir("debug_console_frames"), true);
  auto* home = composition::testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  // A few seconds at home: the sampler skips five frames, then one sample a second.
  game->App().Step(5 + 3 * 61, 1.0f / 60.0f);
  auto& storage = game->Project().Scope().Resolve<debug::IFrameCounterStorage>();
  const auto switches = storage.RecordedSceneLoadingTimes();
  ASSERT_FALSE(switches.empty());
  // The pair is ordered, the scene left first and the scene entered second; the reverse switch
  // would be another record.
  const debug::SceneSwitch intoHome{ESceneType::CoreStory, ESceneType::MetaStory};
  EXPECT_NE(std::find(switches.begin(), switches.end(), intoHome), switches.end());
  const auto switchHome = storage.GetSceneLoadingTime(intoHome.first, intoHome.second);
  EXPECT_EQ(switchHome.avgCount, 1);
  EXPECT_GT(switchHome.LastTime, 0.0f) << "the curtains take time to close and open";
  // With a single switch recorded, the shortest and the longest time are the same value.
  EXPECT_FLOAT_EQ(switchHome.MinLoadingTime, switchHome.MaxLoadingTime);

  const auto scenes = storage.RecordedSceneFrameRates();
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), ESceneType::CoreStory), scenes.end())
      << "the level's samples stay after the level's scene has gone";
  const auto homeRates = storage.GetSceneFrameRate(ESceneType::MetaStory);
  // Fatal, because the count is the divisor in the next check. The storage keeps a sum and a
  // count, so three samples of 60 are 180 / 3 = 60.
  ASSERT_GE(homeRates->AverageFrameRateSampleCount, 3);
  EXPECT_NEAR(homeRates->AverageFrameRateSumm / static_cast<float>(homeRates->AverageFrameRateSampleCount), 60.0f, 1.0f)
      << "fixed frames of 1/60 s";
  // The minimum catches what an average can hide: nine samples of 60 and one of 58 average 59.8,
  // inside the tolerance, while the minimum of 58 is outside it.
  EXPECT_NEAR(homeRates->MinFrameRate, 60.0f, 1.0f);
}

}  // namespace
