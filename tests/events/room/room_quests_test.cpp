// The room's quests: built from the room's graph, finished task by task, passing with
// their successors opened once all their predecessors passed; a task paid in tokens
// when its cutscene ends, in the one change that also keeps the cutscene's buildings.

#include "events/room/scene/room_quests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/game_time.h"
#include "economy/currencies/currency_storage.h"
#include "economy/reward_state/reward_memory.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_completion.h"
#include "events/room/scene/room_cutscene_storage.h"
#include "events/room/scene/room_rewards.h"
#include "events/room/scene/room_settings.h"
#include "fakes/counting_save_layer.h"
#include "fakes/hud_doubles.h"
#include "fakes/storage_transactions.h"
#include "meta/buildings/building_storage_proxy.h"
#include "room_quest_state_double.h"
#include "room_settings_double.h"
#include "ui/windows/ui_controller.h"

namespace room_quests_test {

// The currency every task price in these tests is checked against and paid in. It also keys the
// fake balance map, so setting that entry sets what the executor can spend.
constexpr auto kToken = economy::ECurrencyType::EventRoomToken;

// Quest 0 opens 1 and 2; 3 waits for both; quest 1 has two tasks.
std::shared_ptr<events::IEventRoomSettings> FourQuests() {
  // Tasks differ only in price here. The prices come to 5 for quest 0, 2 and 3 for quest 1, 4 for
  // quest 2 and 8 for quest 3.
  const auto task = [](int price) { return R"({"Price": )" + std::to_string(price) + R"(, "Description": "T"})"; };
  // Successors are named by the exit port as "id.enter", and predecessors follow from that: q3 is
  // listed by both q1 and q2, so it has two. Only q0 gives an anchor point.
  const std::string graph = R"({"nodes": [
    {"id": "q0", "type": "QuestNode", "ports": {"exit": ["q1.enter", "q2.enter"]},
     "data": {"Id": 0, "Number": 0, "AnchorPointId": "sofa", "Task": [)" +
                            task(5) + R"(]}},
    {"id": "q1", "type": "QuestNode", "ports": {"exit": ["q3.enter"]},
     "data": {"Id": 1, "Number": 1, "Task": [)" +
                            task(2) + ", " + task(3) + R"(]}},
    {"id": "q2", "type": "QuestNode", "ports": {"exit": ["q3.enter"]},
     "data": {"Id": 2, "Number": 2, "Task": [)" +
                            task(4) + R"(]}},
    {"id": "q3", "type": "QuestNode", "data": {"Id": 3, "Number": 3, "Task": [)" +
                            task(8) + R"(]}}]})";
  auto read = meta::ReadQuestGraph(graph, "four");
  EXPECT_TRUE(read) << read.Error().Text();
  // The boxes sit at 2 and 4 passed quests, and the graph has four quests. The completion tests
  // lean on both numbers: 2 is where the room starts to be kept, 4 is the whole room.
  return std::make_shared<events::EventRoomSettingsAssets>(
      std::vector<meta::ProgressRewardItem>{{2, "A", {}, {}}, {4, "B", {}, {}}}, *read,
      contracts::AssetReferenceAtlasedSprite{});
}

// A settings double that already holds the four-quest graph. A test that needs another graph or
// other boxes replaces the settings member before the code that reads it runs.
struct InstantSettings : room_testing::RoomSettingsDouble {
  InstantSettings() { settings = FourQuests(); }
};

// The state, settings and database must stay declared before the builder, and the builder before
// the controller, because members are constructed in declaration order and the later ones take the
// earlier ones. No quest is open until a test calls Initialize, which leaves room to prepare the
// state first.
struct Quests {
  room_testing::QuestStateDouble state;
  InstantSettings settings;
  events::EventRoomQuestDatabase database;
  events::EventRoomQuestBuilder builder{settings, state, database};
  events::EventRoomQuestController controller{builder, database, state};
};

// Keeps the order of the open list, so comparisons against it check the order of opening as well
// as the ids.
std::vector<std::int32_t> OpenIds(const room_testing::QuestStateDouble& state) {
  std::vector<std::int32_t> ids;
  for (const auto& info : state.open) ids.push_back(info.Id);
  return ids;
}

TEST(EventRoomQuests, AQuestPassesWithItsLastTaskAndOpensSuccessorsWhoseEveryPredecessorPassed) {
  Quests q;
  int resets = 0;
  // Subscribed ahead of Initialize, because the reset is raised during that call and a later
  // listener would miss it.
  auto reset = q.controller.OnRoomReset.Subscribe([&resets] { ++resets; });
  q.controller.Initialize();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(OpenIds(q.state), std::vector<std::int32_t>{0});
  ASSERT_NE(q.builder.GetEventRoomQuestFromId(0), nullptr);
  EXPECT_EQ(q.builder.GetEventRoomQuestFromId(0)->AnchorPointId(), "sofa");

  // Everything is in place by the time listeners hear of the pass.
  std::vector<std::string> heard;
  // The listener writes down progress and the open count as they stand inside the callback, not
  // after QuestFinish returns. Raising the event before the state is updated would therefore
  // change the text. A null quest would be written as -1.
  auto finished = q.controller.OnFinishQuest.Subscribe([&](const meta::IQuest* quest) {
    heard.push_back(std::to_string(quest ? quest->Id() : -1) + " progress " + std::to_string(q.state.progress) +
                    " open " + std::to_string(q.state.open.size()));
  });
  // Quest 0 has one task, so this single call passes it: progress goes from 0 to 1 and quests 1
  // and 2 open, which the listener records as "0 progress 1 open 2".
  q.controller.QuestFinish(0);
  EXPECT_EQ(heard, std::vector<std::string>{"0 progress 1 open 2"});
  EXPECT_EQ(OpenIds(q.state), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(q.state.passed, std::vector<std::int32_t>{0});

  // The first of two tasks only moves the quest on.
  q.controller.QuestFinish(1);
  EXPECT_EQ(heard.size(), 1u);
  // Entry 0 is quest 1, as the open list was just shown to be 1, 2. Its task index moves from 0 to
  // 1 while the quest stays open.
  EXPECT_EQ(q.state.open[0].Task, 1);
  q.controller.QuestFinish(1);
  EXPECT_EQ(OpenIds(q.state), std::vector<std::int32_t>{2}) << "quest 3 still waits for quest 2";
  // With 0, 1 and 2 passed, both predecessors of quest 3 are done and it opens. Progress counts
  // passed quests, not tasks, so it is 3 although four tasks were finished.
  q.controller.QuestFinish(2);
  EXPECT_EQ(OpenIds(q.state), std::vector<std::int32_t>{3});
  EXPECT_EQ(q.state.progress, 3);

  // A quest that is not open changes and saves nothing.
  const int saves = q.state.saves;
  q.controller.QuestFinish(1);
  // The finish event is still raised for a quest that already passed. The last entry before this
  // call began with "2 ", so "1 " proves a new one was added; listeners must not take the event as
  // proof that progress moved.
  EXPECT_EQ(heard.back().substr(0, 2), "1 ");
  EXPECT_EQ(q.state.saves, saves);
  EXPECT_EQ(q.state.progress, 3);
}

TEST(EventRoomQuests, RoomStartReopensAQuestLostBetweenTheListsAndOnlyTheEventsRoomIsRebuilt) {
  {
    Quests q;
    // Quest 1 is in neither list although its predecessor 0 has passed. Initialize has to find it
    // from the graph; quest 3 must stay shut because 1 has not passed.
    q.state.passed = {0, 2};
    q.state.progress = 2;
    q.controller.Initialize();
    EXPECT_EQ(OpenIds(q.state), std::vector<std::int32_t>{1});
    // The stored progress is not taken as it stands: it drops from 2 to 1 when the lost quest is
    // reopened.
    EXPECT_EQ(q.state.progress, 1);
  }
  {
    Quests q;
    q.state.currentRoom = "Library";  // an older room visited from the journal
    int built = 0;
    auto onBuilt = q.builder.OnQuestsBuild.Subscribe([&built] { ++built; });
    q.controller.Initialize();
    // The built event is raised even when no quests are built for the room, so listeners waiting
    // for it still go on.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(q.database.Count(), 0u);
    EXPECT_TRUE(q.state.open.empty());
  }
}

TEST(EventRoomQuests, ARoomQuestIsFoundByItsIdAsItsNumberAndItsNodesAreHandedInGraphOrder) {
  auto read = meta::ReadQuestGraph(R"({"nodes": [
    {"id": "a", "type": "QuestNode", "ports": {"exit": ["b.enter"]}, "data": {"Id": 7, "Number": 0, "Task": []}},
    {"id": "b", "type": "QuestNode", "data": {"Id": 3, "Number": 1, "Task": []}}]})",
                                   "numbered");
  ASSERT_TRUE(read) << read.Error().Text();
  Quests q;
  // Replaces the four-quest graph before Initialize reads it. The ids 7 and 3 differ from the
  // Number fields 0 and 1, so a lookup by the wrong field would show, and they descend, so sorting
  // by id would show too.
  q.settings.settings = std::make_shared<events::EventRoomSettingsAssets>(
      std::vector<meta::ProgressRewardItem>{}, *read, contracts::AssetReferenceAtlasedSprite{});
  q.controller.Initialize();
  ASSERT_NE(q.database.GetByNumber(3), nullptr);
  EXPECT_EQ(q.database.GetByNumber(3)->Id(), 3);
  EXPECT_EQ(q.database.GetByNumber(0), nullptr) << "a node's Number field plays no part in the room";

  // Also for a room that is not the event's, whose quests are not built.
  q.state.currentRoom = "Library";
  std::vector<std::int32_t> ids;
  // The nodes arrive through a callback that runs before the call returns, which is why the local
  // list can be compared right after it.
  q.builder.GetEventRoomQuestNodes("Library", [&ids](std::vector<meta::QuestNode> nodes) {
    for (const auto& node : nodes) ids.push_back(node.Id);
  });
  EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 3}));
}

// Records the cutscenes asked for and plays none. The tests raise OnStart and OnBeforeFinish
// themselves, so they decide what happens while a cutscene is running.
class FakeCutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool) override { started.push_back(cutscene); }
  std::vector<contracts::CutsceneDataPtr> started;
};

// Window double whose switching flag the test turns on and off to hold the executor in its wait.
// Both ways of opening a window go into one list, so the tests don't tell a queued window from a
// single one.
class SwitchingWindows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType w) override { opened.push_back(w); }
  void OpenSingle(ui::EWindowType w) override { opened.push_back(w); }
  void BackOnce() override {}
  void BackFull() override { ++backFull; }
  bool switching = false;
  std::vector<ui::EWindowType> opened;
  int backFull = 0;
};

// Everything a payment needs, with quest 0 already open because the constructor initializes the
// controller. The executor comes last since it takes the members above it. The fake balance is
// left for the test to set.
struct Payment {
  Quests q;
  fakes::FakeCurrencyStorage tokens;
  FakeCutscenes cutscenes;
  fakes::CountingTransactions transactions;
  events::EventRoomCutsceneStorageSwitch storageSwitch{cutscenes, &transactions};
  SwitchingWindows windows;
  app::testing::FiberTestDouble fibers;
  events::EventRoomQuestExecutor executor{tokens, q.controller, cutscenes, storageSwitch, windows, fibers};

  Payment() { q.controller.Initialize(); }
  // Dereferences the lookup unchecked, so the id must be one of the built quests, 0 to 3.
  const meta::IQuest& Quest(int id) { return *q.database.Get(id); }
};

TEST(EventRoomQuestPayment, TokensAreCheckedBeforeTheCutsceneAndSpentWithTheQuestAndTheMergeInOneChange) {
  Payment p;
  p.tokens.balances[kToken] = 7;
  auto cutscene = std::make_shared<contracts::CutsceneData>("sofa", contracts::CutsceneSteps{});
  // This is a copy, so the cutscene is attached to the task handed to Execute and not to the one
  // in the quest database.
  meta::Task task = p.Quest(0).Task()[0];
  task.SetSceneData(cutscene);

  // The merge of the cutscene's buildings, and the payment, seen from inside the change.
  std::vector<std::string> inChange;
  // The three listeners write into one list, so it shows both the order of the steps and whether a
  // transaction was open at each.
  auto onSwitch = p.storageSwitch.OnStorageSwitch.Subscribe([&](bool toOverlay) {
    inChange.push_back(std::string(toOverlay ? "overlay" : "merge") + (p.transactions.InScope() ? " in" : " out"));
  });
  auto onSpend = p.tokens.OnChange.Subscribe([&](economy::ECurrencyType, std::int32_t, std::int32_t) {
    inChange.push_back(std::string("spend") + (p.transactions.InScope() ? " in" : " out"));
  });
  auto onPass = p.q.controller.OnFinishQuest.Subscribe([&](const meta::IQuest*) {
    inChange.push_back(std::string("pass") + (p.transactions.InScope() ? " in" : " out"));
  });

  // The balance of 7 covers the price of 5, so the cutscene starts and the executor counts as
  // showing it. That flag is also what makes the second call below do nothing.
  p.executor.Execute(p.Quest(0), task);
  ASSERT_EQ(p.cutscenes.started.size(), 1u);
  EXPECT_TRUE(p.executor.IsShowCutscene());
  p.executor.Execute(p.Quest(0), task);  // a second tap while it plays
  EXPECT_EQ(p.cutscenes.started.size(), 1u);

  // The start moves the building store to the overlay outside of any transaction. No change may
  // stay open for the length of a cutscene, hence "overlay out" in the list below.
  p.cutscenes.OnStart.Raise(cutscene);
  EXPECT_EQ(p.tokens.balances[kToken], 7) << "nothing is spent while the cutscene plays";
  EXPECT_EQ(OpenIds(p.q.state), std::vector<std::int32_t>{0});

  p.windows.switching = true;  // the cutscene window is closing
  // The payment hangs on this event: 7 less 5 leaves 2, quest 0 passes, and the buildings are
  // merged last, all within the same open change.
  p.cutscenes.OnBeforeFinish.Raise(cutscene);
  EXPECT_EQ(p.tokens.balances[kToken], 2);
  EXPECT_EQ(p.q.state.passed, std::vector<std::int32_t>{0});
  // The merge has to come before the change closes. If it fell outside, a kill between the two
  // could keep the payment and lose the buildings, or the other way round.
  EXPECT_EQ(inChange, (std::vector<std::string>{"overlay out", "spend in", "pass in", "merge in"}));
  EXPECT_EQ(p.transactions.opened, 1);

  // The bubbles come back once the windows have settled.
  p.fibers.Frame(3);
  // Three frames pass with the windows still switching and the executor stays busy. One frame
  // after the switch ends it lets go and steps fully back once.
  EXPECT_TRUE(p.executor.IsShowCutscene());
  p.windows.switching = false;
  p.fibers.Frame();
  EXPECT_FALSE(p.executor.IsShowCutscene());
  EXPECT_EQ(p.windows.backFull, 1);
}

TEST(EventRoomQuestPayment, TooFewTokensOpenTheTutorAfterTheWindowSwitchAndAShrunkBalanceStillFinishesTheQuest) {
  {
    Payment p;
    // One token short of the price of 5, so the check refuses before any cutscene is started.
    p.tokens.balances[kToken] = 4;
    p.windows.switching = true;  // the confirm window is closing
    p.executor.Execute(p.Quest(0), p.Quest(0).Task()[0]);
    EXPECT_TRUE(p.cutscenes.started.empty());
    // The tutor is held back for as long as the confirm window is closing and opens on the first
    // frame after that, so the two windows don't overlap.
    p.fibers.Frame(2);
    EXPECT_TRUE(p.windows.opened.empty());
    p.windows.switching = false;
    p.fibers.Frame();
    EXPECT_EQ(p.windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::EventRoomTutor});
    EXPECT_EQ(p.tokens.balances[kToken], 4);
    EXPECT_EQ(OpenIds(p.q.state), std::vector<std::int32_t>{0});
  }
  {
    Payment p;
    // Exactly the price, which is enough: the check refuses a balance below the price, not one
    // equal to it.
    p.tokens.balances[kToken] = 5;
    auto cutscene = std::make_shared<contracts::CutsceneData>("sofa", contracts::CutsceneSteps{});
    meta::Task task = p.Quest(0).Task()[0];
    task.SetSceneData(cutscene);
    p.executor.Execute(p.Quest(0), task);
    p.cutscenes.OnStart.Raise(cutscene);
    // The balance falls below the price after the check has passed. The spend then takes nothing,
    // leaving 1 and not 0 or -4, while the quest is finished all the same.
    p.tokens.balances[kToken] = 1;
    p.cutscenes.OnBeforeFinish.Raise(cutscene);
    EXPECT_EQ(p.tokens.balances[kToken], 1) << "the spend refuses what is not there";
    EXPECT_EQ(p.q.state.passed, std::vector<std::int32_t>{0}) << "the balance was checked before the cutscene";
  }
  {
    // A task without a cutscene is paid at once.
    Payment p;
    p.tokens.balances[kToken] = 5;
    // The task carries no scene data, so payment and pass happen inside Execute, with neither
    // cutscene event raised.
    p.executor.Execute(p.Quest(0), p.Quest(0).Task()[0]);
    EXPECT_EQ(p.tokens.balances[kToken], 0);
    EXPECT_EQ(p.q.state.passed, std::vector<std::int32_t>{0});
  }
}

// Holds the wiggle's completion callback until the test runs it, which opens a gap to look at the
// state between remembering a reward and showing it. A second wiggle would overwrite a callback
// not yet run.
class WigglingBar : public events::IEventRoomProgressBarController {
 public:
  void WiggleBox(std::int32_t index, std::function<void()> onDone) override {
    wiggled.push_back(index);
    pending = std::move(onDone);
  }
  bool TryRemoveRewardBox(std::int32_t index) override {
    removed.push_back(index);
    return true;
  }
  std::vector<std::int32_t> wiggled;
  std::vector<std::int32_t> removed;
  std::function<void()> pending;
};

class ShownRewards : public economy::IRewardsController {
 public:
  void ShowRewardEnqueue(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  void ShowRewardSingle(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  std::vector<economy::RewardInfoPtr> shown;
};

// A reward memory that compares rewards by pointer, so the same reward added twice is kept once,
// while two separate rewards with equal items would both be kept.
class Memory : public economy::IRewardMemoryStorage {
 public:
  const std::vector<economy::RewardInfoPtr>& RecordedRewards() const override { return rewards; }
  void ForgetReward(const economy::RewardInfoPtr& reward) override { std::erase(rewards, reward); }
  void AddReward(const economy::RewardInfoPtr& reward) override {
    if (!ContainsReward(reward)) rewards.push_back(reward);
  }
  bool ContainsReward(const economy::RewardInfoPtr& reward) const override {
    return std::find(rewards.begin(), rewards.end(), reward) != rewards.end();
  }
  std::vector<economy::RewardInfoPtr> rewards;
};

TEST(EventRoomRewardBoxes, TheBoxAtTheRoomsProgressPaysOnceAndIsKeptByTheRewardMemoryThroughItsWiggle) {
  room_testing::QuestStateDouble state;
  InstantSettings settings;
  // Two boxes share the threshold 3 with different coin amounts, so the payout shows which one was
  // chosen. The graph is null because the boxes work from the thresholds and the room's progress
  // alone.
  settings.settings = std::make_shared<events::EventRoomSettingsAssets>(
      std::vector<meta::ProgressRewardItem>{{3, "A", {}, {{economy::ECurrencyType::Coin, 100}}},
                                            {3, "Twin", {}, {{economy::ECurrencyType::Coin, 999}}},
                                            {6, "B", {}, {}},
                                            {10, "C", {}, {}}},
      nullptr, contracts::AssetReferenceAtlasedSprite{});
  WigglingBar bar;
  ShownRewards rewards;
  Memory memory;
  fakes::CountingTransactions transactions;
  events::EventRoomRewardBoxController boxes(settings, state, bar, rewards, &memory, &transactions);

  struct Case {
    std::int32_t progress;
    std::vector<std::int32_t> wiggled;  // all so far
    const char* reason;                 // of the last reward shown; "" for none new
    economy::EVisualDataTypeId visual;
  };
  std::size_t shown = 0;
  // The cases run in order on one controller, each building on the last. Going from 5 to 10 passes
  // over the box at 6, which is not paid: a box must match the progress exactly. The box at 10,
  // the highest threshold, gets the finishing visual.
  for (const Case& c : {
           Case{3, {3}, "EventRoom3Progress", economy::EVisualDataTypeId::EventRoomSaveRoom},
           Case{3, {3}, "", {}},  // caught up already: nothing twice
           Case{5, {3}, "", {}},  // no box there
           Case{10, {3, 10}, "EventRoom10Progress", economy::EVisualDataTypeId::EventRoomFinish},
       }) {
    state.progress = c.progress;
    bar.OnUpdatedProgress.Raise();
    EXPECT_EQ(bar.wiggled, c.wiggled) << c.progress;
    // The animated progress catches up even where there is no box, as at 5. It is also what keeps
    // a repeated update at 3 from paying again.
    EXPECT_EQ(state.lastAnimated, c.progress);
    if (std::string(c.reason).empty()) {
      EXPECT_EQ(rewards.shown.size(), shown) << c.progress;
      continue;
    }
    // Remembered before the wiggle: a kill now shows it at the next start.
    ASSERT_EQ(memory.rewards.size(), shown + 1);
    EXPECT_EQ(rewards.shown.size(), shown);
    // Ending the wiggle shows the very reward that was remembered and removes the box. The box is
    // named by its threshold, 3 or 10, not by its position in the list.
    bar.pending();
    ASSERT_EQ(rewards.shown.size(), ++shown);
    EXPECT_EQ(rewards.shown.back(), memory.rewards.back());
    EXPECT_EQ(rewards.shown.back()->Reason(), std::optional<std::string>(c.reason));
    EXPECT_EQ(rewards.shown.back()->VisualDataTypeId(), c.visual);
    EXPECT_EQ(bar.removed.back(), c.progress);
  }
  // The first of two boxes at one threshold is the one paid.
  ASSERT_NE(rewards.shown.front()->Items(), nullptr);
  EXPECT_EQ(rewards.shown.front()->Items()->at(0).IntField(), 100);
  // One transaction for each of the two boxes paid; the updates that paid nothing opened none.
  EXPECT_EQ(transactions.opened, 2);
}

TEST(EventRoomQuestPayment, AKillDuringTheCutscenePaysNothingAndItsEndSavesTokensAndQuestInOneCommit) {
  fakes::SaveLayer layer;
  events::EventRoomStorage rooms;
  economy::CurrencyStorage currency;
  layer.Load({&rooms, &currency});
  rooms.SetIsStarted(true);
  rooms.SetEventRoomId("Parlor");
  currency.AddCurrency(kToken, 7);

  // One storage object fills all three roles the view asks for, so quests, progress and the
  // current room are saved under the same key.
  events::EventRoomQuestStateView state(rooms, rooms, rooms);
  InstantSettings settings;
  events::EventRoomQuestDatabase database;
  events::EventRoomQuestBuilder builder(settings, state, database);
  events::EventRoomQuestController controller(builder, database, state);
  controller.Initialize();
  FakeCutscenes cutscenes;
  events::EventRoomCutsceneStorageSwitch storageSwitch(cutscenes, &layer.transactions);
  SwitchingWindows windows;
  app::testing::FiberTestDouble fibers;
  events::EventRoomQuestExecutor executor(currency, controller, cutscenes, storageSwitch, windows, fibers);

  auto cutscene = std::make_shared<contracts::CutsceneData>("sofa", contracts::CutsceneSteps{});
  meta::Task task = database.Get(0)->Task()[0];
  task.SetSceneData(cutscene);
  executor.Execute(*database.Get(0), task);
  cutscenes.OnStart.Raise(cutscene);

  // What a restart now would find.
  const auto restart = [&layer] {
    auto reloaded = std::make_unique<std::pair<events::EventRoomStorage, economy::CurrencyStorage>>();
    storage::PrefsStorageBehaviour prefs(*layer.store);
    storage::StorageDefaultValueDatabase defaults;
    storage::StorageTransactions transactions(prefs);
    storage::DataStorageMediator mediator(prefs, defaults, {&reloaded->first, &reloaded->second}, transactions);
    return reloaded;
  };
  {
    const auto killed = restart();
    // The cutscene has started but nothing has been committed for it: all 7 tokens are there and
    // quest 0 has not passed, so the player can simply play it again.
    EXPECT_EQ(killed->second.GetCurrency(kToken), 7);
    EXPECT_TRUE(killed->first.GetQuestsPassed().empty());
  }
  const std::size_t commits = layer.saves.Commits.size();
  cutscenes.OnBeforeFinish.Raise(cutscene);
  // Exactly one more commit, and it must hold both keys. Two commits would leave a moment where
  // the tokens are gone and the quest is not passed.
  ASSERT_EQ(layer.saves.Commits.size(), commits + 1);
  const auto& keys = layer.saves.Commits.back();
  EXPECT_NE(std::find(keys.begin(), keys.end(), "EventRoomStorageData"), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), "CurrencyData"), keys.end());
  const auto finished = restart();
  // 7 less the price of 5, read back from the store.
  EXPECT_EQ(finished->second.GetCurrency(kToken), 2);
  EXPECT_EQ(finished->first.GetQuestsPassed(), std::vector<std::int32_t>{0});
  EXPECT_EQ(finished->first.Progress(), 1);
}

// Stop raises a time left of zero from inside the call, so a controller that stops the clock while
// completing the room hears a time-out at once. The tests rely on this to show that the second
// event is not announced.
class FakeTimer : public events::IEventRoomTimerController {
 public:
  void Start(engine::DateTime) override {}
  void Stop() override {
    ++stops;
    OnTimeLeft.Raise(engine::TimeSpan::Zero);
  }
  bool ShowsRunningRoom() const override { return true; }
  bool TimeIsOver() const override { return false; }
  int stops = 0;
};

// Time stands still, so the saved finish time can be compared for equality.
class FixedNow : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = engine::DateTime::FromTicks(638'000'000'000'000'000);
};

// Does nothing on its own. The tests set the progress in the storage and raise OnFinishQuest by
// hand, in that order, because the controller reads the progress when the event arrives.
class FinishingQuests : public events::IEventRoomQuestController {
 public:
  void RoomStart() override {}
  void QuestFinish(std::int32_t) override {}
  void ResetQuests() override {}
};

// The completion controller over a real room storage, with the started room "Parlor" added so that
// its state can be read back. The list of heard states is declared before the subscription that
// fills it.
struct Completion {
  events::EventRoomStorage storage;
  InstantSettings settings;  // four quests, the first box at two
  FixedNow now;
  FakeTimer timer;
  FinishingQuests quests;
  events::MetaEventRoomCompleteController controller{storage, storage, settings, now, timer, quests, nullptr};
  std::vector<events::EEventRoomCompleteState> heard;
  engine::Subscription onComplete =
      controller.OnCompleteEvent.Subscribe([this](events::EEventRoomCompleteState state) { heard.push_back(state); });

  Completion() {
    storage.SetIsStarted(true);
    storage.SetEventRoomId("Parlor");
    storage.TryAddRoom("Parlor");
  }
  events::ERoomState RoomState() const { return storage.FindRoom("Parlor")->RoomState; }
};

TEST(EventRoomCompletion, TheLastQuestCompletesTheRoomAndTheClockEndsItByTheQuestsPassed) {
  using events::EEventRoomCompleteState;
  using events::ERoomState;
  {
    Completion c;
    c.storage.SetProgress(5);  // more than the room has: equality only
    c.quests.OnFinishQuest.Raise(nullptr);
    EXPECT_TRUE(c.heard.empty());
    // Progress 4 equals the number of quests, so the room is complete. Stopping the timer raises
    // zero time left, yet End is the one state heard.
    c.storage.SetProgress(4);
    c.quests.OnFinishQuest.Raise(nullptr);
    EXPECT_EQ(c.heard, std::vector<EEventRoomCompleteState>{EEventRoomCompleteState::End});
    EXPECT_EQ(c.RoomState(), ERoomState::FullCompleted);
    EXPECT_EQ(c.storage.EventFinishTime(), c.now.now);
    EXPECT_EQ(c.timer.stops, 1);
  }
  struct Case {
    std::int32_t progress;
    ERoomState saved;
  };
  // The first box at 2 is the dividing line: with 2 quests passed the room is kept as Ended, with
  // 1 it is disabled.
  for (const Case& tc : {Case{2, ERoomState::Ended}, Case{1, ERoomState::Disable}}) {
    Completion c;
    c.storage.SetProgress(tc.progress);
    c.timer.OnTimeLeft.Raise(engine::TimeSpan::FromSeconds(3));
    EXPECT_TRUE(c.heard.empty());
    // Time left below zero counts as over just like zero, since a tick may land past the end. The
    // zero that follows must not announce the time-out again.
    c.timer.OnTimeLeft.Raise(engine::TimeSpan::FromSeconds(-1));
    c.timer.OnTimeLeft.Raise(engine::TimeSpan::Zero);
    EXPECT_EQ(c.heard, std::vector<EEventRoomCompleteState>{EEventRoomCompleteState::TimeOut}) << tc.progress;
    EXPECT_EQ(c.RoomState(), tc.saved) << tc.progress;
    EXPECT_EQ(c.timer.stops, 1);
    // Passing the last quest after the time-out, in the same visit, still completes it.
    c.storage.SetProgress(4);
    // The time-out does not lock the result: FullCompleted replaces Ended or Disable once all four
    // quests have passed.
    c.quests.OnFinishQuest.Raise(nullptr);
    EXPECT_EQ(c.heard.back(), EEventRoomCompleteState::End);
    EXPECT_EQ(c.RoomState(), ERoomState::FullCompleted);
  }
}

// The console's force-end in the room is a time-out: announced once, the room kept by the
// quests passed, the clock stopped.
TEST(EventRoomCompletion, TheConsolesForceEndIsAnnouncedAsATimeOut) {
  Completion c;
  // Two passed quests reach the first box, so the forced end keeps the room as Ended and not as
  // Disable.
  c.storage.SetProgress(2);
  c.controller.DebugCompleteEvent();
  EXPECT_EQ(c.heard, std::vector<events::EEventRoomCompleteState>{events::EEventRoomCompleteState::TimeOut});
  EXPECT_EQ(c.RoomState(), events::ERoomState::Ended);
  EXPECT_EQ(c.storage.EventFinishTime(), c.now.now);
  EXPECT_GE(c.timer.stops, 1);
  c.timer.OnTimeLeft.Raise(engine::TimeSpan::Zero);
  EXPECT_EQ(c.heard.size(), 1u) << "announced once";
}

TEST(EventRoomBuildings, ACutsceneRedecoratesTheOverlayAndItsEndMergesItIntoTheSavedRoomWithThePayment) {
  using meta::EBuildingId;
  fakes::SaveLayer layer;
  events::EventRoomStorage rooms;
  economy::CurrencyStorage currency;
  layer.Load({&rooms, &currency});
  rooms.SetIsStarted(true);
  rooms.SetEventRoomId("Parlor");
  rooms.TryAddRoom("Parlor");
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{EBuildingId::ROOM_SOFA, 0, 0, true});
  rooms.SetGarbageDefault("Parlor", meta::GarbageStateData{"Parlor_Boxes", true});
  currency.AddCurrency(kToken, 5);

  // The room scene's building state: the saved room, the shared overlay and proxy.
  auto& saved = rooms;
  meta::TemporaryBuildingStateStorage overlay(saved);
  meta::ProxyBuildingStateStorage proxy(saved);
  FakeCutscenes cutscenes;
  events::EventRoomCutsceneStorageSwitch storageSwitch(cutscenes, &layer.transactions);
  meta::BuildingStorageSwitchMediator mediator({&storageSwitch});
  // The switcher shares its transactions with the cutscene switch and the currency. That is what
  // lets the merge join the payment's commit.
  meta::BuildingProxyStorageSwitcher switcher(proxy, saved, overlay, mediator, &layer.transactions);

  events::EventRoomQuestStateView state(rooms, rooms, rooms);
  InstantSettings settings;
  events::EventRoomQuestDatabase database;
  events::EventRoomQuestBuilder builder(settings, state, database);
  events::EventRoomQuestController controller(builder, database, state);
  controller.Initialize();
  SwitchingWindows windows;
  app::testing::FiberTestDouble fibers;
  events::EventRoomQuestExecutor executor(currency, controller, cutscenes, storageSwitch, windows, fibers);

  std::vector<std::string> seen;  // what the room's views hear through the proxy
  // Listening on the proxy and not on a storage keeps the views connected while the store behind
  // it is swapped.
  auto onVariant = proxy.OnBuildingVariantChange.Subscribe(
      [&seen](const meta::ChangedBuildingModel& m) { seen.push_back("variant " + std::to_string(m.Variant)); });
  auto onGarbage = proxy.OnGarbageChange.Subscribe([&seen](const std::string& id) { seen.push_back("hide " + id); });

  auto cutscene = std::make_shared<contracts::CutsceneData>("sofa", contracts::CutsceneSteps{});
  meta::Task task = database.Get(0)->Task()[0];
  task.SetSceneData(cutscene);
  executor.Execute(*database.Get(0), task);
  cutscenes.OnStart.Raise(cutscene);
  // The cutscene's steps.
  proxy.Current().SetBuildingVariant(EBuildingId::ROOM_SOFA, 1, false, false);
  proxy.Current().SetGarbageVisible("Parlor_Boxes", false);
  EXPECT_EQ(seen, (std::vector<std::string>{"variant 1", "hide Parlor_Boxes"}));
  EXPECT_EQ(rooms.GetBuildingVariant("Parlor", EBuildingId::ROOM_SOFA), 0) << "the saved room waits for the end";
  EXPECT_TRUE(rooms.GetGarbageVisible("Parlor", "Parlor_Boxes", true));

  const std::size_t commits = layer.saves.Commits.size();
  // In one commit the overlay's sofa and boxes go into the saved room, 5 tokens are spent down to
  // 0 and quest 0 passes. Afterwards the overlay is empty and the proxy points at the saved room
  // again, ready for the next cutscene.
  cutscenes.OnBeforeFinish.Raise(cutscene);
  EXPECT_EQ(layer.saves.Commits.size(), commits + 1) << "payment, quest and redecoration in one commit";
  EXPECT_EQ(rooms.GetBuildingVariant("Parlor", EBuildingId::ROOM_SOFA), 1);
  EXPECT_FALSE(rooms.GetGarbageVisible("Parlor", "Parlor_Boxes", true));
  EXPECT_EQ(currency.GetCurrency(kToken), 0);
  EXPECT_EQ(rooms.GetQuestsPassed(), std::vector<std::int32_t>{0});
  EXPECT_TRUE(overlay.Buildings().empty());
  EXPECT_EQ(&proxy.Current(), &saved);
}

}  // namespace room_quests_test
