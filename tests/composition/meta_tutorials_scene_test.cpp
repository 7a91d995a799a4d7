// The home-scene tutorials' installer in the real home scene, before the scene lists it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "composition/game.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "scene_content.h"
#include "ui/canvas/canvas.h"

namespace composition {
namespace {

TEST(MetaTutorialsScene, TheHomeSceneBindsTheOverlayTheLaunchersAndTheShippedConfiguration) {
  // Without the intros a new player stays in the home scene instead of going on into the
  // first level (which takes the overlay's canvas away).
  const testing::SceneContent content("meta-tutorials", {}, {"CommonIntroInstaller", "MetaIntroInstaller"},
                                      "home.json");
  const auto data =
      std::filesystem::temp_directory_path() / ("diner-meta-tutorials-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  Game game(content.Dir(), data.string(), fakes::GameWindow(), engine::SqliteKeyValueStore::InMemory(),
            std::make_unique<fakes::FakeWebRequests>());
  ASSERT_TRUE(testing::StepUntilScene(game, app::ESceneType::MetaStory));
  auto& scope = *game.CurrentScene()->Scope();

  std::vector<app::ELauncherType> launchers;
  for (app::IEventLauncher* launcher : scope.ResolveOwn<app::IEventLauncher>())
    launchers.push_back(launcher->LauncherType());
  EXPECT_NE(std::find(launchers.begin(), launchers.end(), app::ELauncherType::HardTutorial), launchers.end());
  EXPECT_NE(std::find(launchers.begin(), launchers.end(), app::ELauncherType::SoftTutorial), launchers.end());

  auto& config = scope.Resolve<meta::IHardTutorialConfigProvider>();
  EXPECT_TRUE(config.CheckTutorialEnabled(contracts::EHardTutorialType::Journal)) << "read on the scene's start";
  EXPECT_NE(scope.Resolve<board::IHardTutorialSettings>().GetOffsetForLevel(contracts::EHardTutorialType::Journal, 0),
            nullptr);

  // The overlay has its canvas; an arrow placed on it stands there until removed.
  auto& overlay = scope.Resolve<meta::IHardTutorialUIController>();
  overlay.PlaceArrow({0, 0, 0}, meta::EArrowDirection::Down, 128.0f);
  game.App().Step(2, 1.0f / 60.0f);
  EXPECT_TRUE(overlay.IsArrowActive());
  overlay.RemoveAllArrows();
  EXPECT_FALSE(overlay.IsArrowActive());
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace composition
