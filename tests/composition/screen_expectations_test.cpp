/*
 * Checks that a text counts as shown only when it is whole, active and not faded out, and that
 * expectations tied to frames report both a missing text and a frame the run never reached.
 */
#include "composition/screen_expectations.h"

#include <gtest/gtest.h>

#include "engine/core/frame_clock.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"

namespace composition {
namespace {

TEST(ScreenExpectations, AShotsTextMustBeShownWholeAtItsFrame) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& page = scene.CreateObject("Page");
  page.CreateChild("Row").AddComponent<engine::UiText>().SetText("Refill minutes");
  auto& hidden = scene.CreateObject("Hidden");
  hidden.CreateChild("Row").AddComponent<engine::UiText>().SetText("Launch index");
  // Only the parent is switched off; the text sits on its child, so the check has to follow the
  // hierarchy.
  hidden.SetActive(false);

  EXPECT_TRUE(ShowsText(scene, "Refill minutes"));
  EXPECT_FALSE(ShowsText(scene, "Refill")) << "a part of a text is not the text";
  EXPECT_FALSE(ShowsText(scene, "Launch index")) << "a page closed shows nothing";

  ScreenExpectations expectations({{5, "Launch index"}, {2, "Refill minutes"}, {9, "Never reached"}});
  // Frames 0 to 6 run: the text due at 2 is found, the one due at 5 is on the closed page, and 9
  // is never reached.
  for (int frame = 0; frame < 7; ++frame) expectations.AfterFrame(scene, frame);
  EXPECT_EQ(expectations.Problem(),
            "--expect: no text on screen read 'Launch index' at frame 5\n"
            "--expect: the run ended before frame 9 ('Never reached')");
}

// A label in the world (the text at the finger, a speech bubble) is on screen too, until
// its clip has faded it out.
TEST(ScreenExpectations, AWorldTextCountsWhileItIsNotFadedOut) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& label = scene.CreateObject("Label").AddComponent<engine::TextRenderer>();
  label.SetText("Area is locked");
  EXPECT_TRUE(ShowsText(scene, "Area is locked"));
  // The last component is the alpha; the object itself stays active.
  label.SetColor({0, 0, 0, 0});
  EXPECT_FALSE(ShowsText(scene, "Area is locked"));
}

}  // namespace
}  // namespace composition
