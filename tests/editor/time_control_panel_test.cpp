/*
 * Tests the editor's speed slider, whose positions are indices into a list of speeds and not
 * speeds themselves. A test builds a small scene with a text field and a slider, wakes the panel
 * with a recording time source, moves the slider and reads back the speed set and the text shown.
 */
#include "editor/ui/time_control_panel.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace {

struct SpeedRecorder : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return scale; }
  void SetTimeScale(float s) override {
    scale = s;
    ++sets;
  }
  float scale = 1.0f;
  // Counts the calls, since setting a speed of 1 over a speed of 1 would not show in scale.
  int sets = 0;
};

class TimeControl : public ::testing::Test {
 protected:
  // The children and the speeds are in place before Wake, which picks the starting slot from them.
  // The arguments shown and at are the values the scene holds before that.
  editor::TimeControlPanel& Panel(std::vector<float> scales, const std::string& shown, float at) {
    engine::GameObject& root = scene.CreateObject("TimeControl");
    root.AddComponent<engine::RectTransform>();
    scene.CreateObject("TimeField", &root).AddComponent<engine::UiText>().SetText(shown);
    auto& slider = scene.CreateObject("Slider", &root).AddComponent<engine::Slider>();
    slider.SetRange(0.0f, 10.0f);
    slider.SetValueWithoutNotify(at);
    auto& panel = root.AddComponent<editor::TimeControlPanel>();
    panel.SetTimeScales(std::move(scales));
    panel.Wake(time, "editor/editor_screen");
    return panel;
  }

  // The panel sets the speed back as the scene destroys it: the recorder outlives the scene.
  SpeedRecorder time;
  engine::FrameClock clock;
  engine::Scene scene{clock};
};

TEST_F(TimeControl, StartsOnSpeedOneAndEachSlotSetsTheEnginesSpeed) {
  auto& panel = Panel({0.25f, 0.5f, 1.0f, 2.0f, 1.0f}, "?", 7.0f);
  // Five speeds take the slots 0 to 4. Speed 1 stands at 2 and 4, and the first is chosen; the 7
  // set before is replaced.
  EXPECT_EQ(panel.Slider().MaxValue(), 4.0f);
  EXPECT_TRUE(panel.Slider().WholeNumbers());
  EXPECT_EQ(panel.Slider().Value(), 2.0f);  // the first entry of 1
  EXPECT_EQ(panel.FieldText(), "1");
  EXPECT_EQ(time.sets, 0);  // waking sets no speed

  const struct {
    float slot;
    float speed;
    const char* shown;
  } moves[] = {{3.0f, 2.0f, "2"}, {0.0f, 0.25f, "0.25"}, {1.0f, 0.5f, "0.5"}};
  for (const auto& move : moves) {
    panel.Slider().SetValue(move.slot);
    EXPECT_EQ(time.scale, move.speed);
    EXPECT_EQ(panel.FieldText(), move.shown);
  }
}

TEST_F(TimeControl, WithoutSpeedOneTheSliderAndFieldKeepTheScenesValues) {
  auto& panel = Panel({0.5f, 2.0f, 4.0f}, "x", 1.0f);
  // Slot 1 stands for speed 2 here, but with no entry of 1 the panel neither moves the slider nor
  // writes the field.
  EXPECT_EQ(panel.Slider().Value(), 1.0f);
  EXPECT_EQ(panel.FieldText(), "x");
  panel.Slider().SetValue(2.0f);
  EXPECT_EQ(time.scale, 4.0f);
}

// The editor's speed does not outlive its screen.
TEST_F(TimeControl, LeavingTheScreenPutsTheSpeedBackToOne) {
  auto& panel = Panel({1.0f, 8.0f}, "", 0.0f);
  // Slot 1, which is speed 8.
  panel.Slider().SetValue(1.0f);
  ASSERT_EQ(time.scale, 8.0f);
  panel.Owner().Destroy();
  // Destroy is only carried out at the flush, so the speed is read after it.
  scene.FlushDestroyed();
  EXPECT_EQ(time.scale, 1.0f);
}

}  // namespace
