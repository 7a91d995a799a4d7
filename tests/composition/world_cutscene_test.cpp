// The shipped terrace cutscene played in the real home scene, against the buildings'
// overlay as a quest cutscene plays: the camera glides over, the broken chairs go, the
// new tables are built with their effect and the terrace's lock fades away.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/collision_layers.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/storage/key_value_store.h"
#include "engine/world/colliders.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/buildings/presentation/building_controller.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/camera/meta_camera.h"
#include "storage/player_records.h"

namespace {

using composition::Game;
using meta::EBuildingId;

// Three storages are involved: the proxy is pointed at the temporary one, the cutscene's changes
// are read back from there, and the saved one must come out unchanged.
TEST(WorldCutscene, TheShippedTerraceCutscenePlaysToItsEndAndLeavesItsChangesInTheOverlay) {
  // A player past the first level, so that no opening intro comes first.
  auto prefs = engine::SqliteKeyValueStore::InMemory();
  // Both records have to be written before the game is built, because the store is moved into it
  // and read from there.
  ASSERT_TRUE(prefs->SetString(storage::PlayerProgressStorage::StorageKey, R"({"Level": 2, "IsPlayedCore": true})"));
  // Who has seen the first day's start cutscene, so that no replay of it comes first.
  ASSERT_TRUE(prefs->SetString(
      "DayStateData", R"({"DayNumber":1,"DayProgress":0,"LastShownStartCutscene":"day_1_start","OpenQuests":[]})"));
  const auto data = std::filesystem::temp_directory_path() / ("diner_world_cutscene_" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  Game game(DINER_CONTENT_DIR, data.string(), fakes::GameWindow(), std::move(prefs),
            std::make_unique<fakes::FakeWebRequests>());
  ASSERT_TRUE(composition::testing::StepUntilScene(game, app::ESceneType::MetaStory));
  // Thirty frames of a sixtieth of a second give the home scene half a second to settle before
  // anything is resolved from it.
  game.App().Step(30, 1.0f / 60.0f);
  auto& scope = *game.CurrentScene()->Scope();

  std::shared_ptr<contracts::CutsceneGraph> graph;
  // No frame is stepped between this call and the check after it, so the callback has to run
  // within Load itself for the test to go on.
  scope.Resolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>().Load(
      "cutscenes/quests/terrace_opening",
      [&graph](std::shared_ptr<contracts::CutsceneGraph> loaded) { graph = loaded; });
  ASSERT_TRUE(graph && graph->Data) << "the shipped graph reads";

  auto& proxy = scope.Resolve<meta::IProxyBuildingStateStorage>();
  auto& temporary = scope.Resolve<meta::ITemporaryBuildingStateStorage>();
  auto& saved = scope.Resolve<meta::IBuildingsStateStorage>();
  const EBuildingId tables = EBuildingId::VerandaTablesAndChairs;
  const std::int32_t savedVariant = saved.GetBuildingVariant(tables);
  // The cutscene builds variant 1. Had the saved state held 1 already, the later comparison could
  // not tell an untouched save from an overwritten one.
  ASSERT_NE(savedVariant, 1);
  ASSERT_TRUE(saved.GetGarbageVisible("BrokenChairs_1", true));
  // Must come before the start, or the cutscene's changes would not be directed to the temporary
  // storage.
  proxy.SetCurrentBuildingStorage(temporary);

  auto& cutscenes = scope.Resolve<contracts::ICutscenesController>();
  bool finished = false;
  // Stays at -1 until the first step is announced, so the wait below cannot pass before the
  // cutscene has begun.
  int step = -1;
  // The callbacks compare the running data with the loaded graph, so another cutscene in the scene
  // cannot set the flags. The subscriptions are declared after the variables they capture and are
  // therefore destroyed first.
  auto onFinish = cutscenes.OnFinish.Subscribe([&](contracts::CutsceneDataPtr run) {
    if (run == graph->Data) finished = true;
  });
  auto onStep = cutscenes.OnCutSceneStepChanged.Subscribe(
      [&](contracts::CutsceneDataPtr run, int index, contracts::ECutsceneStepType) {
        if (run == graph->Data) step = index;
      });
  cutscenes.StartCutscene(graph->Data, true);

  // While the build effect plays, the slot stands hidden and its design is not yet recorded.
  auto* slot = scope.Resolve<meta::IBuildingController>().FindView(tables);
  ASSERT_NE(slot, nullptr);
  // Compares with at least 2 and not exactly 2, since more than one step may change between two
  // looks at the counter. The last argument bounds the wait.
  ASSERT_TRUE(composition::testing::StepUntil(
      game, [&] { return step >= 2; }, 600));
  EXPECT_FALSE(slot->Owner().ActiveSelf());
  EXPECT_FALSE(temporary.GetGarbageVisible("BrokenChairs_1", true)) << "the chairs are cleared before";

  ASSERT_TRUE(composition::testing::StepUntil(
      game, [&] { return finished; }, 900));
  EXPECT_TRUE(slot->Owner().ActiveSelf());
  // Once finished, the slot is active again and holds a design, the reverse of its state during
  // the effect.
  ASSERT_NE(slot->Variant(), nullptr);
  // Read through a pointer so that a building with no entry in the overlay shows up as null and
  // stops the test before the fields are read.
  const meta::BuildingStateData* built = temporary.GetBuildingData(tables);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->Variant, 1);
  EXPECT_TRUE(built->IsVisible);
  EXPECT_FALSE(temporary.GetGarbageVisible("BrokenChairs_1", true));
  EXPECT_EQ(saved.GetBuildingVariant(tables), savedVariant) << "the saved state waits for the quest's merge";
  EXPECT_TRUE(saved.GetGarbageVisible("BrokenChairs_1", true));

  const engine::Vec3 camera = scope.Resolve<meta::IMetaCameraController>().TargetPosition();
  // The camera's target is compared, not its current position, with a tolerance of 0.05 for
  // rounding.
  EXPECT_NEAR(camera.x, -5.5f, 0.05f);
  EXPECT_NEAR(camera.z, -2.5f, 0.05f);
  auto* zones = game.CurrentScene()->Owner().FindDeep("MaskedZones");
  ASSERT_NE(zones, nullptr);
  auto* terrace = zones->FindDeep("Terrace");
  ASSERT_NE(terrace, nullptr);
  EXPECT_EQ(terrace->GetComponent<engine::BoxCollider>()->Layer(), *app::CollisionLayers().ByName("Default"))
      << "open: its colliders on the default layer";
  // With an error code passed in, a failed cleanup does not throw and cannot fail a test that has
  // already passed.
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
