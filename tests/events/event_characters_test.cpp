// An event scene's world characters stand where its interface points show on screen,
// whatever the screen's shape.
#include "events/common/event_characters.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/frame_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world_camera.h"

namespace event_characters_test {

TEST(EventCharacters, TheGroundUnderAnInterfacePointIsWhereTheWorldShowsItOnAnyScreen) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1000, 1000}, std::pair{1920, 1080}}) {
    engine::FrameClock clock;
    engine::Scene scene{clock};
    auto& canvasObject = scene.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::RectTransform>();
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    canvas.SetScreenSize(width, height);
    auto& point = canvasObject.CreateChild("3duck");
    auto& rect = point.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({-260.0f, 410.0f});
    canvas.UpdateLayout();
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

}  // namespace event_characters_test
