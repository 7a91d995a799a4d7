// Collectibles: their saved ownership, granting in the home and level scenes, and the
// cutscene filters that keep a feature to its own cutscenes.

#include "meta/collectibles/content_granting.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "fakes/analytics_fakes.h"
#include "fakes/log_capture.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace {

using contracts::CutsceneData;
using contracts::CutsceneDataPtr;
using contracts::ECharacterId;
using namespace meta;

// Starts cutscenes for the filters and records them with their isClose flag. It raises OnStart at
// once but never ends anything by itself, so each test decides when a cutscene finishes or is
// skipped by raising the events.
class MainCutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(CutsceneDataPtr cutscene, bool isClose) override {
    started.push_back(cutscene);
    closes.push_back(isClose);
    OnStart.Raise(cutscene);
  }
  std::vector<CutsceneDataPtr> started;
  std::vector<bool> closes;
};

// Calls back before Load returns, so a Buy reaches its cutscene within the same call. Graph and
// cutscene data are built from the reference, which makes loads a record of the assets asked for,
// in order.
class Graphs : public CutsceneGraphLoader {
 public:
  void Load(const std::string& reference, Callback callback) override {
    loads.push_back(reference);
    auto graph = std::make_shared<contracts::CutsceneGraph>();
    graph->Name = reference;
    graph->Data = std::make_shared<CutsceneData>(reference, contracts::CutsceneSteps{});
    callback(graph);
  }
  std::vector<std::string> loads;
};

// Keeps just the current window, without a stack: either way back lands on MainWindow. Requests
// are logged in order, and OpenEnqueue is ignored.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType type) override {
    log.push_back("open " + std::to_string(int(type)));
    current = type;
  }
  void BackOnce() override {
    log.push_back("back");
    current = ui::EWindowType::MainWindow;
  }
  void BackFull() override {
    log.push_back("back full");
    current = ui::EWindowType::MainWindow;
  }
  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<std::string> log;
};

// Counts outermost scopes only. Entering twice and leaving twice gives one scope, because depth is
// already 1 at the second Enter.
class CountingTransactions : public storage::IStorageTransactions {
 public:
  bool InScope() const override { return depth > 0; }
  int depth = 0;
  int scopes = 0;

 protected:
  void Enter() override {
    if (depth++ == 0) ++scopes;
  }
  storage::ECommitResult Leave() override {
    --depth;
    return storage::ECommitResult::Written;
  }
};

// The item id and the garbage name differ on purpose ("A" and "ClutterA"): purchases are asked for
// by the first, while ownership and visibility are stored under the second.
std::vector<UniqueDecorData> Decors() {
  std::vector<UniqueDecorData> list;
  for (const char* id : {"A", "B", "C"}) {
    UniqueDecorData d;
    d.DecorId = id;
    d.GarbageNameID = std::string("Clutter") + id;
    d.BuyCutsceneAsset = std::string("buy") + id;
    d.PreviewCutsceneAsset = std::string("preview") + id;
    list.push_back(d);
  }
  return list;
}

// A pet also has two ids: Buy takes the text "dog", while the storage keeps the character id.
std::vector<PetData> Pets() {
  PetData dog;
  dog.Id = "dog";
  dog.PetId = ECharacterId::Dachshund;
  dog.BuyCutsceneAsset = "buyDog";
  dog.PreviewCutsceneAsset = "previewDog";
  return {dog};
}

// The home scene's granting objects, wired together. A Buy or a preview request reaches a
// controller, which loads a graph and starts its cutscene through its own filter on main; the
// filter brings the ending back. Members are built in this order and destroyed in reverse, so the
// storages, filters and windows must stay above the controllers that refer to them.
struct HomeScene {
  MainCutscenes main;
  DecorCutscenesController decorFilter{main};
  PetCutsceneController petFilter{main};
  Graphs graphs;
  Windows windows;
  UniqueDecorDatabase decorDatabase{Decors()};
  PetsDatabase petsDatabase{Pets()};
  DecorsStorage decors;
  PetsStorage pets;
  BuildingsStateStorage buildings;
  ProxyBuildingStateStorage proxy{buildings};
  economy::IContentPreviewNotifier offerWindow;
  MetaDecorBuyController decorBuy{decorDatabase, decors, decorFilter, proxy, windows, graphs, {&offerWindow}};
  MetaPetBuyController petBuy{petsDatabase, pets, petFilter, windows, graphs, {&offerWindow}};

  // Ends the latest cutscene in the order the controllers expect, before-finish and then finish.
  // The pointer is copied because a handler may start the next cutscene, which grows started and
  // would invalidate a reference into it. At least one cutscene must have been started.
  void FinishLast() {
    auto c = main.started.back();
    main.OnBeforeFinish.Raise(c);
    main.OnFinish.Raise(c);
  }
};

TEST(ContentStorages, OwnIdsOnceAndSavePetsAsNumbers) {
  DecorsStorage decors;
  int changes = 0;
  auto sub = decors.OnDataChanged.Subscribe([&] { ++changes; });
  EXPECT_FALSE(decors.IsBuyingDecor("x"));
  EXPECT_TRUE(decors.AllDecors().empty());
  // Removing something that is not owned raises no change, and neither does the second AddDecor of
  // "x" below, so the count ends at 1.
  decors.DebugRemoveDecor("x");
  EXPECT_EQ(changes, 0);
  decors.AddDecor("x");
  decors.AddDecor("x");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(decors.AllDecors(), std::vector<std::string>{"x"});

  PetsStorage pets;
  pets.AddPet(ECharacterId::Dachshund);
  EXPECT_EQ(pets.WriteRecord(), R"({"Pets":[29]})");
  EXPECT_EQ(pets.GetDebugAll(), std::vector<std::string>{"Dachshund"});
  // A storage that never owned anything writes null, not an empty list.
  EXPECT_EQ(DecorsStorage().WriteRecord(), R"({"Decors":null})");
}

TEST(ContentStorages, ASavedRepeatIsOwnedOnceAndAnUnknownPetIsKept) {
  DecorStorageData decors;
  // Repeats are dropped while reading and the first place is kept: a, b, a becomes a, b. For pets
  // 29, 29, 977 becomes 29, 977, with the unknown number left in.
  ASSERT_TRUE(ReadRecord(R"({"Decors":["a","b","a"]})", decors));
  EXPECT_EQ(*decors.Decors, (std::vector<std::string>{"a", "b"}));
  PetsStorageData pets;
  ASSERT_TRUE(ReadRecord(R"({"Pets":[29,29,977]})", pets));
  EXPECT_EQ(*pets.Pets, (std::vector<ECharacterId>{ECharacterId::Dachshund, static_cast<ECharacterId>(977)}));
  // Text where a list belongs fails the read. The record has to keep its earlier pets, since 977
  // is still looked for in it below.
  EXPECT_FALSE(ReadRecord(R"({"Pets":"dog"})", pets));

  // Ids the catalogues do not know (a newer build's, or an edited save) are said once
  // at a scene's start and kept, so the next version that knows them still shows them.
  DecorsStorage owned;
  owned.AddDecor("Decor_Lamp");
  owned.AddDecor("Decor_FromTheFuture");
  UniqueDecorData lamp;
  lamp.DecorId = "decor_lamp";
  // Ownership is matched by this name and not by DecorId, so the owned "Decor_Lamp" is known
  // although the item id is spelled in lower case.
  lamp.GarbageNameID = "Decor_Lamp";
  const UniqueDecorDatabase decorCatalogue(std::vector<UniqueDecorData>{lamp});
  PetData dachshund;
  dachshund.Id = "pet_dachshund";
  dachshund.PetId = ECharacterId::Dachshund;
  const PetsDatabase petCatalogue(std::vector<PetData>{dachshund});
  fakes::LogCapture log;
  NoteUnknownOwnedContent(owned, decorCatalogue, pets, petCatalogue);
  // One line for each unknown id and none for the lamp or the dachshund. Logging must not alter
  // what is owned, as the last check shows.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Contains("'Decor_FromTheFuture'"));
  EXPECT_TRUE(log.Contains("977"));
  EXPECT_EQ(owned.AllDecors(), (std::vector<std::string>{"Decor_Lamp", "Decor_FromTheFuture"}));
}

TEST(ContentCatalogues, EachFieldLookupAnswersItsItemsFieldAndNothingForAnUnknownId) {
  const UniqueDecorDatabase decors{Decors()};
  const PetsDatabase pets{Pets()};
  auto text = [](const std::string* value) { return value ? *value : std::string("<none>"); };
  const struct {
    std::string got, want;
  } cases[] = {
      {text(decors.GetPreviewCutscene("B")), "previewB"},
      {text(decors.GetBuyCutscene("B")), "buyB"},
      {text(decors.GetGarbageNameId("C")), "ClutterC"},
      {text(decors.GetGarbageNameId("Z")), "<none>"},
      {text(pets.GetPreviewCutscene(ECharacterId::Dachshund)), "previewDog"},
      {text(pets.GetBuyCutscene("dog")), "buyDog"},
      {text(pets.GetBuyCutscene("cat")), "<none>"},
      {text(pets.GetLocalizationUiKey(ECharacterId::None)), "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(decors.DebugGetDecor("A"), decors.GetDecorData("A"));
  EXPECT_EQ(decors.GetBattlePassIcon("Z"), nullptr);
  // Compares addresses, so the lookup must point into the catalogue's own item and not at a copy.
  EXPECT_EQ(pets.GetBattlePassBackground("dog"), &pets.GetPetData("dog")->BattlePassBackground);
}

TEST(HomeDecorGrant, AListGrantsLastFirstOwnsAtTheStartAndCompletesOnce) {
  HomeScene home;
  std::vector<std::string> tracked;
  auto sub = home.decorBuy.OnDecorBuyTrack.Subscribe(
      [&](const std::string& reason, const std::string&) { tracked.push_back(reason); });
  int done = 0;
  // The grant begins with the cutscene window already current. For the whole list the window log
  // then holds a single "back full" and no opening.
  home.windows.current = ui::EWindowType::Cutscene;
  home.decorBuy.Buy(std::vector<std::string>{"A", "B", "C"}, [&] { ++done; });
  // C is owned as soon as Buy returns, but its object is not visible until the cutscene finishes.
  // B and A are not owned yet, because each is granted only when its turn comes.
  EXPECT_EQ(home.decors.AllDecors(), std::vector<std::string>{"ClutterC"});
  EXPECT_FALSE(home.buildings.GetGarbageVisible("ClutterC", false));
  // Finishing C also starts B inside this call, the next call does the same from B to A, and the
  // third ends A. Only then does the callback run, once for the whole list.
  home.FinishLast();
  EXPECT_TRUE(home.buildings.GetGarbageVisible("ClutterC", false));
  home.FinishLast();
  EXPECT_EQ(done, 0);
  home.FinishLast();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(home.graphs.loads, (std::vector<std::string>{"buyC", "buyB", "buyA"}));
  EXPECT_EQ(home.decors.AllDecors(), (std::vector<std::string>{"ClutterC", "ClutterB", "ClutterA"}));
  EXPECT_EQ(tracked, (std::vector<std::string>{"BattlePass", "BattlePass", "BattlePass"}));
  EXPECT_EQ(home.windows.log, std::vector<std::string>{"back full"});
  // Decor cutscenes start with isClose false; the pet's below starts with true.
  EXPECT_EQ(home.main.closes, (std::vector<bool>{false, false, false}));
}

TEST(HomeDecorGrant, ASkipRevealsAndCompletesOnceAndAnOwnedItemPlaysAgainWithoutASecondCopy) {
  HomeScene home;
  int done = 0;
  home.decorBuy.Buy("A", [&] { ++done; });
  // A skip alone is enough to show the decor and run the callback. The finish raised after it must
  // not run the callback a second time.
  home.main.OnSkip.Raise(home.main.started.back(), 0);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(home.buildings.GetGarbageVisible("ClutterA", false));
  home.FinishLast();
  EXPECT_EQ(done, 1);

  int changes = 0;
  auto sub = home.decors.OnDataChanged.Subscribe([&] { ++changes; });
  // Buying an owned decor plays the cutscene again and completes again, but the storage reports no
  // change.
  home.decorBuy.Buy("A", [&] { ++done; });
  home.FinishLast();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(home.main.started.size(), 2u);
}

TEST(HomeDecorGrant, AnUnknownOrEmptyIdGivesNothingAndCompletesAtOnce) {
  HomeScene home;
  fakes::LogCapture log;
  int done = 0;
  home.decorBuy.Buy("nope", [&] { ++done; });
  home.decorBuy.Buy("", [&] { ++done; });
  home.petBuy.Buy("nope", [&] { ++done; });
  // The callback runs even though nothing was granted, so a caller waiting for it is not left
  // hanging. No cutscene starts and nothing is logged.
  EXPECT_EQ(done, 3);
  EXPECT_TRUE(home.decors.AllDecors().empty());
  EXPECT_TRUE(home.pets.GetDebugAll().empty());
  EXPECT_TRUE(home.main.started.empty());
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(HomePetGrant, OwnsBeforeItsCutsceneOpensTheCutsceneWindowAndGoesBackAtTheEnd) {
  HomeScene home;
  int done = 0;
  home.petBuy.Buy("dog", [&] { ++done; });
  // Checked before the cutscene ends: the pet is already recorded, so ownership does not depend on
  // watching it through.
  EXPECT_TRUE(home.pets.IsBuyingPet(ECharacterId::Dachshund));
  EXPECT_TRUE(home.pets.IsPetOwned(ECharacterId::Dachshund));
  home.FinishLast();
  EXPECT_EQ(done, 1);
  // Windows logs the type as a number, so a renumbered window type changes this text. One step
  // back follows at the end, not a full one.
  EXPECT_EQ(home.windows.log, (std::vector<std::string>{"open 112", "back"}));
  EXPECT_EQ(home.main.closes, std::vector<bool>{true});
}

TEST(ContentPreview, OnlyTheControllerThatKnowsTheIdAnswersAndAnOwnedDecorShowsNothing) {
  HomeScene home;
  std::vector<std::string> previews;
  // Reason and offer id are joined without a space, so "Offer" and "o1" appear as "Offero1" in the
  // list below.
  auto d = home.decorBuy.OnDecorPreviewTrack.Subscribe(
      [&](const std::string& reason, const std::string& offer) { previews.push_back("decor " + reason + offer); });
  auto p = home.petBuy.OnPetPreviewTrack.Subscribe(
      [&](const std::string& reason, const std::string& offer) { previews.push_back("pet " + reason + offer); });
  int done = 0;
  // Both controllers listen to the same notifier, so an id neither knows must pass without a track
  // event or an answer.
  home.offerWindow.OnContentPreview.Raise("unknown", "Offer", "o1", [&] { ++done; });
  EXPECT_TRUE(previews.empty());
  home.offerWindow.OnContentPreview.Raise("dog", "Offer", "o1", [&] { ++done; });
  home.FinishLast();
  EXPECT_EQ(done, 1);
  // Owned under its garbage name but requested as "B". The request is tracked and answered at
  // once, and "previewB" is never loaded.
  home.decors.AddDecor("ClutterB");
  home.offerWindow.OnContentPreview.Raise("B", "Offer", "o2", [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(previews, (std::vector<std::string>{"pet Offero1", "decor Offero2"}));
  EXPECT_EQ(home.graphs.loads, std::vector<std::string>{"previewDog"});
}

// Without a preview cutscene a request shows nothing and is never answered: the window
// that asked stays as it is, and is not opened again.
TEST(ContentPreview, AnItemWithoutAPreviewCutsceneShowsNothingAndLeavesTheRequestOpen) {
  HomeScene home;
  auto decorList = Decors();
  decorList[0].PreviewCutsceneAsset.clear();
  UniqueDecorDatabase decorDatabase{decorList};
  auto petList = Pets();
  petList[0].PreviewCutsceneAsset.clear();
  PetsDatabase petsDatabase{petList};
  economy::IContentPreviewNotifier bubble;
  // These controllers share the scene's storages, filters and windows but listen to bubble. The
  // scene's own controllers listen to offerWindow and so stay silent.
  MetaDecorBuyController decorBuy{decorDatabase, home.decors, home.decorFilter, home.proxy,
                                  home.windows,  home.graphs, {&bubble}};
  MetaPetBuyController petBuy{petsDatabase, home.pets, home.petFilter, home.windows, home.graphs, {&bubble}};
  int tracked = 0;
  auto d = decorBuy.OnDecorPreviewTrack.Subscribe([&](const std::string&, const std::string&) { ++tracked; });
  auto p = petBuy.OnPetPreviewTrack.Subscribe([&](const std::string&, const std::string&) { ++tracked; });
  for (const char* id : {"A", "dog"}) {
    SCOPED_TRACE(id);
    int done = 0;
    bubble.OnContentPreview.Raise(id, "BattlePass", "", [&] { ++done; });
    EXPECT_EQ(done, 0);
  }
  // Both requests are tracked all the same, so tracking does not depend on there being a cutscene
  // to show.
  EXPECT_EQ(tracked, 2);
  EXPECT_TRUE(home.graphs.loads.empty());
  EXPECT_TRUE(home.main.started.empty());
  EXPECT_TRUE(home.windows.log.empty());
}

// A window that opened over a preview (the daily reward of the start-up queue, say) is
// the player's to close: the preview's end leaves it, and still completes.
TEST(ContentPreview, ItsEndBacksOutOfTheCutsceneWindowOnlyWhileThatWindowIsCurrent) {
  for (const char* id : {"dog", "A"}) {
    for (bool covered : {false, true}) {
      SCOPED_TRACE(std::string(id) + (covered ? " covered" : " current"));
      HomeScene home;
      home.windows.current = ui::EWindowType::Cutscene;
      int done = 0;
      home.offerWindow.OnContentPreview.Raise(id, "Offer", "o1", [&] { ++done; });
      // Forgets whatever was logged at the preview's start, so only the way it ends is compared.
      home.windows.log.clear();
      // Another window is now in front. Going back at this point would close that window, so the
      // covered case expects an empty log and DailyReward still current.
      if (covered) home.windows.current = ui::EWindowType::DailyReward;
      home.FinishLast();
      EXPECT_EQ(done, 1);
      EXPECT_EQ(home.windows.log, covered ? std::vector<std::string>{} : std::vector<std::string>{"back"});
      EXPECT_EQ(home.windows.current, covered ? ui::EWindowType::DailyReward : ui::EWindowType::MainWindow);
    }
  }
}

TEST(ContentCutsceneFilters, PassOnOnlyTheirOwnCutscenesEvents) {
  MainCutscenes main;
  DecorCutscenesController decor{main};
  PetCutsceneController pet{main};
  std::vector<std::string> log;
  auto a = decor.OnFinish.Subscribe([&](CutsceneDataPtr) { log.push_back("decor finish"); });
  auto b = decor.OnCutSceneFinish.Subscribe([&] { log.push_back("decor end"); });
  auto c = pet.OnSkip.Subscribe([&](CutsceneDataPtr, int) { log.push_back("pet skip"); });
  auto d = pet.OnCutSceneFinish.Subscribe([&] { log.push_back("pet end"); });
  auto e = pet.OnBeforeFinish.Subscribe([&](CutsceneDataPtr) { log.push_back("pet before"); });
  auto f = decor.OnCutSceneStart.Subscribe([&] { log.push_back("decor start"); });

  auto quest = std::make_shared<CutsceneData>("quest", contracts::CutsceneSteps{});
  // Started on main directly and not through a filter, so neither filter may pass its events on.
  main.StartCutscene(quest, true);
  main.OnFinish.Raise(quest);
  EXPECT_TRUE(log.empty());

  auto mine = std::make_shared<CutsceneData>("decor", contracts::CutsceneSteps{});
  decor.StartCutscene(mine, false);
  // The decor filter reports its end only on OnFinish: the log has no "decor end" ahead of "decor
  // finish".
  main.OnBeforeFinish.Raise(mine);
  main.OnFinish.Raise(mine);
  main.OnFinish.Raise(mine);  // late: dropped
  auto dog = std::make_shared<CutsceneData>("dog", contracts::CutsceneSteps{});
  pet.StartCutscene(dog, true);
  // The pet filter reports its end on a skip and again on before-finish, so "pet end" appears
  // twice. A skip does not make it forget the cutscene, since the before-finish raised next still
  // gets through.
  main.OnSkip.Raise(dog, 2);
  main.OnBeforeFinish.Raise(dog);
  EXPECT_EQ(log, (std::vector<std::string>{"decor start", "decor finish", "decor end", "pet skip", "pet end", "pet end",
                                           "pet before"}));
}

TEST(LevelContentGrant, OwnsAndShowsDecorInOneChangeAndRecordsAPetWithoutACutscene) {
  UniqueDecorDatabase decorDatabase{Decors()};
  PetsDatabase petsDatabase{Pets()};
  DecorsStorage decors;
  PetsStorage pets;
  BuildingsStateStorage buildings;
  CountingTransactions transactions;
  // The level scene's controllers take no cutscene filter, windows or graphs, so each Buy
  // completes before it returns and the callbacks can be counted straight away.
  CoreDecorBuyController decorBuy{decorDatabase, decors, buildings, transactions};
  PetBuyController petBuy{petsDatabase, pets};
  fakes::LogCapture log;
  int tracked = 0;
  auto sub = decorBuy.OnDecorBuyTrack.Subscribe([&](const std::string&, const std::string&) { ++tracked; });
  int done = 0;
  decorBuy.Buy(std::vector<std::string>{"A", "B"}, [&] { ++done; });
  decorBuy.Buy("", [&] { ++done; });
  decorBuy.Buy("unknown", [&] { ++done; });
  petBuy.Buy("dog", [&] { ++done; });
  EXPECT_EQ(done, 4);
  EXPECT_EQ(tracked, 3);
  // CountingTransactions counts outermost scopes only, so scopes opened inside another one do not
  // raise this number.
  EXPECT_EQ(transactions.scopes, 2);
  EXPECT_EQ(decors.AllDecors(), (std::vector<std::string>{"ClutterA", "ClutterB"}));
  EXPECT_TRUE(buildings.GetGarbageVisible("ClutterB", false));
  EXPECT_TRUE(pets.IsBuyingPet(ECharacterId::Dachshund));
  petBuy.Buy("unknown", [&] { ++done; });
  // An unknown pet completes too, without a grant or a log line.
  EXPECT_EQ(done, 5);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace

namespace {
namespace unique_design {

class Analytics : public contracts::IAnalyticsMediator {
 public:
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    if (message != "UniqueDesign") return;
    const auto text = [&](const char* key) {
      const auto at = parameters.find(key);
      return at == parameters.end() ? std::string("<none>") : std::get<std::string>(at->second);
    };
    reports.push_back(text("Action") + " " + text("Type") + " '" + text("offerId") + "' level " +
                      std::to_string(std::get<std::int64_t>(parameters.at("Level_id"))));
  }
  std::vector<std::string> reports;
};

class Helper : public contracts::ICommonAnalyticsHelper {
 public:
  // Stored as std::int64_t because Analytics above reads exactly that type from the variant;
  // another integer type would make std::get throw.
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters&) override {}
  void WritePlayerCohort(contracts::AnalyticsParameters&) override {}
};

// The home scene comes first and the trackers last, so the trackers are destroyed before the
// controllers, reporter and offers they were given.
struct Trackers {
  HomeScene home;
  Analytics analytics;
  Helper helper;
  UniqueDesignReporter reporter{analytics, helper, {}};
  ISpecialOfferPurchases offers;
  DecorAnalyticsTracker decor{reporter, home.decorBuy, &offers};
  PetAnalyticsTracker pet{reporter, home.petBuy, &offers};
};

TEST(UniqueDesignAnalytics, AnOfferReportsEachOfItsDecorAndPetsWithItsIdAfterTheDecorsOwnGrant) {
  Trackers t;
  using economy::CurrencyItemData;
  using economy::ECurrencyType;
  // The coins sit between the collectibles to show that they are passed over without ending the
  // walk through the items.
  const std::vector<CurrencyItemData> items{
      CurrencyItemData(ECurrencyType::Decor, 1, "A"), CurrencyItemData(ECurrencyType::Coin, 500),
      CurrencyItemData(ECurrencyType::Pet, 1, "dog"), CurrencyItemData(ECurrencyType::Decor, 1, "B")};
  // The shop grants first, then announces the purchase.
  t.home.decorBuy.Buy(std::vector<std::string>{"A", "B"}, [] {});
  // Each decor has its own cutscene, so both have to finish before the pet is bought; FinishLast
  // always ends the latest one started.
  t.home.FinishLast();
  t.home.FinishLast();
  t.home.petBuy.Buy("dog", [] {});
  t.home.FinishLast();
  t.offers.OnSpecialOfferBought.Raise("winter_pack", items);
  // The two decor grants report first, each with an empty offer id. The offer then adds one line
  // each for A, dog and B, and none for the coins.
  EXPECT_EQ(t.analytics.reports, (std::vector<std::string>{
                                     "Get BattlePass '' level 7",
                                     "Get BattlePass '' level 7",
                                     "Get Offer 'winter_pack' level 7",
                                     "Get Offer 'winter_pack' level 7",
                                     "Get Offer 'winter_pack' level 7",
                                 }))
      << "a pet's grant reports nothing of its own";

  t.analytics.reports.clear();
  t.offers.OnSpecialOfferBought.Raise("coins_pack", {CurrencyItemData(ECurrencyType::Coin, 500)});
  EXPECT_TRUE(t.analytics.reports.empty()) << "an offer without collectibles";
  // After Dispose the same purchase, which gave three reports before, gives none, although the
  // trackers still exist.
  t.decor.Dispose();
  t.pet.Dispose();
  t.offers.OnSpecialOfferBought.Raise("winter_pack", items);
  EXPECT_TRUE(t.analytics.reports.empty()) << "disposed trackers hear nothing";
}

// The season's progress comes before the shared keys, the other events after them.
TEST(UniqueDesignAnalytics, TheKeysComeInTheReportsOrder) {
  struct Keys : contracts::IAnalyticsMediator {
    void ReportEvent(const std::string&, const contracts::AnalyticsParameters& parameters) override {
      // Collects the keys in the order the parameters yield them. The expected list is not
      // alphabetical, so it shows the order in which they were written.
      for (const auto& [key, value] : parameters) keys.push_back(key);
    }
    std::vector<std::string> keys;
  } sent;
  fakes::FixedCommonAnalytics common;
  // Passes the same number to the base for both events, so the two differ only in kind and key
  // name.
  struct Running : fakes::RunningEventKeys {
    Running(contracts::ELiveEventKeys keys, const char* key) : RunningEventKeys(keys, key, 3) {}
  };
  Running streak(contracts::ELiveEventKeys::WinStreak, "WinStreak");
  Running season(contracts::ELiveEventKeys::BattlePass, "BattlePassPoints");
  // The streak is handed over before the season, yet the season's key is expected first. The order
  // must therefore follow the kind of event and not the place in this list.
  UniqueDesignReporter reporter{sent, common, {&streak, &season}};
  reporter.Report("Get", "Offer", "winter_pack");
  EXPECT_EQ(sent.keys, (std::vector<std::string>{"Action", "Type", "offerId", "BattlePassPoints", "Attempt", "Level_id",
                                                 "LevelName", "Cohort", "WinStreak"}));
}

}  // namespace unique_design
}  // namespace
