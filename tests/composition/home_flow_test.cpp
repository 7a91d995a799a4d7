// The home scene's flow in the running game: the first visit goes straight into the
// first story level, the next home start runs its launch queue, and Play in the
// play-level window leaves for the level with the run record written.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/curtains.h"
#include "app/scene_switching.h"
#include "board/flow/presentation/play_level_window.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "composition/scene_content.h"
#include "economy/lives/health.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/flow/presentation/settings_window.h"
#include "services/analytics/local_analytics.h"
#include "storage/player_records.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;

const char* const kHomeFlowInstallers[] = {"MetaWindowBlueprintInstaller", "MetaRunCoreContextInstaller",
                                           "MetaPlayCoreInstaller",        "EventsLaunchInstaller",
                                           "CommonIntroInstaller",         "MetaIntroInstaller"};

using composition::testing::StepUntil;
using composition::testing::StepUntilScene;

TEST(HomeFlow, FirstVisitPlaysTheFirstLevelThenPlayInTheWindowLeavesWithTheRunRecord) {
  const composition::testing::SceneContent content(
      "home-flow", std::vector<std::string>(std::begin(kHomeFlowInstallers), std::end(kHomeFlowInstallers)), {},
      "home.json");
  auto game =
      std::make_unique<Game>(content.Dir(), composition::testing::FreshDataDir("home_flow"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
  auto& project = game->Project().Scope();
  auto& run = project.Resolve<storage::RunCoreData>();
  auto& progress = project.Resolve<storage::IPlayerProgressStorage>();
  auto& curtains = project.Resolve<app::ICurtainsController>();
  // The switcher drops a request while the curtains move.
  auto settled = [&] { return !curtains.IsPlaying(); };

  // A new player: home, then straight into level 1, without the run record.
  ASSERT_TRUE(StepUntilScene(*game, app::ESceneType::MetaStory));
  ASSERT_TRUE(StepUntilScene(*game, app::ESceneType::CoreStory));
  EXPECT_TRUE(progress.IsPlayedCore());
  EXPECT_EQ(run.Data, nullptr);

  // Back home: no first visit any more; the play panel's way into the level.
  ASSERT_TRUE(StepUntil(*game, settled));
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
  ASSERT_TRUE(StepUntilScene(*game, app::ESceneType::MetaStory));
  auto& scene = *game->CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  ASSERT_TRUE(StepUntil(*game, [&] { return !windows.IsWindowSwitching(); }));
  ASSERT_GT(scene.Resolve<economy::IHealthController>().CurrentLifes(), 0);
  scene.Resolve<ui::IPlayLevelWindowOpeningBehaviour>().OpenPlayLevelWindowOrOther();
  ASSERT_TRUE(StepUntil(
      *game, [&] { return windows.Current() == ui::EWindowType::PlayLevel && !windows.IsWindowSwitching(); }));
  ASSERT_TRUE(StepUntil(*game, settled));
  auto& view = scene.Resolve<board::PlayLevelWindowLazyView>().Get();
  EXPECT_EQ(view.Header(), "Level 1");
  view.CurrentVariant().ButtonPlay()->OnClick.Raise();
  EXPECT_EQ(run.RunScene, app::ESceneType::CoreStory);
  ASSERT_NE(run.Data, nullptr);
  EXPECT_EQ(run.Data->ExitLevel, 0);
  ASSERT_TRUE(StepUntilScene(*game, app::ESceneType::CoreStory));
  EXPECT_EQ(run.RunScene, app::ESceneType::CoreStory) << "the record outlives the switch";
}

TEST(HomeFlow, TheSettingsInfoButtonOpensTheInfoWithTheInstallsDeviceId) {
  const composition::testing::SceneContent content(
      "home-settings-info", std::vector<std::string>(std::begin(kHomeFlowInstallers), std::end(kHomeFlowInstallers)),
      {}, "home.json");
  auto game =
      std::make_unique<Game>(content.Dir(), composition::testing::FreshDataDir("home_flow"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
  // A new player's first home start leaves for level 1 at once; the second one stays.
  auto* home = composition::testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& scene = *home;
  auto& windows = scene.Resolve<ui::IUiController>();

  windows.OpenSingle(ui::EWindowType::Settings);
  ASSERT_TRUE(
      StepUntil(*game, [&] { return windows.Current() == ui::EWindowType::Settings && !windows.IsWindowSwitching(); }));
  auto* info = scene.Resolve<ui::LazyView<meta::SettingsWindowView>>().Get().Owner().FindDeep("ButtonInfo");
  ASSERT_NE(info, nullptr);
  info->GetComponent<engine::Button>()->OnClick.Raise();
  // A front window: it opens above the settings, which stay the current stack window.
  auto& infoView = scene.Resolve<ui::LazyView<ui::SettingsInfoWindowView>>();
  std::string shown;
  ASSERT_TRUE(StepUntil(*game, [&] {
    shown = infoView.Get().DeviceIdText();
    return shown != "Device id" && !windows.IsWindowSwitching();
  })) << "the information window opened";

  const std::string saved =
      game->Project().Scope().Resolve<engine::IKeyValueStore>().GetString(services::LocalDeviceIdProvider::StorageKey);
  EXPECT_EQ(saved.size(), 32u) << "drawn once and kept for the next runs";
  std::erase(shown, ' ');
  EXPECT_TRUE(shown.ends_with(saved)) << shown;
}

}  // namespace
