#include "meta/buildings/item_visibility_chains.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"
#include "fakes/counting_save_layer.h"
#include "meta/buildings/building_quest_progress.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/decor_storage.h"
#include "meta/meta_patch_fakes.h"
#include "meta/quest_test_bases.h"
#include "meta/quests/building_quest_progress.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_storages.h"

namespace {

using meta::BuildingsStateStorageData;
using meta::BuildingStateData;
using meta::EBuildingId;
using meta::GarbageStateData;

class ChainsOwnedDecor : public meta::IDecorStorage {
 public:
  const std::vector<std::string>& AllDecors() const override { return owned; }
  bool IsBuyingDecor(const std::string& id) const override {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
  }
  void AddDecor(const std::string&) override {}
  void DebugRemoveDecor(const std::string&) override {}
  std::vector<std::string> owned;
};

class DaysBehind : public quest_test_bases::QuestComplitedProviderBase {
 public:
  bool IsQuestComplited(std::int32_t) const override { return false; }
  bool IsQuestCompletedPreviously(std::int32_t number) const override { return number < before; }
  std::int32_t before = 0;
};

BuildingStateData ChainGate(EBuildingId id, bool visible, std::int32_t quest, std::int32_t task = 0) {
  return BuildingStateData{id, 0, 0, visible, false, false, quest, task};
}

// The designer's default record of these tests: two slots shown from the start, two
// hidden until a quest, one slot listed twice, clutter cleared by quests and event clutter.
BuildingsStateStorageData ChainDefaults() {
  BuildingsStateStorageData record;
  record.Buildings = {ChainGate(EBuildingId::SmallHallFloor, true, 0),    ChainGate(EBuildingId::Entry, true, 0),
                      ChainGate(EBuildingId::SmallHallJukeBox, false, 2), ChainGate(EBuildingId::DuckHome, false, 3, 1),
                      ChainGate(EBuildingId::AloneTable, true, 5),        ChainGate(EBuildingId::KitchenHood, false, 4),
                      ChainGate(EBuildingId::KitchenHood, true, 0)};
  record.Garbage = {{"Boxes_1", true, 1, 0}, {"Dust_1", true, 4, 0}};
  record.EventGarbage = {{"Garland", true, 0, 0}, {"Balloons", false, 0, 0}};
  return record;
}

// A home scene over the real save layer, quest storages and the buildings' installer.
class ItemVisibilityChainsTest : public ::testing::Test {
 protected:
  ItemVisibilityChainsTest() : project("project") {
    layer.defaults.Add(ChainDefaults());
    meta::BindBuildingsStateStorage(project);
    project.BindInstance(layer.transactions).As<storage::IStorageTransactions>();
    project.Bind<meta::QuestStorage>().As<meta::IQuestStorage>();
    project.Bind<meta::DayStateStorage>();
  }
  ~ItemVisibilityChainsTest() override {
    if (home) home->Dispose();
    project.Dispose();
  }

  // Loads the saved record (or, with none, the defaults) and starts the scene.
  void Start(const std::string* savedText = nullptr) {
    auto& buildings = project.Resolve<storage::IDataStorage>();
    if (savedText) layer.store->SetString(buildings.Key(), *savedText);
    layer.Load({&buildings});
    project.BindInstance(*layer.mediator).As<storage::IDataStorageMediator>();
    home = std::make_unique<engine::di::Scope>("home", &project);
    home->BindInstance(database).As<meta::IQuestDatabase>();
    home->BindInstance(days).As<meta::IQuestComplitedProvider>();
    home->BindInstance(decor).As<meta::IDecorStorage>();
    // The building state's part of the home scene: the proxy, the quest gates, the
    // rules and the chains in the installer's order.
    home->Bind<meta::ProxyBuildingStateStorage>().As<meta::IProxyBuildingStateStorage>();
    home->Bind<meta::ItemDefaultVisibilityController>()
        .As<meta::IItemDefaultVisibilityController>()
        .With<engine::di::Own<meta::IItemVisibilityChain>, engine::di::Optional<storage::IStorageTransactions>>();
    home->Bind<meta::QuestServicesBuildingProgress>().As<meta::IBuildingQuestProgress>();
    home->Bind<meta::SimpleBuildingVisibilityChain>().As<meta::IItemVisibilityChain>();
    home->Bind<meta::SimpleGarbageVisibilityChain>().As<meta::IItemVisibilityChain>();
    home->Bind<meta::EventGarbageVisibilityChain>().As<meta::IItemVisibilityChain>();
    home->Build();
    subs.push_back(proxy().OnBuildingVisibilityChange.Subscribe([this](EBuildingId id, bool on) {
      events.push_back(std::string(meta::EBuildingIdName(id)) + (on ? "+" : "-"));
    }));
    subs.push_back(proxy().OnGarbageChange.Subscribe([this](const std::string& id) { events.push_back(id); }));
  }
  // Quest `number` is open at `task`.
  void OpenQuest(std::int32_t id, std::int32_t number, std::int32_t task) {
    database.Add(id, number);
    meta::DayStateData state;
    state.DayNumber = 1;
    state.OpenQuests.push_back({id, task});
    project.Resolve<meta::DayStateStorage>().SetData(state);
  }
  void Passed(std::int32_t id, std::int32_t number) {
    database.Add(id, number);
    project.Resolve<meta::IQuestStorage>().AddPassedQuest(id);
  }
  meta::IProxyBuildingStateStorage& proxy() { return home->Resolve<meta::IProxyBuildingStateStorage>(); }
  const BuildingsStateStorageData& record() {
    return dynamic_cast<meta::BuildingsStateStorage&>(project.Resolve<meta::IBuildingsStateStorage>()).Data();
  }
  bool Visible(EBuildingId id) { return meta::FindBuildingEntry(record().Buildings, id)->IsVisible; }
  bool Visible(const std::string& id) { return meta::FindGarbageEntry(record().Garbage, id)->IsVisible; }
  int writes() const { return layer.WritesOf("BuildingsStateStorageData"); }

  fakes::SaveLayer layer;
  engine::di::Scope project;
  std::unique_ptr<engine::di::Scope> home;
  config::testing::FakeQuestDatabase database;
  DaysBehind days;
  ChainsOwnedDecor decor;
  std::vector<engine::Subscription> subs;
  std::vector<std::string> events;
};

// The new player's record is a copy of the defaults: only the event clutter, which the
// copy carries aside, enters the clutter list.
TEST_F(ItemVisibilityChainsTest, AFreshSaveAlreadyMatchesItsDefaults) {
  Start();
  home->Resolve<meta::IItemDefaultVisibilityController>().SetDefault();
  EXPECT_EQ(events, (std::vector<std::string>{"Balloons"}));
  EXPECT_TRUE(Visible("Garland"));
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(record().Buildings, ChainDefaults().Buildings);
}

TEST_F(ItemVisibilityChainsTest, OnAFreshSaveAGateNotPassedRestoresTheDefault) {
  Start();
  // Shown early (a debug step, a cutscene of a later day ...), then the scene starts again.
  proxy().Current().SetBuildingVisible(EBuildingId::SmallHallJukeBox, true);
  proxy().Current().SetGarbageVisible("Dust_1", false);
  events.clear();
  const int before = writes();
  const auto commits = layer.saves.Commits.size();
  OpenQuest(10, 2, 0);  // quest 2 at its first task: its own gates are not passed

  home->Resolve<meta::IItemDefaultVisibilityController>().SetDefault();
  EXPECT_FALSE(Visible(EBuildingId::SmallHallJukeBox));
  EXPECT_TRUE(Visible("Dust_1"));
  EXPECT_EQ(events, (std::vector<std::string>{"SmallHallJukeBox-", "Dust_1", "Balloons"}));
  // The whole alignment is one write.
  EXPECT_EQ(writes(), before + 1);
  EXPECT_EQ(layer.saves.Commits.size(), commits + 1);

  // Once per scene.
  proxy().Current().SetBuildingVisible(EBuildingId::SmallHallJukeBox, true);
  home->Resolve<meta::IItemDefaultVisibilityController>().SetDefault();
  EXPECT_TRUE(Visible(EBuildingId::SmallHallJukeBox));
}

// A save from before these slots existed: what is missing is decided by the defaults
// and how far the player has come.
TEST_F(ItemVisibilityChainsTest, AnOldSaveGetsTheSlotsItLacksFromTheGatesItPassed) {
  const std::string old =
      R"({"Buildings":[{"Type":40,"Variant":2,"VariantProgress":1,"IsVisible":false,"ChoiceMade":true,)"
      R"("NonDefaultChoiceMade":true,"QuestNumber":0,"QuestTask":0}],"Garbage":[{"ID":"Garland","IsVisible":false,)"
      R"("QuestNumber":0,"QuestTask":0},{"ID":"Balloons","IsVisible":false,"QuestNumber":0,"QuestTask":0}]})";
  Passed(7, 2);
  OpenQuest(8, 3, 1);  // quest 3 at task 1: DuckHome's gate (3, 1) is not passed yet
  days.before = 40;    // quest 39 lies behind: the lone table goes
  decor.owned = {"Garland"};
  Start(&old);
  home->Resolve<meta::IItemDefaultVisibilityController>().SetDefault();

  EXPECT_FALSE(Visible(EBuildingId::SmallHallFloor));  // saved and gate passed: as saved
  EXPECT_EQ(meta::FindBuildingEntry(record().Buildings, EBuildingId::SmallHallFloor)->Variant, 2);
  EXPECT_FALSE(Visible(EBuildingId::Entry));            // shown by default, gate 0 passed: flipped
  EXPECT_TRUE(Visible(EBuildingId::SmallHallJukeBox));  // hidden until quest 2, which is passed
  EXPECT_FALSE(Visible(EBuildingId::DuckHome));
  EXPECT_FALSE(Visible(EBuildingId::AloneTable));   // the rule gave true; quest 39 overrides
  EXPECT_FALSE(Visible(EBuildingId::KitchenHood));  // the first entry of a slot decides
  EXPECT_FALSE(Visible("Boxes_1"));
  EXPECT_TRUE(Visible("Dust_1"));
  EXPECT_TRUE(Visible("Garland"));             // stored and owned: shown
  EXPECT_FALSE(Visible("Balloons"));           // stored, not owned: as stored
  EXPECT_TRUE(record().EventGarbage.empty());  // the saved record's own list plays no part
}

TEST_F(ItemVisibilityChainsTest, WithoutADefaultRecordEveryChainIsDoneAndChangesNothing) {
  layer.defaults = storage::StorageDefaultValueDatabase{};
  const std::string saved = R"({"Buildings":[],"Garbage":[],"EventGarbage":[],"BuildingVariants":[]})";
  Start(&saved);
  home->Resolve<meta::IItemDefaultVisibilityController>().SetDefault();
  EXPECT_TRUE(record().Buildings.empty());
  EXPECT_EQ(writes(), 0);
}

}  // namespace
