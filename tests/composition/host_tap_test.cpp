// The host tapped where the story puts it at the bar counter, in the real home scene: a
// finger on the host's body reaches the host before the counter, the cupboard behind it
// and the floor. (The characters the scene starts with are made before their taps are
// registered; they must be tappable all the same.)

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "composition/game.h"
#include "contracts/characters/character_views.h"
#include "contracts/characters/characters.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/camera/meta_camera.h"
#include "meta/interaction/object_touch.h"
#include "scene_content.h"

namespace composition {
namespace {

TEST(HostTap, TheHostOnEachOfItsCounterSpotsTakesATapOnItsBody) {
  const testing::SceneContent content("host-tap", {}, {"CommonIntroInstaller", "MetaIntroInstaller"}, "home.json");
  const auto data = std::filesystem::temp_directory_path() / ("diner-host-tap-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  Game game(content.Dir(), data.string(), fakes::GameWindow(), engine::SqliteKeyValueStore::InMemory(),
            std::make_unique<fakes::FakeWebRequests>());
  ASSERT_TRUE(testing::StepUntilScene(game, app::ESceneType::MetaStory));
  auto& scope = *game.CurrentScene()->Scope();
  auto& characters = scope.Resolve<contracts::ICharacterDatabase>();
  ASSERT_TRUE(testing::StepUntil(game, [&] { return characters.Get(contracts::ECharacterId::Redorev) != nullptr; }));
  auto& host = *characters.Get(contracts::ECharacterId::Redorev);
  auto& camera = scope.Resolve<meta::IMetaCameraView>();
  auto& touch = scope.Resolve<meta::IObjectTouchController>();

  // The spots of content/meta/points the host stands on at the counter.
  const std::vector<std::pair<const char*, engine::Vec3>> spots = {
      {"Spawn_Counter", {-0.5f, 0, 5.0f}},
      {"HostCounter", {0.2f, 0, 6.3f}},
      {"Trigger_Counter1", {0.6f, 0, 4.4f}},
      {"Trigger_Counter2", {0.6f, 0, 5.8f}},
  };
  for (const auto& [name, at] : spots) {
    host.CharacterMoveView()->Teleport(at);
    game.App().Step(2, 1.0f / 60.0f);
    // Chest and head height: what a finger covers of a host behind a counter.
    for (float height : {1.2f, 1.6f}) {
      const engine::Vec3 screen = camera.WorldToScreenPoint({at.x, height, at.z});
      std::vector<std::pair<engine::GameObject*, meta::IInteractableObjectView*>> hits;
      touch.Raycast(screen, hits);
      ASSERT_FALSE(hits.empty()) << name << " at height " << height;
      EXPECT_TRUE(host.Equals(hits.front().first))
          << name << " at height " << height << ": the tap reaches " << hits.front().first->Name() << " first";
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace composition
