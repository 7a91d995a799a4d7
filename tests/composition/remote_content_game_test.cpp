// The remote content in the running game: the start-up content step in the preloader's
// list and the loader's installers in the scene templates, on a copy of the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/curtains.h"
#include "app/scene_switching.h"
#include "board/presentation/background/level_background.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "contracts/fetchables/common_fetchables.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_image.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/quests/quest_storages.h"
#include "storage/player_records.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;
using ui::EWindowType;

// Reads in binary so the text can be edited and written back without line-ending changes. A file
// that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists `installer` after `after` in the scene template unless it is listed already.
void EnsureInstaller(const std::filesystem::path& path, const std::string& after, const std::string& installer) {
  std::string text = ReadText(path);
  // Searches the whole text for the name, so an installer listed at any place leaves the file
  // untouched.
  if (text.find(installer) != std::string::npos) return;
  // The comma must follow the name directly, so a longer name that merely begins with it does not
  // match, and neither does the last entry of a list.
  const auto at = text.find(after + ",");
  ASSERT_NE(at, std::string::npos) << path << " lacks " << after;
  // Inserts just past the comma: for "A, B" with A found at 0, the position is 0 + 1 + 1 = 2 and
  // the result is "A, New, B".
  text.insert(at + after.size() + 1, " " + installer + ",");
  // The temporary stream replaces the old file and is closed at the end of the statement, so a
  // later read sees the full text.
  std::ofstream(path, std::ios::binary) << text;
}

// Lists the content step before the wait for the jobs beside the steps, unless it is listed.
void EnsureContentStep(const std::filesystem::path& path) {
  auto document = nlohmann::json::parse(ReadText(path));
  // A reference into the document, so the insertion below is part of what is written back.
  auto& steps = document["steps"];
  for (const auto& step : steps)
    if (step == 5) return;
  // Without a 6 in the list, find returns the end and the 5 is appended; otherwise [1, 6, 7]
  // becomes [1, 5, 6, 7].
  auto wait = std::find(steps.begin(), steps.end(), 6);
  steps.insert(wait, 5);
  std::ofstream(path, std::ios::binary) << document.dump(2);
}

// The content with the step and installers listed and one pack due from day 1.
struct RemoteContentGame : ::testing::Test {
  // Works on a private copy, so the edits never touch the shipped content. They come after the
  // copy, which would otherwise overwrite them, and before a test calls Start, which hands the
  // folder to the game.
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(DINER_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(data);
    EnsureInstaller(dir / "templates/scenes/preloader.json", "PreloaderInstaller", "PreloaderFetchablesInstaller");
    EnsureInstaller(dir / "templates/scenes/home.json", "MetaConditionInstaller", "MetaFetchableLoaderInstaller");
    EnsureContentStep(dir / "settings/preloader.json");
    // Replaces the copied defaults as a whole, leaving day1 as the only label.
    std::ofstream(dir / "config/defaults/FetchablesConfig.json")
        << R"({"_remoteLabels": [{"_labels": ["day1"], "_downloadLevel": 1, "_requiredDayNumber": 1, "_requiredDayProgress": 0}]})";
  }
  // The game goes first because it runs on these folders.
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(data);
  }
  // The store moves into the game, so a test that needs saved state writes it before this call.
  void Start(std::unique_ptr<engine::IKeyValueStore> prefs) {
    game = std::make_unique<Game>(dir.string(), data.string(), fakes::GameWindow(), std::move(prefs),
                                  std::make_unique<fakes::FakeWebRequests>());
  }
  bool StepUntilScene(app::ESceneType type, int maxFrames = 600) {
    return composition::testing::StepUntilScene(*game, type, maxFrames);
  }
  // Resolved anew on each call because the scene can change between steps; it needs a current
  // scene.
  ui::IUiController& SceneUi() { return game->CurrentScene()->Scope()->Resolve<ui::IUiController>(); }

  // Members are initialized in the order they are declared, so the suffix must stay above the two
  // paths built from it.
  const std::string suffix = std::to_string(::getpid());
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("diner_remote_content_" + suffix);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("diner_remote_content_data_" + suffix);
  std::unique_ptr<Game> game;
};

TEST_F(RemoteContentGame, ANewPlayerWhosePackFailsGoesHomeWhereTheLoaderIsBound) {
  // An empty store makes this a new player.
  Start(engine::SqliteKeyValueStore::InMemory());
  ASSERT_TRUE(StepUntilScene(app::ESceneType::MetaStory)) << "nothing of passed progress is missing";
  auto& controller = game->Project().Scope().Resolve<contracts::ICommonFetchablesController>();
  // The pack's failure is recorded, yet the home scene was still reached.
  EXPECT_TRUE(controller.StateModel().IsError()) << "no content-pack service on this machine";
  auto* scope = game->CurrentScene()->Scope();
  bool hasPanel = false;
  for (auto* panel : scope->ResolveAll<ui::IPanel>()) hasPanel |= panel->Type() == ui::EPanelType::FetchableLoaderPanel;
  EXPECT_TRUE(hasPanel);
  SceneUi().OpenSingle(EWindowType::FetchableLoader);
  // Half a second of game time for the window to open.
  game->App().Step(30, 1.0f / 60.0f);
  EXPECT_EQ(SceneUi().Current(), EWindowType::FetchableLoader);
  composition::testing::ExpectTheFlowWroteItsEvents(
      composition::testing::ExpectEventsCarryTheirLists(composition::testing::LoggedEventsInOrder(*game), {}),
      composition::testing::AnalyticsLists());
}

TEST_F(RemoteContentGame, APlayerOnDayThreeMissingPassedContentWaitsBehindTheLoadErrorWindowAndRetries) {
  auto prefs = engine::SqliteKeyValueStore::InMemory();
  meta::DayStateData day;
  // Day 3 lies past the pack's required day 1, so the pack belongs to progress already made and
  // its failure holds the player back.
  day.DayNumber = 3;
  prefs->SetString("DayStateData", meta::WriteRecord(day));
  Start(std::move(prefs));
  // Two seconds of game time, enough for the load to fail and the window to open.
  for (int i = 0; i < 120; ++i) game->App().Step(1, 1.0f / 60.0f);
  ASSERT_EQ(game->CurrentSceneType(), app::ESceneType::Preloader);
  EXPECT_EQ(SceneUi().Current(), EWindowType::BundleLoadError);

  SceneUi().BackOnce();
  // One second after closing is short of the retry's wait, so no error window is back yet. The 120
  // frames after it bring the total to three seconds, past the retry and its failure.
  for (int i = 0; i < 60; ++i) game->App().Step(1, 1.0f / 60.0f);
  EXPECT_EQ(SceneUi().Current(), EWindowType::MainWindow) << "closed; the retry waits 2 seconds";
  for (int i = 0; i < 120; ++i) game->App().Step(1, 1.0f / 60.0f);
  EXPECT_EQ(SceneUi().Current(), EWindowType::BundleLoadError) << "the retry failed again";
  EXPECT_EQ(game->CurrentSceneType(), app::ESceneType::Preloader);
}

// The shipped content and the packs the build made: a player past level 20 gets the story
// backgrounds at start-up and sees the restored diner of the middle levels behind the board.
TEST(StoryBackgrounds, APlayerPastLevelTwentyFetchesThePackAtStartAndSeesItsPicture) {
  const auto data = std::filesystem::temp_directory_path() / ("diner_story_backgrounds_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  auto game = std::make_unique<Game>(
      DINER_CONTENT_DIR, data.string(), fakes::GameWindow(), engine::SqliteKeyValueStore::InMemory(),
      std::make_unique<fakes::FakeWebRequests>(), false, composition::GameStart{}, DINER_GENERATED_CONTENT_DIR);
  // Levels 21 to 45 have no other picture.
  game->Project().Scope().Resolve<storage::IPlayerProgressStorage>().SetLevel(25);
  // Comes from the project's scope rather than a scene's, so it stays usable while scenes change.
  auto& fetchables = game->Project().Scope().Resolve<contracts::ICommonFetchablesController>();
  // The start waits for the pack, which is read and unpacked on worker threads in real
  // time: the frames wait for it as a player's would.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Ends on success, on an error or after 20 seconds of real time. Only success passes the
  // assertion below, which otherwise prints the controller's error.
  while (!fetchables.IsLabelLoaded("story_backgrounds") && !fetchables.StateModel().IsError() &&
         std::chrono::steady_clock::now() < deadline) {
    game->App().Step(1, 1.0f / 60.0f);
    // Gives the worker threads real time between frames; game time alone would not move them on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(fetchables.IsLabelLoaded("story_backgrounds")) << fetchables.StateModel().Error();
  ASSERT_TRUE(composition::testing::StepUntilScene(*game, app::ESceneType::MetaStory));
  auto& curtains = game->Project().Scope().Resolve<app::ICurtainsController>();
  // The home scene can be current while its curtain still plays, so the curtain is waited out
  // before the next switch is asked for.
  ASSERT_TRUE(composition::testing::StepUntil(*game, [&] { return !curtains.IsPlaying(); }));
  game->Project().Scope().Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::CoreStory);
  ASSERT_TRUE(composition::testing::StepUntilScene(*game, app::ESceneType::CoreStory));
  auto& background = game->CurrentScene()->Scope()->Resolve<board::LevelBackgroundView>();
  // The sprite's name can still be empty when the scene becomes current, so it is waited for
  // before its text is compared.
  ASSERT_TRUE(composition::testing::StepUntil(*game, [&] { return !background.Background()->Sprite().empty(); }));
  // Looks for a part of the name, so a folder or ending around it does not matter.
  EXPECT_NE(background.Background()->Sprite().find("diner_2"), std::string::npos) << background.Background()->Sprite();
  // The game ends before its data folder is removed; the references taken from its scopes end with
  // it.
  game.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
