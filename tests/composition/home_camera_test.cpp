// The home scene as composed: the meta camera controller is the scene's interface camera,
// and its view and view wrapper come with it; the world's tappable objects and water zones
// are bound as lists the storages start with.
#include <gtest/gtest.h>

#include <memory>

#include "composition/game.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/buildings/presentation/location_objects.h"
#include "meta/camera/meta_camera.h"
#include "meta/camera/presentation/location_zones.h"
#include "meta/camera/presentation/meta_camera_view.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "ui/canvas/ui_camera.h"

namespace composition {
namespace {

// Each test builds a whole Game on an in-memory store and fake web requests, steps it through the
// first level to the home scene and takes that scene's scope. The checks then resolve the same
// thing by different routes and compare addresses, so a second instance behind one of the bindings
// fails even if it looks the same. The scope is checked for null before anything is resolved from
// it.
TEST(HomeCamera, TheMetaCameraControllerIsTheScenesInterfaceCameraWithItsView) {
  auto game =
      std::make_unique<Game>(DINER_CONTENT_DIR, testing::FreshDataDir("home_camera"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>(), false,
                             GameStart{}, DINER_GENERATED_CONTENT_DIR);
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& controller = home->Resolve<meta::IMetaCameraController>();
  // The cast turns the controller into its camera interface, which may sit at another address
  // inside the object. It gives null if the class lacks that interface, and the comparison then
  // fails.
  EXPECT_EQ(&home->Resolve<ui::IUICamera>(), dynamic_cast<ui::IUICamera*>(&controller));
  auto& view = home->Resolve<meta::MetaCameraView>();
  auto& wrapper = dynamic_cast<meta::MetaCameraViewController&>(home->Resolve<meta::IMetaCameraView>());
  EXPECT_EQ(wrapper.View(), &view);
}

TEST(HomeLocationObjects, TheWorldsTappablesAndWaterZonesAreListsTheStoragesStartWith) {
  auto game =
      std::make_unique<Game>(DINER_CONTENT_DIR, testing::FreshDataDir("home_location_lists"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>(), false,
                             GameStart{}, DINER_GENERATED_CONTENT_DIR);
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  const auto& tappables = home->Resolve<meta::SceneObjectList<meta::InteractableObjectView>>().objects;
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(tappables.empty());
  auto& storage = home->Resolve<meta::IInteractableObjectViewStorage>();
  for (meta::InteractableObjectView* view : tappables) {
    // Guards the read of the first collider on the next line.
    ASSERT_FALSE(view->Colliders().empty()) << view->Owner().Name();
    // The storage is asked by collider and must give back the view that owns it, so two views with
    // the same first collider could not both pass.
    EXPECT_EQ(storage.GetView(view->Colliders()[0]), view) << view->Owner().Name();
  }
  const auto& zones = home->Resolve<meta::SceneObjectList<meta::LocationZoneView>>().objects;
  ASSERT_FALSE(zones.empty());
  const auto& held = home->Resolve<meta::ILocationZoneViewStorage>().Views();
  // Equal sizes keep held[i] in range below, where the views must also stand in the same order.
  ASSERT_EQ(held.size(), zones.size());
  for (std::size_t i = 0; i < zones.size(); ++i) EXPECT_EQ(held[i], zones[i]);
}

}  // namespace
}  // namespace composition
