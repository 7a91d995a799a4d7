// The room event in the home scene: the launcher choosing the first configured room,
// the start written in one transaction, the end after a time-out with the room's final
// state, the exchange tiers, and saves or configurations that name rooms the content
// does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/scene_switching.h"
#include "economy/currencies/currency_storage.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "events/battle_pass_test_support.h"
#include "events/room/analytics/event_room_analytics.h"
#include "events/room/debug/event_room_debug.h"
#include "events/room/home/event_room_cutscenes.h"
#include "events/room/home/event_room_designs_tab.h"
#include "events/room/home/event_room_exchange.h"
#include "events/room/home/event_room_launcher.h"
#include "events/room/home/event_room_start.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_config.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_settings.h"
#include "fakes/log_capture.h"
#include "fakes/storage_transactions.h"
#include "meta/buildings/building_data_provider.h"

namespace event_room_home_test {

using namespace events;
using bp_testing::Clock;
using economy::ECurrencyType;
using meta::EBuildingId;

// ---- stand-ins ----

class RoomSettings : public IEventRoomSettings {
 public:
  // Makes one quest with a single task for each id and price pair, so a quest's first task is also
  // its cheapest. The end rules compare these prices with the tokens left.
  RoomSettings(std::int32_t keepAt, std::vector<std::pair<std::int32_t, std::int32_t>> firstPrices) : _keepAt(keepAt) {
    std::vector<meta::QuestNode> nodes;
    for (const auto& [id, price] : firstPrices) {
      meta::QuestNode node;
      node.Id = id;
      meta::Task task;
      task.Price = price;
      node.Task->push_back(task);
      nodes.push_back(node);
    }
    _graph = std::make_unique<meta::QuestGraphAssets>("quests", std::move(nodes));
  }
  const std::vector<meta::ProgressRewardItem>& ProgressRewards() const override { return _rewards; }
  const contracts::AssetReferenceAtlasedSprite& RoomPreviewSprite() const override { return _sprite; }
  const meta::IQuestGraph& QuestGraph() const override { return *_graph; }
  std::int32_t GetCountQuests() const override { return 10; }
  // The number of passed quests from which a room is kept when time runs out. The default settings
  // below give 3.
  std::int32_t GetCompletedQuestsForSaveRoom() const override { return _keepAt; }

 private:
  std::int32_t _keepAt;
  std::unique_ptr<meta::QuestGraphAssets> _graph;
  std::vector<meta::ProgressRewardItem> _rewards;
  contracts::AssetReferenceAtlasedSprite _sprite;
};

// Serves one shared set of settings for each listed room, and can hold its answers back or answer
// with null, which gives the end of an event its three ways to go: now, later, or without
// settings.
class SettingsProvider : public IEventRoomSettingsProvider {
 public:
  void GetRoomSettings(const std::string& roomId, SettingsCallback callback) override {
    ++requests;
    if (!Listed(roomId)) return;  // as the real provider: never for an unlisted room
    if (deferred) {
      pending.push_back(std::move(callback));
      return;
    }
    // A failed load still calls back, with null. That differs from an unlisted room, where the
    // callback is dropped, and the caller has to cope with both.
    callback(loads ? settings : nullptr);
  }
  // The settings that were asked for while deferred arrive now.
  void Arrive() {
    deferred = false;
    // The queue is emptied before the answers go out. A callback that asks for settings again is
    // answered at once, since deferral is already off, and cannot change the list being walked.
    auto answers = std::move(pending);
    for (auto& answer : answers) answer(loads ? settings : nullptr);
  }
  void GetRoomBlueprint(const std::string&, engine::GameObject&, BlueprintCallback) override {}
  std::string GetRoomName(const std::string&) const override { return {}; }
  std::string GetRoomDescription(const std::string&) const override { return {}; }
  std::string GetStartWindowTitle(const std::string&) const override { return {}; }
  std::string GetStartWindowDesc(const std::string&) const override { return {}; }
  std::string GetPreviewWindowDesc(const std::string&) const override { return {}; }
  // Null means that the room is not listed. For a listed room the pointer leads into this
  // provider, so it stays good only as long as the provider lives.
  const std::vector<meta::BuildingStateData>* GetRoomBuildings(const std::string& roomId) const override {
    return Listed(roomId) ? &buildings : nullptr;
  }
  const std::vector<meta::BuildingStateVariantData>* GetRoomBuildingVariants(const std::string& roomId) const override {
    return Listed(roomId) ? &variants : nullptr;
  }
  const std::vector<meta::GarbageStateData>* GetRoomGarbage(const std::string& roomId) const override {
    return Listed(roomId) ? &garbage : nullptr;
  }
  std::vector<std::string> GetRoomsId() const override { return rooms; }

  bool Listed(const std::string& roomId) const { return std::find(rooms.begin(), rooms.end(), roomId) != rooms.end(); }
  std::vector<std::string> rooms{"Parlor", "Library"};
  bool deferred = false;
  std::vector<SettingsCallback> pending;
  std::vector<meta::BuildingStateData> buildings{{EBuildingId::ROOM_SOFA, 0, 0, true}};
  // Two variants are listed, yet a started room ends up with one; the launch test below shows that
  // the default building's record wins.
  std::vector<meta::BuildingStateVariantData> variants{{EBuildingId::ROOM_SOFA, {{0, 0}, {1, 0}}}};
  std::vector<meta::GarbageStateData> garbage{{"Parlor_Boxes", true}};
  // Keeps a room from 3 passed quests on. Quest 0 costs 30 tokens and quest 1 costs 10, and the
  // end tests open quest 0 to set a price of 30 against the balance.
  std::shared_ptr<IEventRoomSettings> settings =
      std::make_shared<RoomSettings>(3, std::vector<std::pair<int, int>>{{0, 30}, {1, 10}});
  bool loads = true;
  int requests = 0;
};

// Keeps the current window as plain state: opening sets it, and either way back returns to the
// main window at once. No switch is ever under way, so nothing here waits for one.
class Ui : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  // There is no queue; an enqueued window opens immediately and is logged like a single one, so
  // tests read both from the same list.
  void OpenEnqueue(ui::EWindowType window) override { OpenSingle(window); }
  void OpenSingle(ui::EWindowType window) override {
    opened.push_back(window);
    current = window;
  }
  void BackOnce() override { current = ui::EWindowType::MainWindow; }
  void BackFull() override {
    ++backFull;
    current = ui::EWindowType::MainWindow;
  }
  // Stores only the latest state of each panel, so a test sees the final result and not how often
  // it was set.
  void SetState(ui::EPanelType panel, bool state) override { panels[panel] = state; }
  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> opened;
  std::map<ui::EPanelType, bool> panels;
  int backFull = 0;
};

class Cutscenes : public contracts::ICutscenesController {
 public:
  // Records the request and plays nothing. A cutscene ends only when a test raises OnSkip or
  // OnFinish with the recorded pointer.
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool) override { started.push_back(cutscene); }
  std::vector<contracts::CutsceneDataPtr> started;
};

// The graphs are null unless a test sets them, and null means that there is no cutscene for that
// moment. The same graph is given for each room.
class StoryCutscenes : public IEventRoomStartCutScenes {
 public:
  using Graph = std::shared_ptr<const contracts::CutsceneGraph>;
  Graph GetStartCutsceneMeta(const std::string&) const override { return start; }
  Graph GetStartCutsceneEventRoom(const std::string&) const override { return nullptr; }
  Graph GetPreFinishCutsceneEventRoom(const std::string&) const override { return preFinish; }
  Graph GetFinishCutsceneEventRoom(const std::string&) const override { return finish; }
  // The cutscene has no steps. Its data pointer is what the player records, and tests pass that
  // pointer back to report the end.
  static Graph Make(const std::string& name) {
    return std::make_shared<contracts::CutsceneGraph>(
        contracts::CutsceneGraph{name, std::make_shared<contracts::CutsceneData>(name, contracts::CutsceneSteps{})});
  }
  Graph start, preFinish, finish;
};

class Switcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::MetaStory; }
  void Activate(app::ESceneType scene) override { activated.push_back(scene); }
  std::vector<app::ESceneType> activated;
};

class ScriptedRoomTutorial : public IEventRoomTutorialController {
 public:
  bool IsTutorialAvailable(EEventRoomTutorialType) override { return available; }
  // Counts attempts, whether or not the tutorial is available. The count therefore shows that the
  // launch reached its tutorial step, not that a tutorial was played.
  void TryRunTutorial(EEventRoomTutorialType) override { ++runs; }
  bool available = false;
  int runs = 0;
};

class BuildingData : public meta::IBuildingDataProvider {
 public:
  void GetBuildingIcon(EBuildingId, std::int32_t, SpriteCallback) override {}
  std::optional<std::string> GetBuildingName(EBuildingId, std::int32_t) const override { return std::nullopt; }
  std::int32_t GetBuildingVariantCount(EBuildingId) override { return 0; }
  const std::vector<meta::BuildingStateVariantProgressData>* GetBuildingVariants(EBuildingId) const override {
    return nullptr;
  }
  void GetSeasonIcon(meta::EBuildingSeasonIconType, SpriteCallback) override {}
  void GetBuildingSeasonIcon(EBuildingId, std::int32_t, SpriteCallback) override {}
  // One default entry, {0, 1}. The start writes it as variant 0 with progress 1, which the launch
  // test reads back.
  std::vector<meta::BuildingStateVariantProgressData> GetDefaultBuildingVariants(EBuildingId) const override {
    return {{0, 1}};
  }
};

// Collects the rewards it is given and takes no tokens, so the balance after an exchange is still
// the balance before it. The spending belongs to the real window.
class Window : public IEventRoomConvertTokensWindow {
 public:
  void SetData(economy::RewardInfoPtr reward) override { shown.push_back(std::move(reward)); }
  void TakeTokens(const economy::RewardInfoPtr&) override {}
  std::vector<economy::RewardInfoPtr> shown;
};

// The launch entries: "Cellar" (not in the content) and "Parlor" from level 3 on, then
// "Library"; all with windows open now.
const char* kRecord = R"({"_eventTimeH": 72, "_triggerDate": 1, "_eventMinTimeH": 24, "_startBalance": 20,
  "_metaWindowExpireH": 12, "_cooldownShowWindowH": 24,
  "_exchangeBonus": [{"_currency": 1, "_items": [{"_type": 5, "_intField": 50}]},
                     {"_currency": 50, "_items": [{"_type": 5, "_intField": 300}]},
                     {"_currency": 100, "_items": [{"_type": 0, "_intField": 10}]}],
  "_roomLaunchSettings": [
    {"_roomID": "Parlor", "_conditionDatas": [{"Condition": 8, "Comparer": 1, "String": "12/20/2026 00:00"},
                                               {"Condition": 8, "Comparer": 0, "String": "01/31/2027 00:00"}]},
    {"_roomID": "Library", "_conditionDatas": [{"Condition": 8, "Comparer": 1, "String": "12/01/2026 00:00"},
                                                {"Condition": 8, "Comparer": 0, "String": "03/01/2027 00:00"}]}]})";

// What one home scene binds of the room event.
struct HomeScene;

// The project's stores and the scene's surroundings, with one home scene at a time.
struct Home {
  // The record is configuration text, so a test can alter a tier or a window's dates without
  // touching the code under test.
  explicit Home(const std::string& record = kRecord);
  ~Home();
  // The scene starts again over the same stores (after a level, or the next launch).
  void Restart();
  // Runs the launcher once and returns what it reported during that call, as "done" or "all". An
  // empty result means that the launcher is still waiting for a window or a cutscene.
  std::vector<std::string> Launch();

  Clock clock;  // 29 December 2026, 12:00
  // Everything from here to the fibers outlives a scene and is kept through Restart, like saved
  // data through a change of scene. The config provider and the conditions take references to
  // members above them.
  bp_testing::TextConfigDatabase database;
  storage::PlayerProgressStorage progress;
  bp_testing::NoFetchables fetchables;
  app::TimeParser parser;
  EventRoomStorage storage;
  economy::CurrencyStorage currencies;
  fakes::CountingTransactions transactions;
  EventRoomConfigProvider config{database, parser, clock, progress, fetchables, storage};
  bp_testing::DateConditions conditions{clock};
  SettingsProvider settings;
  BuildingData buildingData;
  Ui ui;
  Cutscenes player;
  StoryCutscenes story;
  Switcher switcher;
  ScriptedRoomTutorial tutorial;
  Window window;
  app::testing::FiberTestDouble fibers;
  // Declared last because it refers to nearly all of the above.
  std::unique_ptr<HomeScene> scene;
};

// Builds the event's controllers in dependency order: the launcher needs the rules and the
// completion, and these need the timer and the start. Members are initialised in the order they
// are declared, so the list at the bottom has to keep this order.
struct HomeScene {
  explicit HomeScene(Home& h)
      : timer(h.clock, h.storage),
        start(h.storage, h.storage, h.settings, h.config, h.currencies, h.buildingData, h.clock, h.transactions),
        rules(h.storage, h.clock, h.config, start, timer, h.ui, h.transactions),
        cutscenes(h.player, h.story),
        converter(h.config, h.currencies, h.ui, h.window),
        quests(h.storage, h.storage, h.settings),
        complete(h.storage, h.storage, h.storage, h.settings, h.currencies, cutscenes, h.story, rules, h.switcher,
                 quests, timer, converter, h.transactions),
        launcher(h.conditions, h.config, rules, h.tutorial, h.storage, cutscenes, h.ui, complete, h.fibers) {}
  // The launcher is stopped first, since it listens to the others, and the timer last. The stores
  // live on after the scene, so a listener left on them would point to a dead controller.
  ~HomeScene() {
    launcher.Dispose();
    complete.Dispose();
    cutscenes.Dispose();
    timer.Dispose();
  }
  EventRoomTimerController timer;
  EventRoomStartController start;
  MetaEventRoomController rules;
  EventRoomCutSceneController cutscenes;
  EventRoomTokenConverter converter;
  StoryEventRoomQuestController quests;
  StoryEventRoomCompleteController complete;
  EventRoomLauncher launcher;
};

Home::Home(const std::string& record) {
  // The text has to be in the database before Initialize reads it, and the scene comes after that
  // because its controllers take the provider.
  database.texts[config::EConfigType::Event2DLocation] = record;
  config.Initialize();
  scene = std::make_unique<HomeScene>(*this);
}

// Ends the scene explicitly while the stores it refers to are all alive.
Home::~Home() { scene.reset(); }

void Home::Restart() {
  // The old scene must be gone before the new one is built. Assigning directly would construct the
  // new one first, and for a moment two sets of controllers would listen to the same stores.
  scene.reset();
  scene = std::make_unique<HomeScene>(*this);
}

// The subscriptions serve this call only and write to a local list. A report that comes later,
// after a cutscene for instance, needs a subscription of the test's own.
std::vector<std::string> Home::Launch() {
  std::vector<std::string> reported;
  auto done = scene->launcher.OnDone.Subscribe([&] { reported.push_back("done"); });
  auto all = scene->launcher.OnDoneAll.Subscribe([&] { reported.push_back("all"); });
  scene->launcher.Launch();
  return reported;
}

// On 29 December both windows are open, and Parlor wins because it is listed first. The test then
// checks what a start writes, and that a second visit offers the start window.
TEST(EventRoomLauncher, StartsTheFirstConfiguredRoomWhoseRulesHold) {
  Home home;
  home.currencies.AddCurrency(ECurrencyType::EventRoomToken, 5);  // left from an event before
  // Taken after the tokens were credited, so that only scopes opened by the launch count in the
  // difference.
  const int scopesBefore = home.transactions.opened;
  EXPECT_EQ(home.Launch(), (std::vector<std::string>{"all"}));  // no cutscene, then the tutorial step ends the queue

  EXPECT_TRUE(home.storage.IsStarted());
  EXPECT_EQ(home.storage.EventRoomId(), "Parlor");
  EXPECT_EQ(home.storage.CurrentEventRoomId(), "Parlor");
  EXPECT_EQ(home.storage.StartCount(), 1);
  EXPECT_EQ(home.storage.FullCountMarks(), 20);
  EXPECT_EQ(home.currencies.GetCurrency(ECurrencyType::EventRoomToken), 25);  // added, not set
  // The end of the latest started window in list order (Library's, listed after it).
  EXPECT_EQ(home.storage.EventFinishTime(), engine::DateTime(2027, 3, 1));
  EXPECT_EQ(home.storage.FindRoom("Parlor")->RoomState, ERoomState::Active);
  EXPECT_TRUE(home.storage.GetBuildingVisible("Parlor", EBuildingId::ROOM_SOFA));
  // The default building made the item's variant record first, so the designer's
  // variant list is not taken; the home data's default stage is.
  EXPECT_EQ(home.storage.GetBuildingVariantCount("Parlor", EBuildingId::ROOM_SOFA), 1);
  // The progress of 1 is the {0, 1} entry of the building data above, not a value from the room
  // settings.
  EXPECT_EQ(home.storage.GetBuildingVariantProgress("Parlor", EBuildingId::ROOM_SOFA, 0), 1);
  EXPECT_TRUE(home.storage.GetGarbageVisible("Parlor", "Parlor_Boxes", false));
  EXPECT_TRUE(home.storage.IsShowedStartMetaCutScene());
  EXPECT_TRUE(home.ui.panels[ui::EPanelType::EventRoomPanel]);
  EXPECT_EQ(home.tutorial.runs, 1);
  // The start is one save transaction (plus the start cutscene's flag afterwards).
  EXPECT_EQ(home.transactions.depth, 0);
  EXPECT_GE(home.transactions.opened - scopesBefore, 1);

  // The next visit: the start window is offered, and the step waits for it to close.
  home.Restart();
  Home& again = home;
  // Nothing is reported yet: with the event running, the launcher has opened the start window and
  // holds its step until that window closes.
  EXPECT_TRUE(again.Launch().empty());
  EXPECT_EQ(again.ui.opened.back(), ui::EWindowType::EventRoomStart);
  EXPECT_TRUE(again.scene->timer.IsStarted());
  std::vector<std::string> reported;
  auto done = again.scene->launcher.OnDone.Subscribe([&] { reported.push_back("done"); });
  // Reports the change from the start window back to the main window, twice. The second must not
  // finish the step again, or the launch queue would move on by two steps.
  again.scene->launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::EventRoomStart);
  again.scene->launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::EventRoomStart);
  EXPECT_EQ(reported, (std::vector<std::string>{"done"}));  // once
}

// By 28 February Parlor's window has been closed since 31 January, so Library is the only
// candidate, and the minimum time of 24 hours rejects it.
TEST(EventRoomLauncher, TooLittleTimeLeftStartsNothingAndTriesNoLaterEntry) {
  Home home;
  home.clock.now = engine::DateTime(2027, 2, 28, 12, 0);  // only Library holds, 12 hours left: less than 24
  EXPECT_EQ(home.Launch(), (std::vector<std::string>{"done"}));
  EXPECT_FALSE(home.storage.IsStarted());
  // The check on the remaining time comes before the room is recorded, so a refused start leaves
  // no room behind.
  EXPECT_TRUE(home.storage.Rooms().empty());
  EXPECT_EQ(home.tutorial.runs, 0);  // no event, no cutscene and no tutorial step
}

TEST(EventRoomLauncher, NoEntryHoldsAndNoEventRuns) {
  Home home;
  home.clock.now = engine::DateTime(2027, 6, 1);
  EXPECT_EQ(home.Launch(), (std::vector<std::string>{"done"}));
  // Compares with fresh data as a whole: a launch with no matching entry must not write a single
  // field, not even a counter.
  EXPECT_EQ(home.storage.Data(), EventRoomStorageData{});
}

// The launch takes the records as they are: the first entry whose rules hold starts
// whatever the room settings list, and a running event stays running. A room without
// settings is guarded where the room scene builds it.
TEST(EventRoomLauncher, RoomsTheSettingsLackAreNeitherSkippedNorEnded) {
  {
    Home home;
    // Parlor is taken off the settings' list but stays in the launch configuration, and it is the
    // configuration that decides which room starts.
    home.settings.rooms = {"Library"};
    fakes::ErrorLog log;
    home.Launch();
    EXPECT_EQ(home.storage.EventRoomId(), "Parlor");
    EXPECT_TRUE(log.lines.empty()) << log.All();
  }
  {
    Home home;
    // A running event is written by hand for a room that neither the settings nor the launch
    // entries name. Its finish is a month ahead, so the launch has no reason to end it.
    home.storage.TryAddRoom("Cellar");
    home.storage.SetEventRoomId("Cellar");
    home.storage.SetIsStarted(true);
    home.storage.SetEventFinishTime(engine::DateTime(2027, 1, 28));
    home.currencies.AddCurrency(ECurrencyType::EventRoomToken, 40);
    fakes::ErrorLog log;
    home.Launch();
    EXPECT_TRUE(home.storage.IsStarted());
    EXPECT_EQ(home.storage.EventRoomId(), "Cellar");
    // All 40 tokens remain: the start balance was not added again, and no exchange was made.
    EXPECT_EQ(home.currencies.GetCurrency(ECurrencyType::EventRoomToken), 40);
    EXPECT_TRUE(log.lines.empty()) << log.All();
  }
}

// The launcher waits for the cutscene, then leaves its window and runs the tutorial. The end of
// the cutscene can be signalled twice and must count once.
TEST(EventRoomLauncher, StartCutsceneThenBackToTheMainWindowForTheTutorial) {
  Home home;
  home.story.start = StoryCutscenes::Make("start");
  home.tutorial.available = true;
  EXPECT_TRUE(home.Launch().empty());  // waits for the cutscene
  ASSERT_EQ(home.player.started.size(), 1u);
  // Set by hand because the fake player opens no window. The launcher then has a window to go back
  // from, which the count of one full return confirms.
  home.ui.current = ui::EWindowType::Cutscene;
  std::vector<std::string> reported;
  auto all = home.scene->launcher.OnDoneAll.Subscribe([&] { reported.push_back("all"); });
  home.player.OnSkip.Raise(home.player.started[0], 2);  // the end is reported at the skip
  home.player.OnFinish.Raise(home.player.started[0]);   // and not again
  EXPECT_EQ(home.ui.backFull, 1);
  // The last part runs on a fiber, so nothing is reported until frames pass; two are enough here.
  home.fibers.Frame(2);
  EXPECT_EQ(reported, (std::vector<std::string>{"all"}));
  EXPECT_EQ(home.tutorial.runs, 1);
  EXPECT_TRUE(home.storage.IsShowedStartMetaCutScene());
}

// ---- the end ----

// A running Parlor event whose time is over.
void OverTime(Home& home, std::int32_t progress, std::int32_t tokens, std::vector<meta::QuestInfo> open = {}) {
  // The first launch starts the event and the restart gives a scene that has not launched yet, so
  // the caller's own Launch is the one that meets the expired event.
  home.Launch();
  home.Restart();
  home.storage.SetProgress(progress);
  home.storage.OpenQuests() = std::move(open);
  const std::int32_t balance = home.currencies.GetCurrency(ECurrencyType::EventRoomToken);
  // Adds the difference to reach the wanted balance: from the starting 20, a target of 75 adds 55
  // and a target of 0 takes away 20.
  home.currencies.AddCurrency(ECurrencyType::EventRoomToken, tokens - balance);
  // One day after the finish on 1 March, when both rooms' launch windows are closed too, so no new
  // event starts in the same launch.
  home.clock.now = engine::DateTime(2027, 3, 2);
}

// Tests both sides of the limit: with the limit at 3, a progress of 3 keeps the room as Ended and
// 2 makes it Disable.
TEST(EventRoomEnd, TheRoomIsKeptByTheQuestsPassed) {
  struct Case {
    std::int32_t progress;
    ERoomState state;
  };
  for (const auto& c : std::vector<Case>{{3, ERoomState::Ended}, {2, ERoomState::Disable}}) {
    Home home;
    OverTime(home, c.progress, 0);
    EXPECT_EQ(home.Launch(), (std::vector<std::string>{"all"}));
    EXPECT_EQ(home.storage.FindRoom("Parlor")->RoomState, c.state) << c.progress;
    EXPECT_FALSE(home.storage.IsStarted());
    EXPECT_EQ(home.storage.EventRoomId(), "");
    // The running event's own fields are cleared at the end, while the room's record and the start
    // count stay.
    EXPECT_EQ(home.storage.Progress(), 0);
    EXPECT_EQ(home.storage.StartCount(), 1);  // survives the end
    EXPECT_EQ(home.ui.backFull, 1);           // no token left: the windows close
  }
}

TEST(EventRoomEnd, TokensThatStillPayATaskGoBackToTheRoomFirst) {
  Home home;
  home.story.finish = StoryCutscenes::Make("finish");
  // The balance of 40 covers the price of 30, so the player can still use the tokens. The event is
  // not ended; the launcher sends the player to the room scene instead.
  OverTime(home, 1, 40, {{0, 0}});  // the open quest's first task costs 30
  EXPECT_EQ(home.Launch(), (std::vector<std::string>{"all"}));
  EXPECT_EQ(home.switcher.activated, (std::vector<app::ESceneType>{app::ESceneType::MetaRoom}));
  // This flag is saved so that the return to the room happens once; the next home visit goes on to
  // the finish.
  EXPECT_TRUE(home.storage.IsShowedPreFinishCutScene());
  EXPECT_TRUE(home.storage.IsStarted());

  // Back home with 20 tokens: the finish cutscene, then the exchange and the room's state.
  home.Restart();
  // Leaves 20 tokens, fewer than the 30 the open task costs.
  home.currencies.AddCurrency(ECurrencyType::EventRoomToken, -20);
  EXPECT_EQ(home.Launch(), (std::vector<std::string>{"all"}));
  ASSERT_EQ(home.player.started.size(), 1u);
  EXPECT_TRUE(home.storage.IsStarted());  // waits for the cutscene
  // The finish waits for this signal. Only then do the exchange window open and the room get its
  // final state.
  home.player.OnFinish.Raise(home.player.started[0]);
  EXPECT_FALSE(home.storage.IsStarted());
  ASSERT_EQ(home.window.shown.size(), 1u);
  EXPECT_EQ(home.ui.opened.back(), ui::EWindowType::EventRoomTokenConverter);
  // One passed quest is below the limit of 3, so the room is not kept.
  EXPECT_EQ(home.storage.FindRoom("Parlor")->RoomState, ERoomState::Disable);
}

TEST(EventRoomEnd, ACheapestTaskAboveTheBalanceGoesStraightToTheFinish) {
  Home home;
  // With 20 tokens against a price of 30 there is nothing left to buy, so the launch skips the
  // trip to the room and finishes directly.
  OverTime(home, 0, 20, {{0, 0}});  // 30 tokens needed
  home.Launch();
  EXPECT_TRUE(home.switcher.activated.empty());
  EXPECT_FALSE(home.storage.IsStarted());
  ASSERT_EQ(home.window.shown.size(), 1u);  // 20 tokens reach the first tier
}

// A fully completed room has a state that outranks the count of passed quests, so the end must
// leave it alone.
TEST(EventRoomEnd, AFullyCompletedRoomFinishesWithoutCutscenesAndKeepsItsState) {
  Home home;
  home.story.finish = StoryCutscenes::Make("finish");
  OverTime(home, 10, 60, {});
  // Set after OverTime, because the start inside it makes the room Active.
  home.storage.ChangeStateRoom("Parlor", ERoomState::FullCompleted);
  home.Launch();
  EXPECT_TRUE(home.player.started.empty());
  EXPECT_EQ(home.storage.FindRoom("Parlor")->RoomState, ERoomState::FullCompleted);
  EXPECT_FALSE(home.storage.IsStarted());
  // The leftover 60 tokens are still exchanged; completing the room does not forfeit them.
  ASSERT_EQ(home.window.shown.size(), 1u);
}

// Runs an event to its end, goes a month ahead while Parlor's launch rule still holds, and expects
// no new start, for both states in which a room counts as finished.
TEST(EventRoomLauncher, APlayerWhoFinishedTheRoomIsNotInvitedToRestoreItAgain) {
  struct Case {
    std::int32_t progress;
    ERoomState finished;
  };
  // Parlor's launch rule holds all year.
  std::string record = kRecord;
  // The first match is the end date in Parlor's entry, and the replacement has the same ten
  // characters, so the rest of the record is unchanged.
  record.replace(record.find("01/31/2027"), 10, "12/31/2027");
  // Kept with every quest passed, or with enough of them when the time ran out.
  for (const Case& c : {Case{10, ERoomState::FullCompleted}, Case{3, ERoomState::Ended}}) {
    Home home(record);
    home.Launch();
    // The first launch already ran the tutorial step; its count is the baseline for the check at
    // the end.
    const int runs = home.tutorial.runs;
    home.Restart();
    home.storage.SetProgress(c.progress);
    // Only the completed case sets its state by hand. The other reaches Ended through the end
    // rules, since a progress of 3 meets the limit.
    if (c.finished == ERoomState::FullCompleted) home.storage.ChangeStateRoom("Parlor", ERoomState::FullCompleted);
    // Brings the finish forward to the day before the new time, so the event ends while Parlor's
    // launch rule is still in force.
    home.storage.SetEventFinishTime(engine::DateTime(2027, 1, 5));
    home.clock.now = engine::DateTime(2027, 1, 6);
    home.Launch();
    ASSERT_FALSE(home.storage.IsStarted());
    ASSERT_EQ(home.storage.FindRoom("Parlor")->RoomState, c.finished);

    // A month on, with the room's tutorial switched on.
    home.clock.now = engine::DateTime(2027, 2, 6);
    home.tutorial.available = true;
    home.Restart();
    home.Launch();
    // On 6 February Library's window is open as well, and it does not start either: the finished
    // room at the head of the list stops the launch instead of passing it on.
    EXPECT_FALSE(home.storage.IsStarted()) << c.progress;
    EXPECT_EQ(home.tutorial.runs, runs) << c.progress;
    EXPECT_EQ(home.storage.FindRoom("Parlor")->RoomState, c.finished);
  }
}

// The timer reaches the finish while the player is in the home scene. It announces the time-out
// and stops, and the saved event is left running until the next launch deals with it.
TEST(EventRoomEnd, TimeOutInTheHomeSceneIsAnnouncedOnceAndStopsTheClock) {
  Home home;
  home.Launch();
  home.Restart();
  // The start alone does not set the clock going in this scene; the launch that finds a running
  // event does.
  home.Launch();  // the clock runs towards the finish
  std::vector<EEventRoomCompleteState> completed;
  std::vector<double> ticks;
  auto onComplete =
      home.scene->complete.OnCompleteEvent.Subscribe([&](EEventRoomCompleteState s) { completed.push_back(s); });
  auto onTick =
      home.scene->timer.OnTimeLeft.Subscribe([&](engine::TimeSpan left) { ticks.push_back(left.TotalSeconds()); });
  home.clock.now = engine::DateTime(2027, 3, 1, 0, 0, 1);
  // Sixty updates of 0.1 s make 6 s past the finish. One announcement in all that time shows that
  // the timer stopped itself at the first.
  for (int i = 0; i < 60; ++i) home.scene->timer.CustomUpdate(0.1f);
  EXPECT_EQ(completed, (std::vector<EEventRoomCompleteState>{EEventRoomCompleteState::TimeOut}));
  EXPECT_FALSE(home.scene->timer.IsStarted());
  EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 0.0), 1);  // other listeners get a last zero
  EXPECT_TRUE(home.storage.IsStarted());                      // the rest waits for the next home-scene start
}

// The end step exchanges the leftover tokens at once; the room's outcome is saved when its
// settings arrive.
TEST(EventRoomEnd, TheExchangeOpensBeforeTheRoomsSettingsArrive) {
  Home home;
  OverTime(home, 3, 75);
  // Switched on only after OverTime, so the launch that starts the event is served as usual and
  // only the requests of the end are held back.
  home.settings.deferred = true;
  home.Launch();
  ASSERT_EQ(home.window.shown.size(), 1u) << "the exchange does not wait for the settings";
  EXPECT_EQ(home.ui.opened.back(), ui::EWindowType::EventRoomTokenConverter);
  EXPECT_TRUE(home.storage.IsStarted()) << "the outcome waits for them";
  // Makes sure that the end did ask for the settings; with nothing pending, Arrive would do
  // nothing and the checks after it would mislead.
  ASSERT_FALSE(home.settings.pending.empty());
  home.settings.Arrive();
  EXPECT_FALSE(home.storage.IsStarted());
  EXPECT_EQ(home.storage.FindRoom("Parlor")->RoomState, ERoomState::Ended);
  // Still one reward: the late settings complete the outcome without opening the exchange a second
  // time.
  EXPECT_EQ(home.window.shown.size(), 1u);
}

TEST(EventRoomEnd, SettingsThatDoNotLoadEndTheEventWithTheRoomAsItIs) {
  Home home;
  // A progress of 5 would keep the room as Ended if the limit were known. That it stays Active
  // shows that no outcome is chosen without settings.
  OverTime(home, 5, 0);
  home.settings.loads = false;
  fakes::LogCapture log(engine::LogLevel::Info);
  home.Launch();
  // The message is evaluated only when the check fails, and then there is a line for front() to
  // return.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_FALSE(home.storage.IsStarted());
  EXPECT_EQ(home.storage.FindRoom("Parlor")->RoomState, ERoomState::Active);

  // A room the settings no longer list ends the same way, also without a line.
  Home unlisted;
  OverTime(unlisted, 5, 0);
  // For an unlisted room the provider never calls back, so ending the event cannot depend on the
  // callback alone.
  unlisted.settings.rooms = {"Library"};
  unlisted.Launch();
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_FALSE(unlisted.storage.IsStarted());
  EXPECT_EQ(unlisted.storage.FindRoom("Parlor")->RoomState, ERoomState::Active);
}

// ---- exchange ----

TEST(EventRoomExchange, TheTierFollowsTheLeftoverTokens) {
  // Each case calls the converter directly on a fresh home without a launch, so the balance is
  // exactly the case's tokens with no start balance on top.
  struct Case {
    std::int32_t tokens;
    ECurrencyType type;   // the reward's first line
    std::int32_t amount;  // 0: no window
    bool closesWindows;
  };
  // The highest tier whose limit the balance reaches is taken. The limits are 1, 50 and 100: 49
  // stays in the first tier with 50 coins, 75 gets the second with 300, and 100 is enough for the
  // third. Zero tokens reach no tier and close the windows instead.
  const std::vector<Case> cases = {{0, ECurrencyType::Coin, 0, true},
                                   {1, ECurrencyType::Coin, 50, false},
                                   {49, ECurrencyType::Coin, 50, false},
                                   {75, ECurrencyType::Coin, 300, false},
                                   {100, ECurrencyType::Hard, 10, false}};
  for (const auto& c : cases) {
    Home home;
    home.currencies.AddCurrency(ECurrencyType::EventRoomToken, c.tokens);
    home.scene->converter.TryConvertTokens();
    EXPECT_EQ(home.ui.backFull, c.closesWindows ? 1 : 0) << c.tokens;
    if (c.amount == 0) {
      EXPECT_TRUE(home.window.shown.empty()) << c.tokens;
      continue;
    }
    ASSERT_EQ(home.window.shown.size(), 1u) << c.tokens;
    const auto& reward = *home.window.shown[0];
    EXPECT_EQ(reward.Reason(), std::optional<std::string>("RoomEventEnd"));
    EXPECT_EQ(reward.VisualDataTypeId(), economy::EVisualDataTypeId::EventRoomConvertTokens);
    EXPECT_EQ(reward.Items()->at(0).Type(), c.type) << c.tokens;
    EXPECT_EQ(reward.Items()->at(0).IntField(), c.amount) << c.tokens;
    EXPECT_EQ(home.ui.opened.back(), ui::EWindowType::EventRoomTokenConverter);
    EXPECT_EQ(home.currencies.GetCurrency(ECurrencyType::EventRoomToken), c.tokens);  // spent by the window
  }
}

TEST(EventRoomExchange, BelowEveryTierTheTokensStay) {
  // A single tier at 10 tokens and no launch entries. With 9 tokens no tier applies, which is
  // treated differently from a balance of zero only in what the player keeps.
  Home home(R"({"_exchangeBonus": [{"_currency": 10}]})");
  home.currencies.AddCurrency(ECurrencyType::EventRoomToken, 9);
  home.scene->converter.TryConvertTokens();
  EXPECT_TRUE(home.window.shown.empty());
  EXPECT_TRUE(home.ui.opened.empty());
  EXPECT_EQ(home.currencies.GetCurrency(ECurrencyType::EventRoomToken), 9);
}

// ---- analytics ----

namespace analytics_testing {

// Keeps a copy of each event in sending order, so later changes to the sender's parameters do not
// alter what was logged.
class Mediator : public contracts::IAnalyticsMediator {
 public:
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    sent.emplace_back(message, parameters);
  }
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> sent;
};

// Writes fixed values, so the shared keys are known in advance and the expected maps can be
// compared whole.
class Common : public contracts::ICommonAnalyticsHelper {
 public:
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override {
    data.emplace("Level_id", std::int64_t{4});
  }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override {
    data.emplace("LevelName", std::string("Level_4"));
  }
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override { data.emplace("Cohort", std::string("Null")); }
};

}  // namespace analytics_testing

// Drives the real start and time-out and checks the events they send: the start with its full map,
// the time-out by its action and timer.
TEST(EventRoomAnalytics, StartAndTimeOutAreReportedWithTheEventsState) {
  Home home;
  analytics_testing::Mediator mediator;
  analytics_testing::Common common;
  BattlePassStorage battlePass;
  EventBattlePassAnalyticsHelper battlePassHelper(battlePass, home.clock);
  BattlePassProgressAnalytics battlePassKeys(battlePassHelper);
  EventRoomAnalyticsReporter reporter(home.storage, home.currencies, home.clock, mediator, common, {&battlePassKeys});
  // Built before the launch, since it learns of the start through the controllers' events and
  // would miss one raised earlier. The null last argument means that there is no designs tab to
  // follow.
  EventRoomMetaTracker tracker(home.scene->start, home.scene->complete, reporter, home.storage, home.currencies,
                               mediator, nullptr);

  home.Launch();
  ASSERT_EQ(mediator.sent.size(), 1u);
  // These names refer into the mediator's list, which may move when a further event is added, so
  // they are used up before the timer is run.
  const auto& [name, start] = mediator.sent[0];
  EXPECT_EQ(name, "RoomEvent");
  // The timer is in minutes: from noon on 29 December to midnight on 1 March is 61.5 days, or
  // 88560 minutes. The room key of this event ends in a space, and the comparison is exact, so the
  // space counts.
  const contracts::AnalyticsParameters expected = {
      {"Action", std::string("Start")},
      {"Design", std::string("None")},
      {"Timer", (engine::DateTime(2027, 3, 1) - home.clock.now).TotalMinutes()},
      {"Points", std::int64_t{20}},
      {"CollectPoints", std::int64_t{20}},
      {"Room_Id ", std::string("Parlor")},
      {"Level_id", std::int64_t{4}},
      {"LevelName", std::string("Level_4")},
      {"Cohort", std::string("Null")}};
  EXPECT_EQ(start, expected);

  // The timer is started by hand because the launch that begins an event does not do it and no
  // second visit is made here.
  home.scene->timer.Start(home.storage.EventFinishTime());
  home.clock.now = engine::DateTime(2027, 3, 2);
  home.scene->timer.CustomUpdate(0.5f);
  ASSERT_EQ(mediator.sent.size(), 2u);
  EXPECT_EQ(std::get<std::string>(mediator.sent[1].second.at("Action")), "TimeOut");
  // The clock is a day past the finish, and the reported time is held at zero instead of going
  // negative.
  EXPECT_EQ(std::get<double>(mediator.sent[1].second.at("Timer")), 0.0);
  tracker.Dispose();
}

namespace analytics_testing {

// Does nothing itself; the tracker needs only the click event that comes with the interface, and
// the test raises it.
struct DesignsTab : IEventRoomDesignsWindowContainer {
  meta::EJournalWindowType WindowType() const override { return meta::EJournalWindowType::Designs; }
  void SetParent(engine::GameObject*) override {}
  void Show() override {}
  void Hide() override {}
  void Appear() override {}
};

}  // namespace analytics_testing

TEST(EventRoomAnalytics, ADesignsTabPlayButtonSendsUIClickWithTheRoomItOpens) {
  Home home;
  analytics_testing::Mediator mediator;
  analytics_testing::Common common;
  BattlePassStorage battlePass;
  EventBattlePassAnalyticsHelper battlePassHelper(battlePass, home.clock);
  BattlePassProgressAnalytics battlePassKeys(battlePassHelper);
  EventRoomAnalyticsReporter reporter(home.storage, home.currencies, home.clock, mediator, common, {&battlePassKeys});
  analytics_testing::DesignsTab tab;
  EventRoomMetaTracker tracker(home.scene->start, home.scene->complete, reporter, home.storage, home.currencies,
                               mediator, &tab);
  home.Launch();
  // Drops the start event, so the click is the one entry left to check.
  mediator.sent.clear();
  home.currencies.SetCurrency(ECurrencyType::Life, 3);
  // The event runs in Parlor while the chosen room is now Library. The click must name the chosen
  // one, as the tab stores it before it raises the click.
  home.storage.SetCurrentEventRoomId("Library");

  tab.OnClickDesignItem.Raise();
  ASSERT_EQ(mediator.sent.size(), 1u);
  EXPECT_EQ(mediator.sent[0].first, "UIClick");
  const contracts::AnalyticsParameters expected = {
      {"IdButton", std::string("RoomEvent")}, {"Room_Id", std::string("Library")},
      {"UI", std::string("TaskLog")},         {"Life", std::int64_t{3}},
      {"Level_id", std::int64_t{4}},          {"LevelName", std::string("Level_4")},
      {"Cohort", std::string("Null")}};
  EXPECT_EQ(mediator.sent[0].second, expected) << "no timer, points or marks";
  tracker.Dispose();
  // Raised once more after Dispose, so a subscription left on the tab would show up as a second
  // event.
  tab.OnClickDesignItem.Raise();
  EXPECT_EQ(mediator.sent.size(), 1u) << "nothing after the scene's end";
}

// One event goes out for each change of the token balance, whether it rises or falls and even
// after the finish. Other currencies and a change of zero send nothing.
TEST(EventRoomAnalytics, LevelsReportEveryChangeOfTheTokenBalanceAsEarnPoints) {
  struct Case {
    const char* name;
    ECurrencyType currency;
    std::int32_t change;
    engine::DateTime now;
    std::size_t sent;
    std::int64_t points;
  };
  const engine::DateTime before(2027, 2, 28, 12, 0, 0);
  // Points are the balance after the change, starting from 20: a gain of 4 gives 24 and a spend of
  // 5 gives 15.
  const std::vector<Case> cases = {
      {"marks of a won level", ECurrencyType::EventRoomToken, 4, before, 1, 24},
      {"a spend", ECurrencyType::EventRoomToken, -5, before, 1, 15},
      {"after the finish", ECurrencyType::EventRoomToken, 4, engine::DateTime(2027, 3, 2), 1, 24},
      {"coins", ECurrencyType::Coin, 4, before, 0, 0},
      {"no marks", ECurrencyType::EventRoomToken, 0, before, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Home home;
    // The launch comes before the tracker is built, so the 20 starting tokens are not counted
    // among its events.
    home.Launch();
    analytics_testing::Mediator mediator;
    analytics_testing::Common common;
    BattlePassStorage battlePass;
    EventBattlePassAnalyticsHelper battlePassHelper(battlePass, home.clock);
    BattlePassProgressAnalytics battlePassKeys(battlePassHelper);
    EventRoomAnalyticsReporter reporter(home.storage, home.currencies, home.clock, mediator, common, {&battlePassKeys});
    EventRoomCoreAnalyticsTracker tracker(home.currencies, reporter);
    home.clock.now = c.now;
    // The level's marks are counted before they are credited.
    home.storage.SetFullCountMarks(home.storage.FullCountMarks() + 4);
    home.currencies.AddCurrency(c.currency, c.change);
    ASSERT_EQ(mediator.sent.size(), c.sent);
    tracker.Dispose();
    // A real change of the watched balance, made after Dispose, so an unchanged count can only
    // mean that the tracker has stopped listening.
    home.currencies.AddCurrency(ECurrencyType::EventRoomToken, 1);
    EXPECT_EQ(mediator.sent.size(), c.sent) << "none after the level";
    if (!c.sent) continue;
    const auto& [name, data] = mediator.sent[0];
    EXPECT_EQ(name, "RoomEvent");
    EXPECT_EQ(std::get<std::string>(data.at("Action")), "EarnPoints");
    EXPECT_EQ(std::get<std::string>(data.at("Design")), "None");
    EXPECT_EQ(std::get<std::int64_t>(data.at("Points")), c.points);
    // Collected marks come from their own counter, 20 + 4, and not from the balance. That is why
    // the spend also reports 24 here, while its points are 15.
    EXPECT_EQ(std::get<std::int64_t>(data.at("CollectPoints")), 24) << "the start balance and the level's marks";
    EXPECT_EQ(std::get<std::string>(data.at("Room_Id ")), "Parlor");
    // At noon on 28 February 720 minutes remain until the finish. In the case after the finish the
    // difference is negative, and zero is expected.
    EXPECT_EQ(std::get<double>(data.at("Timer")),
              std::max(0.0, (home.storage.EventFinishTime() - c.now).TotalMinutes()));
    EXPECT_GE(std::get<double>(data.at("Timer")), 0.0);
  }
}

// ---- debug tab ----

TEST(EventRoomDebug, ForceStartEndResetAndTokens) {
  Home home;
  // The storage is passed twice because it fills two roles for the model.
  EventRoomDebugModel debug(home.currencies, home.storage, home.storage, home.switcher, home.scene->complete,
                            home.scene->start, home.settings);
  EXPECT_EQ(debug.RoomIds(), (std::vector<std::string>{"Parlor", "Library"}));
  home.Launch();
  // Hides the building that a start shows by default. If it is visible again after the forced
  // start, the room's record was made anew and not just marked as running.
  home.storage.SetBuildingVisible(EBuildingId::ROOM_SOFA, false);
  home.storage.OpenQuests().push_back({2, 0});

  // A fresh start in the running room: its record anew from the defaults, quests kept.
  debug.ForceStart("Parlor");
  EXPECT_TRUE(home.storage.GetBuildingVisible("Parlor", EBuildingId::ROOM_SOFA));
  // A forced start takes the configured length of 72 hours from now, here noon on 1 January, and
  // not the end of a launch window as a normal start does.
  EXPECT_EQ(home.storage.EventFinishTime(), home.clock.now.AddHours(72));
  // The start balance is added again: 20 from the launch and 20 from the forced start.
  EXPECT_EQ(home.currencies.GetCurrency(ECurrencyType::EventRoomToken), 40);
  EXPECT_EQ(home.storage.GetOpenQuests().size(), 1u);
  EXPECT_EQ(home.switcher.activated.size(), 1u);

  debug.ResetQuests();
  EXPECT_TRUE(home.storage.GetOpenQuests().empty());
  // Resetting the quests does not reload the scene, so the count of activations stays where the
  // forced start left it.
  EXPECT_EQ(home.switcher.activated.size(), 1u);

  // Adds a signed whole number and returns the new balance as text.
  EXPECT_EQ(debug.AddTokens("5"), "45");
  EXPECT_EQ(debug.AddTokens("-5"), "40");
  EXPECT_EQ(debug.AddTokens("five"), "40");
  // Text that is not a number to its last character is refused as a whole; reading only the
  // leading 5 would have given 45.
  EXPECT_EQ(debug.AddTokens("5x"), "40");

  // Unlike the end by time-out, the forced end resets the start count, exchanges nothing and
  // switches the scene itself.
  debug.ForceEnd();
  EXPECT_FALSE(home.storage.IsStarted());
  EXPECT_EQ(home.storage.StartCount(), 0);
  EXPECT_EQ(home.storage.FindRoom("Parlor")->RoomState, ERoomState::Disable);
  EXPECT_EQ(home.currencies.GetCurrency(ECurrencyType::EventRoomToken), 40);  // no exchange
  EXPECT_EQ(home.switcher.activated.size(), 2u);
}

}  // namespace event_room_home_test
