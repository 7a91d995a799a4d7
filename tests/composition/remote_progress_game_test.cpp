// A tester's named snapshot of a whole save, through the console's RemoteProgress page:
// written from one data folder into the cloud tree both folders share, and loaded into
// the other, it restores that player there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "composition/game.h"
#include "composition/project_context.h"
#include "debug/console/debug_console_tab.h"
#include "debug/tabs/remote_progress_tab.h"
#include "economy/currencies/currency.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_storages.h"
#include "services/cloud_sync/remote_progress.h"
#include "storage/player_records.h"

namespace {

namespace fs = std::filesystem;
using composition::Game;
using economy::ECurrencyType;

// What the snapshot must carry over.
struct PlayerFacts {
  int coins = 0;
  int stars = 0;
  int level = 0;
  int day = 0;
  std::vector<int> openQuests;
  std::vector<int> passedQuests;
  bool operator==(const PlayerFacts&) const = default;
};

void PrintTo(const PlayerFacts& f, std::ostream* out) {
  *out << "coins " << f.coins << ", stars " << f.stars << ", level " << f.level << ", day " << f.day << ", open quests "
       << ::testing::PrintToString(f.openQuests) << ", passed quests " << ::testing::PrintToString(f.passedQuests);
}

class RemoteProgressGame : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("diner_remote_progress_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  std::unique_ptr<Game> Start(const std::string& folder, int level) {
    const std::string dir = (root / folder).string();
    fs::create_directories(dir);
    {
      auto prefs = composition::OpenPrefs(dir);
      if (prefs->GetString(storage::PlayerProgressStorage::StorageKey).empty()) {
        EXPECT_TRUE(prefs->SetString(storage::PlayerProgressStorage::StorageKey,
                                     "{\"Level\": " + std::to_string(level) + ", \"IsPlayedCore\": true}"));
      }
    }
    auto game = std::make_unique<Game>(DINER_CONTENT_DIR, dir, fakes::GameWindow(), composition::OpenPrefs(dir),
                                       std::make_unique<fakes::FakeWebRequests>(), true, composition::GameStart{},
                                       DINER_GENERATED_CONTENT_DIR);
    return game;
  }

  static engine::di::Scope& ProjectOf(Game& game) { return game.Project().Scope(); }
  static PlayerFacts Facts(Game& game) {
    auto& project = ProjectOf(game);
    auto& currency = project.Resolve<economy::ICurrencyStorage>();
    auto& quests = project.Resolve<meta::IQuestStorage>();
    PlayerFacts facts;
    facts.coins = currency.GetCurrency(ECurrencyType::Coin);
    facts.stars = currency.GetCurrency(ECurrencyType::Star);
    facts.level = project.Resolve<storage::IPlayerProgressStorage>().Level();
    facts.day = project.Resolve<meta::IDayStateStorage>().DayNumber();
    // The day's open quests: the journal's own list follows them when a scene starts.
    for (const auto& quest : project.Resolve<meta::IDayStateStorage>().OpenQuests())
      facts.openQuests.push_back(quest.Id);
    facts.passedQuests = quests.GetQuestsPassed();
    return facts;
  }
  // The cloud folder is read and written on worker threads: each frame leaves them a
  // moment, so a busy machine does not run out of frames before the disk answers.
  static bool StepUntil(Game& game, const std::function<bool()>& done, int frames = 900) {
    for (int i = 0; i < frames && !done(); ++i) {
      composition::testing::TapPlayWhenOffered(game);
      game.App().Step(1, 1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static bool AtHome(Game& game) {
    return StepUntil(game,
                     [&] { return game.CurrentSceneType() == app::ESceneType::MetaStory && game.CurrentScene(); });
  }

  // The console's page, opened as the console window opens it.
  static debug::DebugConsoleRemoteProgressTabView& OpenTab(Game& game, const std::string& name) {
    auto& scene = *game.CurrentScene()->Scope();
    for (auto* tab : scene.ResolveOwn<debug::IDebugConsoleTab>())
      if (tab->Name() == "RemoteProgress") tab->SetVisible(true);
    auto& view = scene.Resolve<debug::DebugConsoleRemoteProgressTabView>();
    view.PlayerStateName().SetText(name);
    view.PlayerStateName().OnTextModified.Raise(view.PlayerStateName());
    return view;
  }
  static void SaveSnapshot(Game& game, const std::string& name) {
    auto& view = OpenTab(game, name);
    view.SaveButton().OnClick.Raise(view.SaveButton());
    auto& remote = dynamic_cast<services::RemoteProgressController&>(
        ProjectOf(game).Resolve<services::IRemoteProgressSyncStorage>());
    ASSERT_TRUE(remote.IsUpdating());
    ASSERT_TRUE(StepUntil(game, [&] { return !remote.IsUpdating(); }));
    EXPECT_TRUE(view.MessageText().empty()) << "the page says nothing of the write";
  }
  // The page reloads the scene once the snapshot is in the store.
  static void LoadSnapshot(Game& game, const std::string& name) {
    const auto* before = game.CurrentScene();
    auto& view = OpenTab(game, name);
    view.LoadButton().OnClick.Raise(view.LoadButton());
    ASSERT_TRUE(StepUntil(game, [&] { return game.CurrentScene() && game.CurrentScene() != before; }))
        << "the scene is built again";
  }

  fs::path root;
};

TEST_F(RemoteProgressGame, ASnapshotWrittenFromOneFolderRestoresThePlayerInAnother) {
  PlayerFacts saved;
  {
    auto a = Start("a", 4);
    ASSERT_TRUE(AtHome(*a));
    auto& project = ProjectOf(*a);
    auto& currency = project.Resolve<economy::ICurrencyStorage>();
    currency.AddCurrency(ECurrencyType::Coin, 321);
    currency.AddCurrency(ECurrencyType::Star, 7);
    // The day's first quest passed, as its tasks' cutscenes would pass it.
    auto& quests = project.Resolve<meta::IQuestStorage>();
    ASSERT_FALSE(quests.GetOpenQuests().empty());
    const int first = quests.GetOpenQuests().front().Id;
    auto& questController = a->CurrentScene()->Scope()->Resolve<meta::IQuestController>();
    for (int task = 0; task < 10 && quests.FindOpenQuest(first); ++task) questController.QuestFinish(first);
    saved = Facts(*a);
    ASSERT_EQ(saved.passedQuests, std::vector<int>{first});
    SaveSnapshot(*a, "qa-player");
  }
  {
    auto b = Start("b", 2);
    ASSERT_TRUE(AtHome(*b));
    ASSERT_NE(Facts(*b), saved) << "another player before the load";
    LoadSnapshot(*b, "qa-player");
    ASSERT_TRUE(AtHome(*b));
    EXPECT_EQ(Facts(*b), saved);
  }
  {
    // It was saved in the store, not only taken into memory.
    auto b = Start("b", 2);
    ASSERT_TRUE(AtHome(*b));
    EXPECT_EQ(Facts(*b), saved);
  }
}

}  // namespace
