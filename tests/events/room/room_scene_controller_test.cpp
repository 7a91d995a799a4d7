// The room placed in its scene: items and clutter show as the saved room records them
// once the template is built, and follow the proxy store from then on.

#include "events/room/scene/room_scene_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_settings.h"
#include "meta/buildings/building_storage_proxy.h"
#include "room_settings_double.h"

namespace room_scene_controller_test {

using meta::EBuildingId;

using PlacedRoom = room_testing::RoomSettingsDouble;

// Records what is asked for as "kind type/variant" and answers within the call with a new child
// object, so results can be checked right after the request. Effects are ignored and their
// callback is not run.
class DesignMaker : public meta::IBuildingFactory {
 public:
  void CreateBuildingVariant(meta::BuildingView& view, std::int32_t variant, std::int32_t,
                             VariantCallback callback) override {
    made.push_back("design " + std::to_string(static_cast<int>(view.BuildingType())) + "/" + std::to_string(variant));
    callback(&view.Owner().CreateChild("design").AddComponent<meta::BuildingVariantView>(), view);
  }
  void CreateBuildingEffect(EBuildingId, std::int32_t, std::int32_t, EffectCallback) override {}
  void CreateBuildingPreviewVariant(meta::BuildingView& view, std::int32_t variant, std::int32_t,
                                    VariantCallback callback) override {
    made.push_back("preview " + std::to_string(static_cast<int>(view.BuildingType())) + "/" + std::to_string(variant));
    callback(&view.Owner().CreateChild("preview").AddComponent<meta::BuildingVariantView>(), view);
  }
  std::vector<std::string> made;
};

TEST(EventRoomSceneController, TheRoomShowsItsSavedStateWhenPlacedAndFollowsTheProxyAfterwards) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& root = scene.CreateObject("SceneView");
  engine::GameObject& location = root.CreateChild("Parlor");
  auto& room = location.AddComponent<events::EventRoomLocationView>();
  auto& sofa = location.CreateChild("Sofa").AddComponent<meta::BuildingView>();
  sofa.SetBuildingType(EBuildingId::ROOM_SOFA);
  auto& wall = location.CreateChild("Wall").AddComponent<meta::BuildingView>();
  wall.SetBuildingType(EBuildingId::ROOM_WALL);
  auto& boxes = location.CreateChild("Boxes").AddComponent<meta::BuildingGarbageView>();
  boxes.SetID("Parlor_Boxes");
  auto& crumbs = location.CreateChild("Crumbs").AddComponent<meta::BuildingGarbageView>();
  crumbs.SetID("Parlor_Crumbs");

  events::EventRoomStorage rooms;
  rooms.SetIsStarted(true);
  rooms.SetEventRoomId("Parlor");
  rooms.TryAddRoom("Parlor");
  // The saved entries cover the different cases: a visible sofa at variant 2, a hidden wall and
  // hidden boxes. The crumbs are left without an entry on purpose.
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{EBuildingId::ROOM_SOFA, 2, 0, true});
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{EBuildingId::ROOM_WALL, 0, 0, false});
  rooms.SetGarbageDefault("Parlor", meta::GarbageStateData{"Parlor_Boxes", false});
  auto& saved = rooms;
  meta::ProxyBuildingStateStorage proxy(saved);
  PlacedRoom provider;
  provider.room = &room;
  DesignMaker factory;
  events::EventRoomSceneController controller(root.AddComponent<events::EventRoomSceneView>(), provider, factory, rooms,
                                              proxy);
  int loaded = 0;
  // Subscribed before Initialize because the settings double hands over the room during that call,
  // and the loaded event is raised with it.
  auto onLoaded = controller.OnRoomLoaded.Subscribe([&loaded] { ++loaded; });

  controller.Initialize();
  EXPECT_EQ(provider.blueprintsAsked, std::vector<std::string>{"Parlor"});
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(controller.CurrentRoom(), &room);
  EXPECT_FALSE(boxes.IsVisible());
  EXPECT_TRUE(crumbs.IsVisible()) << "clutter without a saved entry shows";
  EXPECT_FALSE(wall.Owner().ActiveSelf());
  // The 142 is the sofa's building type as a number and 2 is its saved variant. The wall, 138
  // further down, is hidden and so gets no request at all.
  EXPECT_EQ(factory.made, std::vector<std::string>{"design 142/2"}) << "no design for a hidden item";
  EXPECT_NE(sofa.Variant(), nullptr);

  // No cutscene has moved the proxy, so Current is the saved room here. The controller hears the
  // change through the proxy's events.
  proxy.Current().SetBuildingVisible(EBuildingId::ROOM_WALL, true);
  EXPECT_TRUE(wall.Owner().ActiveSelf());
  EXPECT_EQ(factory.made.size(), 1u) << "showing an item only toggles it";
  proxy.Current().ConfirmBuildingVariant(EBuildingId::ROOM_WALL, 1);
  // The last argument asks for a preview, so the factory's preview method is called for the sofa.
  // Confirming the wall's variant just above goes through the normal design method instead.
  proxy.Current().SetBuildingVariant(EBuildingId::ROOM_SOFA, 1, false, true);
  EXPECT_EQ(factory.made, (std::vector<std::string>{"design 142/2", "design 138/1", "preview 142/1"}));
  proxy.Current().SetGarbageVisible("Parlor_Boxes", true);
  EXPECT_TRUE(boxes.IsVisible());
  // Disposed while the scene, the views and the proxy it listens to are all still alive.
  controller.Dispose();
}

}  // namespace room_scene_controller_test
