// The room scene's picture on the phone and on a 3:4 screen: the camera's zoom by the
// screen's shape reaches a camera that comes after the first frame, and the scene's camera
// shows each room's wall and floor filling the screen with the room's whole width and no
// blank band above or below.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"
#include "engine/world/world_camera.h"
#include "events/common/event_camera_zoom.h"
#include "meta/camera/camera_data.h"
#include "meta/camera/camera_zooming.h"

namespace room_camera_shapes_test {

using nlohmann::json;

json ReadJson(const std::string& path) {
  std::ifstream in(std::string(DINER_CONTENT_DIR) + "/" + path);
  return json::parse(in, nullptr, false);
}

// The entry of the list `key` whose `field` reads `value`.
const json* Entry(const json& object, const char* key, const char* field, const std::string& value) {
  const auto list = object.find(key);
  if (list == object.end() || !list->is_array()) return nullptr;
  for (const json& entry : *list)
    if (entry.is_object() && entry.value(field, "") == value) return &entry;
  return nullptr;
}

const json* Child(const json& object, const std::string& name) { return Entry(object, "children", "name", name); }

const json* Component(const json& object, const std::string& type) { return Entry(object, "components", "type", type); }

engine::WorldCamera& AddCamera(engine::Scene& scene, float size) {
  auto& camera = scene.CreateObject("Camera").AddComponent<engine::WorldCamera>();
  camera.SetOrthographicSize(size);
  return camera;
}

TEST(RoomCameraShapes, AZoomAskedBeforeTheRoomsCameraReachesItOnceWhenItComes) {
  engine::FrameClock clock;
  engine::Scene scene{clock};
  events::WorldCameraZoom zoom(scene);
  zoom.SetZoom(4.95f);  // the first frame, before the room is built
  zoom.CustomUpdate(1.0f / 60.0f);
  engine::WorldCamera& camera = AddCamera(scene, 6.6f);
  zoom.CustomUpdate(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 4.95f);
  camera.SetOrthographicSize(5.5f);  // a cutscene's own move
  zoom.CustomUpdate(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.5f) << "a camera takes the zoom once";
  camera.Owner().SetActive(false);  // the room placed again brings its own camera
  engine::WorldCamera& next = AddCamera(scene, 6.6f);
  zoom.CustomUpdate(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(next.OrthographicSize(), 4.95f);
  zoom.SetZoom(7.4f);  // the window resized
  EXPECT_FLOAT_EQ(next.OrthographicSize(), 7.4f);
}

// Each shipped room with its camera zoomed for the shape: the room's sides at the screen's
// sides, the wall above the screen's top and the floor below its bottom.
TEST(RoomCameraShapes, EachRoomFillsThePhoneAndA3By4ScreenWithItsWholeWidth) {
  const auto zooming = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/events/room/camera_zooming.json",
                                        meta::ReadCameraZoomingConfig);
  ASSERT_TRUE(zooming) << zooming.Error().Text();
  const json wallTemplate = ReadJson("templates/events/room/buildings/Parlor/ROOM_WALL_v0.json");
  const json floorTemplate = ReadJson("templates/events/room/buildings/Parlor/ROOM_FLOOR_v0.json");
  const json* wallPicture = Component(*Child(wallTemplate, "Picture"), "WorldSprite");
  const json* floorPicture = Component(*Child(floorTemplate, "Picture"), "GroundQuad");
  ASSERT_TRUE(wallPicture && floorPicture);
  const float width = (*wallPicture)["size"][0].get<float>();
  const float wallHeight = (*wallPicture)["size"][1].get<float>();
  const float floorDepth = (*floorPicture)["size"][1].get<float>();
  const float floorPivot = floorPicture->contains("pivot") ? (*floorPicture)["pivot"][1].get<float>() : 0.5f;

  const json roomScene = ReadJson("templates/scenes/room.json");
  const json* cameraObject = Child(roomScene, "Camera");
  ASSERT_TRUE(cameraObject) << "the room scene's template has no camera";
  for (const std::string room : {"parlor", "library"}) {
    const json location = ReadJson("templates/events/room/" + room + ".json");
    ASSERT_FALSE(location.is_discarded()) << room;
    EXPECT_EQ(Child(location, "Camera"), nullptr) << room << " brings a camera of its own";
    const json* buildings = Child(location, "Buildings");
    ASSERT_TRUE(buildings) << room;
    const json& cameraData = *Component(*cameraObject, "WorldCamera");
    const json& wallAt = (*Child(*buildings, "ROOM_WALL"))["position"];
    const json& floorAt = (*Child(*buildings, "ROOM_FLOOR"))["position"];
    const float wallZ = wallAt[2].get<float>();
    const float floorNear = floorAt[2].get<float>() - floorPivot * floorDepth;

    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{720, 960}}) {
      engine::FrameClock clock;
      engine::Scene scene{clock};
      events::WorldCameraZoom zoom(scene);
      const float aspect = static_cast<float>(w) / static_cast<float>(h);
      zoom.SetZoom(meta::CameraZoomForAspect(*zooming, aspect));
      auto& object = scene.CreateObject("Camera");
      object.GetTransform().localPosition = {cameraObject->at("position")[0].get<float>(),
                                             cameraObject->at("position")[1].get<float>(),
                                             cameraObject->at("position")[2].get<float>()};
      auto& camera = object.AddComponent<engine::WorldCamera>();
      camera.SetTilt(cameraData["tilt"].get<float>());
      camera.SetOrthographicSize(cameraData["orthographicSize"].get<float>());
      zoom.CustomUpdate(1.0f / 60.0f);
      const engine::WorldProjection view = camera.Projection({static_cast<float>(w), static_cast<float>(h)});
      const std::string on = room + " at " + std::to_string(w) + " x " + std::to_string(h);

      const float left = view.ToScreen({-width / 2, 0.0f, wallZ}).x;
      const float right = view.ToScreen({width / 2, 0.0f, wallZ}).x;
      // The table's sizes leave at most a pixel and a bit of the camera's background.
      EXPECT_LE(left, 1.5f) << on << ": the room's left side stops inside the screen";
      EXPECT_GE(right, w - 1.5f) << on << ": its right side stops inside the screen";
      EXPECT_GE(left, -0.02f * w) << on << ": its left side is cut";
      EXPECT_LE(right, w * 1.02f) << on << ": its right side is cut";
      EXPECT_LE(view.ToScreen({0.0f, wallHeight, wallZ}).y, 0.0f) << on << ": a band above the wall";
      EXPECT_GE(view.ToScreen({0.0f, 0.0f, floorNear}).y, static_cast<float>(h)) << on << ": a band below the floor";
    }
  }
}

}  // namespace room_camera_shapes_test
