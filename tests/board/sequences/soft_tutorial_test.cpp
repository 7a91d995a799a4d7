/*
 * Follows soft tutorials from the saved record and the designer list, through the requests of one
 * attempt, to the window that shows them. Blocks and mechanics met in a level become requests in
 * the data controller; a win records them as shown, and the launcher step shows the waiting ones a
 * window at a time. Shown marks are kept by caption in the state storage, and a caption marked
 * there is not requested again. The request tests raise the level and victory events by hand,
 * while the step tests run templates and windows in a headless application.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/host_fakes.h"
#include "board/model/block_model.h"
#include "board/sequences/presentation/host_installer.h"
#include "board/sequences/presentation/soft_tutorial_window.h"
#include "board/sequences/soft_tutorial_data.h"
#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "ui/animations/animation_components.h"
#include "ui/ui_installers.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;
using engine::di::Own;

// Tutorials by caption: "box" (Block BOX, level 3), "ice" (Block ICE, 4), "portal"
// (Portal, 30), "level12" (Level 12, 12) and "belt", the caption of two assets
// (Conveyor at 35, Hole at 36).
SoftTutorialDatabaseAsset Database() {
  // Each call makes a new asset, so the two "belt" entries share a caption but not an object. The
  // text key is derived from the caption, "level12" giving "level12_text", which lets a window
  // test predict the description.
  auto asset = [](const std::string& caption) {
    auto a = std::make_shared<SoftTutorialDataAsset>();
    a->locCaption = caption;
    a->locText = caption + "_text";
    a->_animationReference = "board/host/tutorials/block";
    return a;
  };
  SoftTutorialDatabaseAsset database;
  // Entries of the other kinds need a block type too and pass CHIP. They must not answer to the
  // CHIP blocks that the request tests put on the level.
  auto entry = [&](EMechanicaType kind, EBlockType block, std::int32_t level, const std::string& caption) {
    database._tutorials.push_back(SoftTutorialLevelData{kind, block, level, asset(caption)});
  };
  entry(EMechanicaType::Block, EBlockType::BOX, 3, "box");
  entry(EMechanicaType::Block, EBlockType::ICE, 4, "ice");
  entry(EMechanicaType::Portal, EBlockType::CHIP, 30, "portal");
  entry(EMechanicaType::Level, EBlockType::CHIP, 12, "level12");
  entry(EMechanicaType::Conveyor, EBlockType::CHIP, 35, "belt");
  entry(EMechanicaType::Hole, EBlockType::CHIP, 36, "belt");
  return database;
}

// Each layer becomes a behaviour of its own on the block, so one block can carry several types
// that have tutorials.
std::shared_ptr<IBlockModel> Block(EBlockType base, std::vector<EBlockType> layers = {}) {
  auto block =
      std::make_shared<BlockModel>(base, EBlockState::NONE, EChipType::RED, Vector2Int{0, 0}, EBombType::NONE, 1);
  for (EBlockType layer : layers)
    block->AddBehaviour(
        std::make_unique<BlockModelBehaviour>(layer, EBlockState::NONE, EChipType::NONE, EBombType::NONE, 1));
  return block;
}

// Keeps the order of the infos and reduces them to the names under which the storage records them,
// so tests compare readable lists instead of pointers.
std::vector<std::string> Captions(const std::vector<const ISoftTutorialInfo*>& infos) {
  std::vector<std::string> captions;
  for (const ISoftTutorialInfo* info : infos) captions.push_back(info->LocCaption());
  return captions;
}

// ---- saved record ----

TEST(SoftTutorialState, TheRecordKeepsItsKeysAndAMissingListReadsEmptyWithTheTutorialsOn) {
  SoftTutorialStateStorageData record;
  // ALL is the state in which the tutorials are switched off, and it is written as -1; NONE is the
  // state in which they are shown.
  record.TutorialState = ETutorialType::ALL;
  // True means that the first run is over: the load that does the catch-up leaves it true, while a
  // default record still has its first run to come.
  record.FirstRun = true;
  record.SoftTutorialItems = {{"box", true}, {"ice", false}};
  const std::string text = WriteRecord(record);
  EXPECT_EQ(text,
            R"({"FirstRun":true,"SoftTutorialItems":[{"Name":"box","Showed":true},{"Name":"ice","Showed":false}],)"
            R"("TutorialState":-1})");
  SoftTutorialStateStorageData read;
  ASSERT_TRUE(ReadRecord(text, read));
  EXPECT_EQ(read, record);

  // The variable still holds the two items read above, and the -1 in this text would switch the
  // tutorials off. A missing list discards both, so the result equals a default record.
  ASSERT_TRUE(ReadRecord(R"({"TutorialState":-1})", read));
  EXPECT_EQ(read, SoftTutorialStateStorageData{}) << "no item list: tutorials on, nothing shown, first run to come";
  EXPECT_FALSE(ReadRecord("[1]", read));
}

TEST(SoftTutorialState, OnlyChangesAreSavedAndARepeatedSavedNameKeepsItsFirstItem) {
  CoreSoftTutorialStateStorage storage;
  int saves = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++saves; });
  storage.SetSoftTutorial("box", true);
  storage.SetSoftTutorial("box", true);
  // Recording false for a name not yet listed adds an item and so counts as a change: the saves go
  // from 1 to 2, although the tutorial reads as not shown before and after.
  storage.SetSoftTutorial("ice", false);
  EXPECT_EQ(saves, 2);
  EXPECT_TRUE(storage.IsShowedTutorial("box"));
  EXPECT_FALSE(storage.IsShowedTutorial("ice"));
  EXPECT_FALSE(storage.IsShowedTutorial("portal"));
  storage.SetTutorialState(ETutorialType::NONE);
  EXPECT_EQ(saves, 2) << "the same state again";
  storage.SetFirstRun(false);
  EXPECT_EQ(saves, 3) << "the first run is saved at every set";
  storage.Clear();
  EXPECT_EQ(saves, 3) << "written with the next change";
  EXPECT_FALSE(storage.IsShowedTutorial("box"));

  SoftTutorialStateStorageData saved;
  // The second "box" contradicts the first. The first one wins, so three saved items become two
  // and box reads as shown.
  saved.SoftTutorialItems = {{"box", true}, {"box", false}, {"ice", true}};
  storage.SetData(std::any(saved));
  EXPECT_TRUE(storage.IsShowedTutorial("box"));
  // The change has to land on the item that was kept; adding another would make the size below 3.
  storage.SetSoftTutorial("box", false);
  EXPECT_FALSE(storage.IsShowedTutorial("box"));
  EXPECT_EQ(storage.Data().SoftTutorialItems.size(), 2u);
}

// ---- designer data ----

TEST(SoftTutorialDatabaseFile, TheShippedListReadsAndABadEntryNamesItsField) {
  auto shipped = LoadSoftTutorialDatabase(std::string(DINER_CONTENT_DIR) + "/board/soft_tutorials.json");
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_FALSE(shipped->Tutorials().empty());

  // One valid asset shared by the first five cases, so that each fails through its own entry
  // alone.
  const std::string asset = R"("assets": {"a": {"locText": "T", "locCaption": "C"}})";
  // In turn: a kind given by name, a block given by name, a reference to an asset that is not
  // listed, a fractional level, a level too large for 32 bits and an empty caption. The large
  // level is 2^32 + 1, which would pass as level 1 if it were cut down to 32 bits. The expected
  // field is a path that includes the entry's index.
  const std::pair<std::string, std::string> cases[] = {
      {R"({)" + asset + R"(, "_tutorials": [{"MechanicTutorial": "Portal", "Data": "a"}]})",
       "_tutorials[0].MechanicTutorial"},
      {R"({)" + asset + R"(, "_tutorials": [{"MechanicTutorial": 0, "BlockTutorial": "BOX", "Data": "a"}]})",
       "_tutorials[0].BlockTutorial"},
      {R"({)" + asset + R"(, "_tutorials": [{"MechanicTutorial": 2, "Data": "b"}]})", "_tutorials[0].Data"},
      {R"({)" + asset + R"(, "_tutorials": [{"MechanicTutorial": 2, "Level": 1.5, "Data": "a"}]})",
       "_tutorials[0].Level"},
      {R"({)" + asset + R"(, "_tutorials": [{"MechanicTutorial": 2, "Level": 4294967297, "Data": "a"}]})",
       "_tutorials[0].Level"},
      {R"({"assets": {"a": {"locText": "T", "locCaption": ""}}})", "assets.a.locCaption"},
  };
  for (const auto& [text, field] : cases) {
    auto read = ReadSoftTutorialDatabase(text);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.Error().field, field) << read.Error().Text();
  }
}

// The kinds are their numbers, as the designer data stores them; one no builder asks for
// is read as written.
TEST(SoftTutorialDatabaseFile, KindsAreReadAsTheirNumbers) {
  // The entries also leave fields out: the second has no block and the third neither block nor
  // level, and the list still reads.
  const std::string text = R"({"assets": {"a": {"locText": "T", "locCaption": "C"}}, "_tutorials": [
      {"MechanicTutorial": 0, "BlockTutorial": 5, "Data": "a"},
      {"MechanicTutorial": 6, "Level": 9, "Data": "a"},
      {"MechanicTutorial": 12, "Data": "a"}]})";
  auto read = ReadSoftTutorialDatabase(text);
  ASSERT_TRUE(read) << read.Error().Text();
  const auto& list = read->Tutorials();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].MechanicTutorial, EMechanicaType::Block);
  EXPECT_EQ(list[0].BlockTutorial, EBlockType::ICE);
  EXPECT_EQ(list[1].MechanicTutorial, EMechanicaType::Hole);
  EXPECT_EQ(list[1].Level, 9);
  EXPECT_EQ(static_cast<std::int32_t>(list[2].MechanicTutorial), 12);
}

// ---- requests over one attempt ----

class SoftTutorialRequestsTest : public ::testing::Test {
 protected:
  // Starts an attempt. It drops the requests of the one before and, on an install's first load,
  // runs the catch-up, so blocks have to be put after it for their requests to last.
  void Load() { controller.OnLevelLoadingStart(); }

  // Declaration order is construction order: data is built from the database and the storage, and
  // the controller from data and the fakes above it.
  SoftTutorialDatabaseAsset database = Database();
  CoreSoftTutorialStateStorage storage;
  board::testing::RecordLevelModel level;
  board::testing::FakeVictoryController victory;
  board::testing::FixedStoryLevel story;
  SoftTutorialDataController data{database, storage};
  SoftTutorialController controller{storage, data, victory, level, story};
};

TEST_F(SoftTutorialRequestsTest, TheBuildAsksOncePerTutorialInOrderAndTheNextLoadForgets) {
  Load();
  // Box is asked for by three blocks and ice by one. Repeats are dropped and a first request keeps
  // its place, so box stays ahead of ice even though the second block lists ICE first.
  level.PutBlock(Block(EBlockType::CHIP, {EBlockType::BOX}));
  level.PutBlock(Block(EBlockType::CHIP, {EBlockType::ICE, EBlockType::BOX}));
  level.PutBlock(Block(EBlockType::CHIP, {EBlockType::BOX}));
  data.SetTutorialMechanica(EMechanicaType::Portal);
  data.SetTutorialMechanica(EMechanicaType::Jelly);  // not in the list
  data.SetTutorialLevel(12);
  EXPECT_EQ(Captions(data.GetTutorialsInfo()), (std::vector<std::string>{"box", "ice", "portal", "level12"}));
  auto copy = data.GetTutorialsInfo();
  copy.clear();
  EXPECT_EQ(data.GetTutorialsInfo().size(), 4u) << "the caller's list is its own";
  Load();
  EXPECT_TRUE(data.GetTutorialsInfo().empty());
}

TEST_F(SoftTutorialRequestsTest, OnlyAWinRecordsTheRequestedTutorialsAndThenTheyAreNotAskedAgain) {
  Load();
  level.PutBlock(Block(EBlockType::CHIP, {EBlockType::BOX}));
  victory.OnLoose.Raise();
  EXPECT_FALSE(storage.IsShowedTutorial("box")) << "a loss records nothing";

  Load();
  level.PutBlock(Block(EBlockType::CHIP, {EBlockType::BOX}));
  EXPECT_EQ(Captions(data.GetTutorialsInfo()), std::vector<std::string>{"box"}) << "asked again after the loss";
  level.PutBlock(Block(EBlockType::CHIP, {EBlockType::ICE}));  // first met during play
  victory.OnWin.Raise();
  EXPECT_TRUE(storage.IsShowedTutorial("box"));
  EXPECT_TRUE(storage.IsShowedTutorial("ice")) << "asked during play, recorded at the win though never shown";

  Load();
  // Both captions were recorded by the win, so the same blocks now lead to no request.
  level.PutBlock(Block(EBlockType::CHIP, {EBlockType::BOX, EBlockType::ICE}));
  EXPECT_TRUE(data.GetTutorialsInfo().empty());
}

TEST_F(SoftTutorialRequestsTest, TheFirstLoadOfAnInstallTakesEveryTutorialUpToThePlayersLevelAsShown) {
  struct Case {
    std::int32_t level;
    std::vector<std::string> shown;
  };
  // The bound includes the player's own level: level 3 already takes box, which is listed for 3.
  // Level 35 takes "belt" through the Conveyor entry, although the Hole entry with that caption is
  // listed for 36.
  const Case cases[] = {
      {1, {}}, {3, {"box"}}, {12, {"box", "ice", "level12"}}, {35, {"box", "ice", "portal", "level12", "belt"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Also forgets that the first run is over, so each case loads as a new install would.
    storage.Clear();
    story.level = c.level;
    Load();
    EXPECT_TRUE(storage.FirstRun());
    std::vector<std::string> shown;
    for (const char* name : {"box", "ice", "portal", "level12", "belt"})
      if (storage.IsShowedTutorial(name)) shown.push_back(name);
    EXPECT_EQ(shown, c.shown);
  }
  story.level = 40;
  Load();
  EXPECT_EQ(storage.Data().SoftTutorialItems.size(), 5u) << "the catch-up runs once: level 40 adds nothing";
}

TEST_F(SoftTutorialRequestsTest, TwoAssetsWithOneCaptionAreOneTutorial) {
  // At level 1 the catch-up marks nothing, so only the win below can record the caption.
  story.level = 1;
  Load();
  data.SetTutorialMechanica(EMechanicaType::Hole);
  victory.OnWin.Raise();
  Load();
  // This entry has a different asset from the Hole's, but the win has recorded "belt", and the
  // caption decides.
  data.SetTutorialMechanica(EMechanicaType::Conveyor);
  EXPECT_TRUE(data.GetTutorialsInfo().empty());
}

TEST_F(SoftTutorialRequestsTest, SwitchedOffNothingIsHandedOutOrRecorded) {
  Load();
  level.PutBlock(Block(EBlockType::BOX));
  // One block is put before the switch and one after it: the request already made is no longer
  // handed out, and the later win records nothing for either.
  data.SetEnableDebug(false);
  EXPECT_TRUE(data.GetTutorialsInfo().empty());
  level.PutBlock(Block(EBlockType::BOX));
  victory.OnWin.Raise();
  EXPECT_FALSE(storage.IsShowedTutorial("box"));
}

// ---- the step and its window ----

struct Localization : contracts::ILocalization {
  // The brackets show that a text went through localization and which key was asked for:
  // "<Tutorial/portal>" comes from the key "Tutorial/portal".
  std::string Get(std::string_view key) const override { return "<" + std::string(key) + ">"; }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};

// By default this is story level 12, the one level with a Level tutorial in the test database, so
// a launch adds "level12" to the requests unless a test changes the type or the number.
struct SoftTutorialContext : ILevelContextProvider {
  ECoreType type = ECoreType::Story;
  std::int32_t number = 12;
  ECoreType CoreType() const override { return type; }
  std::int32_t GetLevelNumber() override { return number; }
  std::string GetLevelName() override { return "QZ_" + std::to_string(number); }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
};

// Tests put their requests straight into the data controller. No level is loaded and no win is
// raised, so a tutorial shown here stays unrecorded.
class SoftTutorialStepTest : public ::testing::Test {
 protected:
  SoftTutorialStepTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    ui::RegisterCommonUIComponents(templates);
    HostFeatureInstaller{}.RegisterComponents(templates);
    project.BindInstance(templates);
    project.BindInstance(switcher).As<app::IContextSwitcherController>();
    ui::GlobalWindowSettingsInstaller(project, DINER_CONTENT_DIR);
    project.Build();
    // The open settings follow the scene switch from the moment they exist.
    project.Resolve<ui::IWindowsOpenSettingsDatabase>();
    switcher.Activate(app::ESceneType::CoreStory);

    ui::WindowEventsInstaller(scene);
    scene.Bind<app::InitializeMediator>()
        .With<Own<app::ICommonInitializable>, Own<app::IOrderedInitializable>, Own<app::IDataInitializable>>();
    ui::CommonWindowsInstaller(scene, root, DINER_CONTENT_DIR);
    scene.BindInstance(storage).As<ISoftTutorialStateStorage>();
    scene.BindInstance(data).As<ISoftTutorialDataController>();
    scene.BindInstance(localization).As<contracts::ILocalization>();
    scene.BindInstance(context).As<ILevelContextProvider>();
    CoreSoftTutorialLauncherInstaller(scene, root);
    scene.Build();
    scene.Resolve<app::InitializeMediator>().Initialize();
    launcher = &scene.Resolve<SoftTutorialLauncher>();
    done = launcher->OnDone.Subscribe([this] { ++doneCount; });
  }
  // The storage, data, localization and context bound into the scene are declared after it and
  // would be destroyed before it, so the scene is disposed while they still exist.
  ~SoftTutorialStepTest() override { scene.Dispose(); }

  SoftTutorialWindowView& View() { return scene.Resolve<SoftTutorialWindowLazyView>().Get(); }
  ui::IUiController& Ui() { return scene.Resolve<ui::IUiController>(); }
  // Lets the window finish opening, notes its title and presses the button.
  std::string SeeAndPress(const char* button) {
    // Thirty frames cover the opening; the thirty after the press cover the closing and, when
    // another tutorial waits, the switch to its window.
    app.Step(30);
    // Read before the press, because the same view is used for each tutorial and may hold the next
    // title once the later frames have run.
    const std::string title = View().Title();
    // The button is looked up by name below the view and its event raised directly, so the test
    // needs no pointer or screen position.
    View().Owner().FindDeep(button)->GetComponent<engine::Button>()->OnClick.Raise();
    app.Step(30);
    return title;
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  ui::test::FakeSceneSwitcher switcher;
  engine::di::Scope project{"project"};
  engine::di::Scope scene{"scene", &project};
  engine::GameObject& root = app.GetScene().CreateObject("CoreStory");
  SoftTutorialDatabaseAsset database = Database();
  CoreSoftTutorialStateStorage storage;
  SoftTutorialDataController data{database, storage};
  Localization localization;
  SoftTutorialContext context;
  SoftTutorialLauncher* launcher = nullptr;
  int doneCount = 0;
  engine::Subscription done;
};

TEST_F(SoftTutorialStepTest, TheRequestedTutorialsShowOneWindowAtATimeInTheOrderAsked) {
  data.SetTutorialMechanica(EMechanicaType::Portal);
  data.SetTutorialBlock(EBlockType::ICE);
  launcher->Launch();  // adds level 12's own tutorial last
  EXPECT_EQ(Ui().Current(), ui::EWindowType::SoftTutorial);
  std::vector<std::string> titles;
  titles.push_back(SeeAndPress("ButtonClose"));
  EXPECT_EQ(Ui().Current(), ui::EWindowType::SoftTutorial) << "the next one opens";
  EXPECT_EQ(doneCount, 0);
  // The other button this time: both lead on to the next tutorial.
  titles.push_back(SeeAndPress("ButtonContinue"));
  titles.push_back(SeeAndPress("ButtonClose"));
  EXPECT_EQ(titles, (std::vector<std::string>{"<Tutorial/portal>", "<Tutorial/ice>", "<Tutorial/level12>"}));
  EXPECT_EQ(doneCount, 1);
  EXPECT_EQ(Ui().Current(), ui::EWindowType::MainWindow);
  // The view keeps the last tutorial's content after the window has closed, so it can still be
  // read here.
  EXPECT_EQ(View().Description(), "<Tutorial/level12_text>");
  EXPECT_EQ(View().ContentAnchor().Children().size(), 1u) << "the last picture, the earlier ones destroyed";
  EXPECT_FALSE(storage.IsShowedTutorial("portal")) << "showing records nothing; the win does";
}

TEST_F(SoftTutorialStepTest, WithNothingRequestedTheStepIsDoneAtOnce) {
  // The database has no Level entry for 5, so the launch adds nothing to the empty list. No frame
  // is stepped before the check, so the step must report done inside Launch.
  context.number = 5;
  launcher->Launch();
  EXPECT_EQ(doneCount, 1);
  EXPECT_EQ(Ui().Current(), ui::EWindowType::MainWindow);
}

TEST_F(SoftTutorialStepTest, OnlyAStoryLevelAsksForItsOwnTutorial) {
  // The number stays 12, so only the type keeps "level12" out.
  context.type = ECoreType::Chain;
  data.SetTutorialBlock(EBlockType::BOX);
  launcher->Launch();
  // A single press has to be enough. With a second tutorial waiting, another window would open and
  // the step would not yet be done.
  SeeAndPress("ButtonClose");
  EXPECT_EQ(doneCount, 1) << "the box only; no level tutorial outside the story";
}

TEST_F(SoftTutorialStepTest, SwitchingTheTutorialsOffSkipsTheRestAfterTheOpenWindow) {
  data.SetTutorialBlock(EBlockType::BOX);
  data.SetTutorialBlock(EBlockType::ICE);
  launcher->Launch();
  // Set while the box window is open and ice is still waiting. The open window stays until its
  // button is pressed, and then ice is passed over.
  storage.SetTutorialState(ETutorialType::ALL);
  SeeAndPress("ButtonContinue");
  EXPECT_EQ(doneCount, 1);
  EXPECT_EQ(Ui().Current(), ui::EWindowType::MainWindow);

  data.SetTutorialBlock(EBlockType::BOX);
  launcher->Launch();
  EXPECT_EQ(doneCount, 2) << "switched off, no window opens";
}

TEST_F(SoftTutorialStepTest, APictureThatCannotBeMadeLeavesAnEmptyAreaAndTheWindowStillCloses) {
  SoftTutorialDatabaseAsset brokenDatabase = Database();
  auto broken = std::make_shared<SoftTutorialDataAsset>();
  broken->locCaption = "broken";
  broken->_animationReference = "board/host/tutorials/no_such_picture";
  // Entry 0 is the one for BOX, so asking for that block hands out the asset with the unusable
  // picture.
  brokenDatabase._tutorials[0].Data = broken;
  SoftTutorialDataController brokenData{brokenDatabase, storage};
  brokenData.SetTutorialBlock(EBlockType::BOX);
  // The window is given its tutorial directly and before it opens; the launcher takes no part in
  // this test.
  scene.Resolve<ISoftTutorialWindow>().SetData(brokenData.GetTutorialsInfo().front());
  // Created before the window opens, so that an error reported during the opening is collected.
  ui::test::ExceptionLog log;
  Ui().OpenSingle(ui::EWindowType::SoftTutorial);
  app.Step(30);
  EXPECT_TRUE(View().ContentAnchor().Children().empty());
  EXPECT_FALSE(log.errors.empty());
  View().Owner().FindDeep("ButtonClose")->GetComponent<engine::Button>()->OnClick.Raise();
  // The failed picture must not block the way out: the button still has to lead back to the main
  // window.
  app.Step(30);
  EXPECT_EQ(Ui().Current(), ui::EWindowType::MainWindow);
}

TEST_F(SoftTutorialStepTest, APictureThatAsksForItStopsItsAnimationOnceTheWindowHides) {
  SoftTutorialDatabaseAsset stoppingDatabase = Database();
  auto stopping = std::make_shared<SoftTutorialDataAsset>();
  stopping->locCaption = "portal";
  stopping->_animationReference = "board/host/tutorials/portal";
  stopping->_stopedAnimation = true;
  stoppingDatabase._tutorials[0].Data = stopping;
  // A copy that differs in the flag alone, so a difference in behaviour between the two can only
  // come from it.
  auto breathing = std::make_shared<SoftTutorialDataAsset>(*stopping);
  breathing->_stopedAnimation = false;
  stoppingDatabase._tutorials[1].Data = breathing;
  SoftTutorialDataController stoppingData{stoppingDatabase, storage};
  stoppingData.SetTutorialBlock(EBlockType::BOX);
  stoppingData.SetTutorialBlock(EBlockType::ICE);
  const auto infos = stoppingData.GetTutorialsInfo();
  // Both assets carry the caption "portal", and still two requests are expected: a shared caption
  // does not merge requests while it is not recorded as shown.
  ASSERT_EQ(infos.size(), 2u);

  for (const ISoftTutorialInfo* info : infos) {
    scene.Resolve<ISoftTutorialWindow>().SetData(info);
    Ui().OpenSingle(ui::EWindowType::SoftTutorial);
    app.Step(30);
    // Still one child in the second round: the first picture is gone by then, so Child(0) is the
    // picture of the current tutorial.
    ASSERT_EQ(View().ContentAnchor().Children().size(), 1u);
    auto* clips = View().ContentAnchor().Child(0)->GetComponent<engine::ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    // Without this, a clip that had not started at all would pass as one stopped by the hiding.
    EXPECT_TRUE(clips->IsPlaying());
    View().Owner().FindDeep("ButtonClose")->GetComponent<engine::Button>()->OnClick.Raise();
    // While the window starts to hide, before its view goes inactive with everything on it.
    EXPECT_EQ(clips->IsPlaying(), !info->StoppedAnimation()) << "only a tutorial that asks stops its picture";
    app.Step(30);
    EXPECT_EQ(Ui().Current(), ui::EWindowType::MainWindow);
  }
}

}  // namespace
