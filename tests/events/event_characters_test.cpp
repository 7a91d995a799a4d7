// An event scene's world characters stand where its interface points show on screen,
// whatever the screen's shape; a world kept at its canvas's scale has its fixed places
// under the same canvas points on every screen.
#include "events/common/event_characters.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/core/frame_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world_camera.h"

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

}  // namespace event_characters_test
