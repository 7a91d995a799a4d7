// Cloud save in the running game: two data folders on one machine share one local cloud
// folder. Progress made on the first is picked up by the second's start-up sync; when
// both have changed the second start asks the player, and the chosen copy ends up on
// both; a game killed with a push in flight keeps its save and pushes it on its next start.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "contracts/analytics/device_id.h"
#include "contracts/cloud_sync/data_storage_sync.h"
#include "contracts/cloud_sync/settings_connect.h"
#include "economy/currencies/currency.h"
#include "economy/reward_state/reward_memory.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "services/cloud_sync/login.h"
#include "services/cloud_sync/remote_services.h"
#include "services/cloud_sync/sync_state.h"
#include "services/cloud_sync/sync_windows.h"
#include "startup/preloader/preloader_view.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace {

namespace fs = std::filesystem;
using Game = composition::Game;

class CloudSyncGame : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("diner_cloud_game_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // A player past the first level; `connected`: signed in on an earlier run.
  void Seed(const std::string& folder, int level, bool connected) {
    fs::create_directories(root / folder);
    auto prefs = composition::OpenPrefs((root / folder).string());
    ASSERT_TRUE(prefs->SetString(storage::PlayerProgressStorage::StorageKey,
                                 "{\"Level\": " + std::to_string(level) + ", \"IsPlayedCore\": true}"));
    if (connected) {
      ASSERT_TRUE(prefs->SetString("LocalSocialAccount", R"({"userId":"local-player","signedIn":true})"));
      services::DataSyncStorageData sync;
      sync.IsSyncEnabled = true;
      ASSERT_TRUE(prefs->SetString(services::IDataSyncStorage::StorageKey, services::WriteRecord(sync)));
    }
  }

  std::unique_ptr<Game> Start(const std::string& folder) {
    const std::string dir = (root / folder).string();
    // Each start an hour after the one before, as sessions follow each other.
    auto window = fakes::GameWindow();
    window->SetFixedClockStart(fakes::GameClockStart().AddHours(++starts));
    auto game = std::make_unique<Game>(DINER_CONTENT_DIR, dir, std::move(window), composition::OpenPrefs(dir),
                                       std::make_unique<fakes::FakeWebRequests>(), false, composition::GameStart{},
                                       DINER_GENERATED_CONTENT_DIR);
    syncs = 0;
    syncSub = game->Project().Scope().Resolve<contracts::IDataStorageSyncController>().OnDataSaved.Subscribe(
        [this](contracts::ESaveType) { ++syncs; });
    return game;
  }

  static engine::di::Scope& ProjectOf(Game& game) { return game.Project().Scope(); }
  static int Coins(Game& game) {
    return ProjectOf(game).Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::Coin);
  }
  static int Level(Game& game) { return ProjectOf(game).Resolve<storage::IPlayerProgressStorage>().Level(); }
  static const services::DataSyncStorageData& SyncRecord(Game& game) {
    return ProjectOf(game).Resolve<services::IDataSyncStorage>().Record();
  }
  // The newest text of `key` in the device entry of `game` in the cloud folder.
  std::string CloudText(Game& game, const std::string& key) {
    bool isError = false;
    const std::string device = ProjectOf(game).Resolve<contracts::IAnalyticsDeviceIdHolder>().GetDeviceId(isError);
    std::ifstream in(root / "diner-cloud/users/local-player" / (device + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    const auto node = nlohmann::json::parse(text.str(), nullptr, false);
    return node.is_object() && node.contains(key) ? node[key].get<std::string>() : std::string();
  }
  // Steps until every push of the game has been stored in the cloud folder (a frame
  // sends the next once the last is stored).
  static bool SettlePushes(Game& game) {
    auto& cloud =
        dynamic_cast<services::CloudDatabaseController&>(ProjectOf(game).Resolve<services::IRemoteSyncStorage>());
    return StepInPreloader(game, [&] { return !cloud.IsUpdating(); });
  }
  // Steps the preloader only (Play is not pressed) until `done`.
  // The cloud folder is read and written on worker threads: each frame leaves them a
  // moment, so a busy machine does not run out of frames before the disk answers.
  static bool StepInPreloader(Game& game, const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      game.App().Step(1, 1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static bool WindowIs(Game& game, ui::EWindowType type) {
    return game.CurrentScene() && game.CurrentScene()->Scope() &&
           game.CurrentScene()->Scope()->Resolve<ui::IUiController>().Current() == type;
  }
  // The player picks a side of the choice window and types the confirmation word.
  static void Choose(Game& game, bool cloud) {
    auto& scene = *game.CurrentScene()->Scope();
    auto& windows = scene.Resolve<ui::IUiController>();
    ASSERT_TRUE(StepInPreloader(game, [&] { return !windows.IsWindowSwitching(); }));
    auto& choice = scene.Resolve<ui::LazyView<services::DataStorageSyncWindowView>>().Get();
    (cloud ? choice.OnRemote : choice.OnLocal).Raise();
    ASSERT_TRUE(StepInPreloader(game, [&] { return WindowIs(game, ui::EWindowType::ConfirmLoadingProgress); }));
    ASSERT_TRUE(StepInPreloader(game, [&] { return !windows.IsWindowSwitching(); }));
    auto& confirm = scene.Resolve<ui::LazyView<services::ConfirmLoadingStorageWindowView>>().Get();
    // The dialog moves up while the player types, and back when the field lets go.
    auto* panel = confirm.Owner().Find("Panel")->GetComponent<engine::RectTransform>();
    const float restY = panel->AnchoredPosition().y;
    confirm.Input().Focus();
    StepInPreloader(
        game, [] { return false; }, 30);
    EXPECT_TRUE(confirm.IsMovedUp());
    EXPECT_GT(panel->AnchoredPosition().y, restY + 100.0f);
    confirm.Input().EndEdit();
    StepInPreloader(
        game, [] { return false; }, 30);
    EXPECT_FALSE(confirm.IsMovedUp());
    EXPECT_NEAR(panel->AnchoredPosition().y, restY, 1.0f);
    confirm.Input().SetText("confirm");
    EXPECT_FALSE(confirm.ConfirmShown()) << "letter case counts";
    confirm.Input().SetText("CONFIRM");
    ASSERT_TRUE(confirm.ConfirmShown());
    confirm.OnConfirm.Raise();
  }

  fs::path root;
  int starts = 0;
  int syncs = 0;
  engine::Subscription syncSub;
};

TEST_F(CloudSyncGame, ProgressOnOneFolderReachesTheOtherAndAConflictEndsWithTheChosenCopyOnBoth) {
  Seed("a", 3, false);
  Seed("b", 1, true);
  {
    // A signs in from the settings: the cloud is empty, so its save goes up.
    auto a = Start("a");
    ASSERT_TRUE(composition::testing::StepUntilScene(*a, app::ESceneType::MetaStory, 1500));
    auto& connect = a->CurrentScene()->Scope()->Resolve<contracts::ISettingsConnectController>();
    ASSERT_TRUE(connect.GetSignInState());
    connect.OnSignIn(nullptr);
    ASSERT_TRUE(StepInPreloader(*a, [&] { return syncs > 0; }));
    EXPECT_TRUE(SyncRecord(*a).IsSyncEnabled);
    EXPECT_FALSE(connect.GetSignInState()) << "the button now offers signing out";
    ProjectOf(*a).Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Coin, 321);
    ASSERT_TRUE(SettlePushes(*a));
    EXPECT_EQ(CloudText(*a, "CurrencyData"), a->Prefs().GetString("CurrencyData")) << "pushed as saved";
  }
  int aCoins = 0;
  {
    // B, connected earlier and still at the first level, takes A's copy while starting.
    auto b = Start("b");
    ASSERT_TRUE(StepInPreloader(*b, [&] { return syncs > 0; }));
    EXPECT_EQ(Level(*b), 3);
    EXPECT_FALSE(WindowIs(*b, ui::EWindowType::StorageSync)) << "nothing to ask";
    aCoins = Coins(*b);
    // B plays on: its save goes to its own entry.
    ProjectOf(*b).Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Coin, 5);
    ASSERT_TRUE(SettlePushes(*b));
  }
  {
    // A plays on too, later.
    auto a = Start("a");
    ASSERT_TRUE(StepInPreloader(*a, [&] { return syncs > 0 || WindowIs(*a, ui::EWindowType::StorageSync); }));
    if (WindowIs(*a, ui::EWindowType::StorageSync)) {
      Choose(*a, false);
      ASSERT_TRUE(StepInPreloader(*a, [&] { return syncs > 0; }));
    }
    ProjectOf(*a).Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Coin, 1000);
    aCoins = Coins(*a);
    ASSERT_TRUE(SettlePushes(*a));
  }
  {
    // Both changed: B's start asks; the player takes the cloud copy, A's.
    auto b = Start("b");
    ASSERT_TRUE(StepInPreloader(*b, [&] { return WindowIs(*b, ui::EWindowType::StorageSync); }));
    EXPECT_TRUE(SyncRecord(*b).IsSyncProcess) << "a restart now would ask again";
    EXPECT_NE(Coins(*b), aCoins) << "nothing copied before the choice";
    Choose(*b, true);
    ASSERT_TRUE(StepInPreloader(*b, [&] { return syncs > 0; }));
    EXPECT_EQ(Coins(*b), aCoins);
    EXPECT_FALSE(SyncRecord(*b).IsSyncProcess);
    ASSERT_TRUE(SettlePushes(*b));
    composition::testing::ExpectTheFlowWroteItsEvents(
        composition::testing::ExpectEventsCarryTheirLists(composition::testing::LoggedEventsInOrder(*b), {}),
        composition::testing::AnalyticsLists());
  }
  {
    // A's next start meets B's newer entry, written on another device: the player is
    // asked, even though both hold the same game, and keeps this device's copy.
    auto a = Start("a");
    ASSERT_TRUE(StepInPreloader(*a, [&] { return WindowIs(*a, ui::EWindowType::StorageSync); }));
    Choose(*a, false);
    ASSERT_TRUE(StepInPreloader(*a, [&] { return syncs > 0; }));
    EXPECT_EQ(Coins(*a), aCoins);
    EXPECT_FALSE(SyncRecord(*a).IsSyncProcess);
    ASSERT_TRUE(SettlePushes(*a));
  }
  {
    // Its own entry is now the newest: the next start asks nothing.
    auto a = Start("a");
    StepInPreloader(
        *a, [&] { return WindowIs(*a, ui::EWindowType::StorageSync); }, 300);
    EXPECT_FALSE(WindowIs(*a, ui::EWindowType::StorageSync));
    EXPECT_EQ(Coins(*a), aCoins);
    ASSERT_TRUE(SettlePushes(*a));
  }
}

TEST_F(CloudSyncGame, AGameKilledWithAPushInFlightKeepsItsSaveAndPushesItOnTheNextStart) {
  Seed("a", 4, true);
  int coinsBefore = 0;
  {
    auto a = Start("a");
    ASSERT_TRUE(StepInPreloader(*a, [&] { return syncs > 0; }));
    ASSERT_TRUE(SettlePushes(*a));
    coinsBefore = Coins(*a);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto a = Start("a");
    auto& login = ProjectOf(*a).Resolve<services::ICommonAccountLoginController>();
    if (!StepInPreloader(*a, [&] { return login.IsLoggedIn(); })) _exit(3);
    // The coins' push leaves at once; the sync record waits behind it when the kill comes.
    ProjectOf(*a).Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Coin, 77);
    ::kill(::getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not reach the kill";
  auto a = Start("a");
  EXPECT_EQ(Coins(*a), coinsBefore + 77) << "the local save keeps what was earned";
  ASSERT_TRUE(StepInPreloader(*a, [&] { return syncs > 0; }));
  EXPECT_FALSE(WindowIs(*a, ui::EWindowType::StorageSync)) << "this device's own copy: no question";
  ASSERT_TRUE(SettlePushes(*a));
  EXPECT_EQ(CloudText(*a, "CurrencyData"), a->Prefs().GetString("CurrencyData"));
  services::DataSyncStorageData cloudRecord;
  ASSERT_TRUE(services::ReadRecord(CloudText(*a, services::IDataSyncStorage::StorageKey), cloudRecord));
  EXPECT_EQ(cloudRecord.LastSyncTick, SyncRecord(*a).LastSyncTick) << "the sync record went up again";
}

TEST_F(CloudSyncGame, TheStartScreenOffersSignInOnceTheTermsAreAcceptedAndItsSignInConnects) {
  Seed("a", 2, false);
  auto loginShown = [](Game& game) {
    auto* button = game.CurrentScene()->Owner().FindDeep("LoginButton");
    return button && button->ActiveInHierarchy();
  };
  {
    auto a = Start("a");
    ASSERT_TRUE(StepInPreloader(*a, [&] { return a->CurrentScene() && a->CurrentScene()->IsRunning(); }));
    a->App().Step(30, 1.0f / 60.0f);
    EXPECT_FALSE(loginShown(*a)) << "the terms come first";
    ASSERT_TRUE(composition::testing::StepUntilScene(*a, app::ESceneType::MetaStory, 1500));
    EXPECT_TRUE(SyncRecord(*a).IsAcceptPrivacySettings) << "Play accepted the terms";
  }
  auto a = Start("a");
  ASSERT_TRUE(
      StepInPreloader(*a, [&] { return a->CurrentScene() && a->CurrentScene()->IsRunning() && loginShown(*a); }));
  const int coinsBefore = Coins(*a);
  a->CurrentScene()->Scope()->Resolve<ui::LazyView<startup::PreloaderView>>().Get().OnLogin.Raise();
  ASSERT_TRUE(StepInPreloader(*a, [&] { return syncs > 0; }));
  EXPECT_TRUE(SyncRecord(*a).IsSyncEnabled);
  EXPECT_TRUE(SyncRecord(*a).IsRewardObtained) << "the first connection's reward, kept for the home scene";
  auto& memory = ProjectOf(*a).Resolve<economy::IRewardMemoryStorage>();
  ASSERT_EQ(memory.RecordedRewards().size(), 1u);
  EXPECT_EQ(memory.RecordedRewards()[0]->VisualDataTypeId(), economy::EVisualDataTypeId::Account);
  EXPECT_EQ(memory.RecordedRewards()[0]->Reason().value_or("none"), "");
  EXPECT_EQ(Coins(*a), coinsBefore) << "nothing credited before the home scene shows it";
  EXPECT_FALSE(loginShown(*a));
  ASSERT_TRUE(SettlePushes(*a));
  EXPECT_EQ(CloudText(*a, "PlayerProgressData"), a->Prefs().GetString("PlayerProgressData"));
}

}  // namespace
