// An event scene's world characters stand where its interface points show on screen,
// whatever the screen's shape; a world kept at its canvas's scale has its fixed places
// under the same canvas points on every screen.
#include "events/common/event_characters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world_camera.h"
#include "events/common/event_camera_zoom.h"
#include "meta/camera/camera_data.h"
#include "meta/camera/camera_zooming.h"
#include "ui/canvas/canvas_settings.h"

namespace event_characters_test {

// A root canvas of the reference resolution on a screen of that size, laid out with one
// point at `at`.
engine::GameObject& CanvasPoint(engine::Scene& scene, int width, int height, float match, engine::Vec2 at) {
  auto& canvasObject = scene.CreateObject("Canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::RectTransform>();
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  canvas.SetMatchWidthOrHeight(match);
  canvas.SetScreenSize(width, height);
  auto& point = canvasObject.CreateChild("Point");
  point.AddComponent<engine::RectTransform>().SetAnchoredPosition(at);
  canvas.UpdateLayout();
  return point;
}

TEST(EventCharacters, TheGroundUnderAnInterfacePointIsWhereTheWorldShowsItOnAnyScreen) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1000, 1000}, std::pair{1920, 1080}}) {
    engine::FrameClock clock;
    engine::Scene scene{clock};
    auto& point = CanvasPoint(scene, width, height, 0.5f, {-260.0f, 410.0f});
    const engine::Canvas& canvas = *engine::FindCanvas(point);
    EXPECT_FALSE(events::GroundUnderUiPoint(point)) << "no world camera yet";

    auto& camera = scene.CreateObject("EventWorldCamera").AddComponent<engine::WorldCamera>();
    camera.SetTilt(50.0f);
    camera.SetOrthographicSize(4.0f);
    const auto ground = events::GroundUnderUiPoint(point);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->y, 0.0f, 1e-4f);
    const engine::Vec3 shown = camera.Projection(canvas.ScreenSize()).ToScreen(*ground);
    const engine::Vec2 wanted = canvas.ObjectToScreen(point).Apply({0.0f, 0.0f});
    EXPECT_NEAR(shown.x, wanted.x, 0.5f) << width << " x " << height;
    EXPECT_NEAR(shown.y, wanted.y, 0.5f) << width << " x " << height;
  }
}

// A place fixed in the world (a waitress's stop by a table) and a table drawn at a
// canvas point: on the reference screen the one shows under the other, and with the
// camera kept to the canvas's scale so it does on a tablet and a tall phone, with the
// screen's match between width and height as the canvas has it.
TEST(EventCharacters, AWorldKeptToItsCanvasShowsItsPlacesUnderTheSameCanvasPointsOnEveryScreen) {
  struct Screen {
    int width, height;
    float match;
  };
  const engine::Vec2 table{-250.0f, 330.0f};
  std::optional<engine::Vec3> place;
  for (const Screen& screen : {Screen{540, 960, 0.3f}, Screen{720, 960, 1.0f}, Screen{540, 1170, 0.0f},
                               Screen{540, 1170, 0.5f}, Screen{1536, 2048, 1.0f}}) {
    engine::FrameClock clock;
    engine::Scene scene{clock};
    auto& point = CanvasPoint(scene, screen.width, screen.height, screen.match, table);
    auto& camera = scene.CreateObject("EventWorldCamera").AddComponent<engine::WorldCamera>();
    camera.SetTilt(50.0f);
    camera.SetOrthographicSize(9.6f);
    camera.SetScreenSize(screen.width, screen.height);
    events::WorldCameraCanvasFit fit(*point.Parent());
    fit.CustomUpdate(1.0f / 60.0f);
    fit.CustomUpdate(1.0f / 60.0f);
    const auto ground = events::GroundUnderUiPoint(point);
    ASSERT_TRUE(ground);
    if (!place) {
      place = ground;
      EXPECT_NEAR(camera.OrthographicSize(), 9.6f, 1e-4f) << "the reference screen keeps the template's size";
      continue;
    }
    EXPECT_NEAR(ground->x, place->x, 0.01f) << screen.width << " x " << screen.height;
    EXPECT_NEAR(ground->z, place->z, 0.01f) << screen.width << " x " << screen.height;
  }
}

// The event scenes whose world stands under a canvas, on the phone, a 3:4 screen and every
// shape their table of aspects names: the camera is zoomed by the screen's shape and kept
// to the canvas, and the two agree, so a character stands on its canvas point at its own
// size whichever runs first. The chain's path follows the canvas match table; the train's
// car weighs width and height half and half, as its template has it.
struct CanvasWorld {
  const char* scene;
  const char* zoomingFile;  // under content/
  float cameraSize;         // the world camera template's
  bool matchedByShape;      // the canvas follows ui/canvas_match_settings.json, else 0.5
  engine::Vec2 point;
};

class CanvasWorldZoom : public ::testing::TestWithParam<CanvasWorld> {};

TEST_P(CanvasWorldZoom, TheAspectZoomAndTheCanvasFitAgreeOnEveryShapeTheTableNames) {
  const CanvasWorld c = GetParam();
  const auto zooming =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/" + c.zoomingFile, meta::ReadCameraZoomingConfig);
  ASSERT_TRUE(zooming) << zooming.Error().Text();
  const auto matches = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/ui/canvas_match_settings.json",
                                        ui::ReadCanvasMatchSettingsDatabase);
  ASSERT_TRUE(matches) << matches.Error().Text();
  std::optional<engine::Vec3> place;
  std::vector<std::pair<int, int>> shapes{{540, 960}, {720, 960}};
  for (const auto& entry : zooming->_zoomConfig)
    shapes.emplace_back(static_cast<int>(std::lround(entry._aspect * 1600.0f)), 1600);  // exact on a 1600 height
  for (const auto& [width, height] : shapes) {
    for (const bool zoomFirst : {true, false}) {
      engine::FrameClock clock;
      engine::Scene scene{clock};
      const float match = c.matchedByShape
                              ? ui::CanvasMatchController::Match(*matches, ui::ECanvasType::UICanvas, width, height)
                              : 0.5f;
      auto& point = CanvasPoint(scene, width, height, match, c.point);
      auto& camera = scene.CreateObject("EventWorldCamera").AddComponent<engine::WorldCamera>();
      camera.SetTilt(50.0f);
      camera.SetOrthographicSize(c.cameraSize);
      camera.SetScreenSize(width, height);
      events::WorldCameraCanvasFit fit(*point.Parent());
      events::WorldCameraZoom zoom(scene);
      const float aspect = static_cast<float>(width) / static_cast<float>(height);
      if (zoomFirst) zoom.SetZoom(meta::CameraZoomForAspect(*zooming, aspect));
      fit.CustomUpdate(1.0f / 60.0f);
      const float fitted = camera.OrthographicSize();
      if (!zoomFirst) zoom.SetZoom(meta::CameraZoomForAspect(*zooming, aspect));
      const std::string on = std::string(c.scene) + ", " + std::to_string(width) + " x " + std::to_string(height) +
                             (zoomFirst ? ", zoom first" : "");
      EXPECT_NEAR(fitted, c.cameraSize * engine::FindCanvas(point)->RootCanvas().Size().y / 1920.0f, 1e-3f) << on;
      EXPECT_NEAR(camera.OrthographicSize(), fitted, 0.02f) << on << ": the table's zoom fights the canvas";
      const auto ground = events::GroundUnderUiPoint(point);
      ASSERT_TRUE(ground);
      if (!place) place = ground;
      EXPECT_NEAR(ground->x, place->x, 0.02f) << on;
      EXPECT_NEAR(ground->z, place->z, 0.02f) << on;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, CanvasWorldZoom,
    ::testing::Values(CanvasWorld{"chain", "events/chain/camera_zooming.json", 4.0f, true, {120.0f, -380.0f}},
                      CanvasWorld{"train", "events/train/camera_zooming.json", 9.6f, false, {-250.0f, 330.0f}}),
    [](const ::testing::TestParamInfo<CanvasWorld>& info) { return std::string(info.param.scene); });

}  // namespace event_characters_test
