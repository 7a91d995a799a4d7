// The end of the story in the running game: a player past the last level taps the play
// panel and finds the all-levels-complete window, not a level; a player whose next
// level file is missing or does not read stays home, told so, with nothing spent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/curtains.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "economy/daily/daily_reward_window.h"
#include "economy/lives/health.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "storage/player_records.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& tag) {
  auto dir = fs::temp_directory_path() / ("diner_story_end_" + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The store of the data folder, as the game opens it, with the player's progress.
std::unique_ptr<engine::IKeyValueStore> ProgressAt(const fs::path& dataDir, int level) {
  auto prefs = OpenPrefs(dataDir.string());
  EXPECT_TRUE(prefs->SetString(storage::PlayerProgressStorage::StorageKey,
                               R"({"Level": )" + std::to_string(level) + R"(, "IsPlayedCore": true})"));
  return prefs;
}

// Home at rest: the day's daily reward taken, the launch queue done, no window over the
// main one.
bool HomeAtRest(Game& game) {
  auto& scene = *game.CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  auto& daily = scene.Resolve<ui::LazyView<economy::DailyRewardWindowView>>();
  auto& queue = dynamic_cast<meta::EventsLaunchController&>(scene.Resolve<meta::IEventsLaunchController>());
  auto& curtains = game.Project().Scope().Resolve<app::ICurtainsController>();
  return testing::StepUntil(game, [&] {
    if (windows.IsWindowSwitching() || curtains.IsPlaying()) return false;
    if (windows.Current() == ui::EWindowType::DailyReward && daily.Get().IsConfirmButtonVisible())
      daily.Get().ButtonConfirm()->OnClick.Raise();
    // A season's opening cutscene: its lines read on.
    if (windows.Current() == ui::EWindowType::CharacterDialog)
      if (auto* next = game.CurrentScene()->Owner().FindDeep("ButtonContinue"))
        if (auto* button = next->GetComponent<engine::Button>()) button->OnClick.Raise();
    // A special offer, the combine offer, a season of the battle pass, a booster contest's page, the
    // train's run, the chain's, the story chests' or the duck's run, any of which presents itself to a player this far
    // on: seen and closed.
    if (windows.Current() == ui::EWindowType::SpecialOffer || windows.Current() == ui::EWindowType::CombineOffers ||
        windows.Current() == ui::EWindowType::BattlePassBegin ||
        windows.Current() == ui::EWindowType::BattlePassMainScreen ||
        windows.Current() == ui::EWindowType::EventCompetition ||
        windows.Current() == ui::EWindowType::EventTrainStart || windows.Current() == ui::EWindowType::ChainEvent ||
        windows.Current() == ui::EWindowType::EventStoryProgress || windows.Current() == ui::EWindowType::DuckEvent)
      windows.BackOnce();
    return windows.Current() == ui::EWindowType::MainWindow && queue.Queue().empty();
  });
}

TEST(StoryEnd, ThePlayPanelPastTheLastLevelOpensTheAllLevelsCompleteWindow) {
  const fs::path dir = FreshFolder("done");
  {
    // The last level (QZ_120) won: the progress stands past it.
    testing::Player player(dir, ProgressAt(dir, 121));
    // The start screen's Play waits for the content packs of the progress, which unpack
    // beside the frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!player.TakesTouch("ButtonStart") && std::chrono::steady_clock::now() < until) {
      player.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(player.TakesTouch("ButtonStart"));
    player.Tap(*player.Shown("ButtonStart"));
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaStory); }));
    ASSERT_TRUE(HomeAtRest(player.game()));
    auto& scene = player.Scene();
    auto& windows = scene.Resolve<ui::IUiController>();
    auto& lives = scene.Resolve<economy::IHealthController>();
    auto& panel = scene.Resolve<ui::LazyView<meta::PlayLevelPanelView>>().Get();
    auto& progress = player.Project().Resolve<storage::IPlayerProgressStorage>();
    progress.SetLevel(120);
    EXPECT_EQ(panel.LevelText(), "120") << "the last level is still offered";
    progress.SetLevel(121);
    EXPECT_EQ(panel.LevelText(), "Soon");
    const int livesBefore = lives.CurrentLifes();

    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(&panel.CurrentVariant().Button()->Owner()); }, 60));
    player.Tap(panel.CurrentVariant().Button()->Owner());
    ASSERT_TRUE(player.StepUntil(
        [&] { return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::AllLevelsComplete; }));
    player.Step(120);
    EXPECT_TRUE(player.SceneRuns(app::ESceneType::MetaStory)) << "no level starts";
    EXPECT_EQ(lives.CurrentLifes(), livesBefore);

    // Its button closes it, back to the diner.
    auto& done = scene.Resolve<ui::LazyView<ui::AllLevelsCompleteWindowView>>().Get();
    const engine::GameObject* confirm = done.Owner().FindDeep("ButtonConfirm");
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(confirm); }, 120));
    player.Tap(*confirm);
    ASSERT_TRUE(player.StepUntil(
        [&] { return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::MainWindow; }));
  }
  fs::remove_all(dir);
}

// The game's content, linked, but for the level folder: QZ_7 left out and QZ_8 cut short.
class BrokenLevelsContent {
 public:
  BrokenLevelsContent() : _root(FreshFolder("content")) {
    const fs::path content = DINER_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(content))
      if (entry.path().filename() != "levels")
        fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
    fs::create_directories(_root / "levels");
    for (const auto& entry : fs::directory_iterator(content / "levels")) {
      const std::string name = entry.path().filename().string();
      if (name == "QZ_7.json") continue;
      if (name == "QZ_8.json")
        std::ofstream(_root / "levels" / name) << R"({"Goals":[{"Type":7,"Amount":3}],"Moves":)";
      else
        fs::create_symlink(entry.path(), _root / "levels" / name);
    }
  }
  ~BrokenLevelsContent() { fs::remove_all(_root); }
  std::string Dir() const { return _root.string(); }

 private:
  fs::path _root;
};

TEST(StoryEnd, ALevelFileMissingOrUnreadableKeepsThePlayerHomeToldWhyWithNothingSpent) {
  const BrokenLevelsContent content;
  for (const int level : {7, 8}) {
    const fs::path data = FreshFolder("data" + std::to_string(level));
    std::vector<std::string> errors;
    const auto log = engine::Log::OnMessage().Subscribe([&](engine::LogLevel at, const std::string& line) {
      if (at == engine::LogLevel::Error || at == engine::LogLevel::Exception) errors.push_back(line);
    });
    {
      Game game(content.Dir(), data.string(), fakes::GameWindow(), ProgressAt(data, level),
                std::make_unique<fakes::FakeWebRequests>());
      ASSERT_TRUE(testing::StepUntilScene(game, app::ESceneType::MetaStory));
      ASSERT_TRUE(HomeAtRest(game)) << level;
      auto& scene = *game.CurrentScene()->Scope();
      auto& windows = scene.Resolve<ui::IUiController>();
      auto& lives = scene.Resolve<economy::IHealthController>();
      auto& panel = scene.Resolve<ui::LazyView<meta::PlayLevelPanelView>>().Get();
      const int livesBefore = lives.CurrentLifes();
      errors.clear();

      panel.CurrentVariant().Button()->OnClick.Raise();
      ASSERT_TRUE(testing::StepUntil(game, [&] {
        return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::LevelLoadError;
      })) << level;
      game.App().Step(120, 1.0f / 60.0f);
      EXPECT_EQ(game.CurrentSceneType(), app::ESceneType::MetaStory) << level;
      EXPECT_EQ(lives.CurrentLifes(), livesBefore) << level;
      EXPECT_EQ(game.Project().Scope().Resolve<storage::IPlayerProgressStorage>().Level(), level);
      const std::string name = "'QZ_" + std::to_string(level) + "'";
      bool named = false;
      for (const auto& line : errors) named |= line.find(name) != std::string::npos;
      EXPECT_TRUE(named) << level;
      if (level == 8) {
        // The reader says what is wrong with the text.
        bool reason = false;
        for (const auto& line : errors) reason |= line.find("LevelDataSerializer") != std::string::npos;
        EXPECT_TRUE(reason);
      }
    }
    fs::remove_all(data);
  }
}

}  // namespace
}  // namespace composition
