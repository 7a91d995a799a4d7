// Quick and long touches of the primary pointer, with a frame time that sums exactly.
#include "meta/interaction/touch_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/load_result.h"
#include "meta/camera/camera_fakes.h"

namespace {

using meta_camera_test::FakePointer;

// One eighth is exact in binary floating point, so two frames are exactly 0.25 s and six exactly
// 0.75 s. The cases on the edge of a limit depend on this.
constexpr float kTouchFrame = 0.125f;

struct TouchBlockerFlag : app::ITouchBlocker {
  bool on = false;
  bool IsBlockTouch() const override { return on; }
};

// Drives the controller with a fake pointer and records its events as text such as "start@100",
// the name and the whole-number x. Play turns one letter into one update.
struct TouchGestures : ::testing::Test {
  TouchGestures() {
    for (auto* e : {&controller.OnTouchStart, &controller.OnQuickTouch, &controller.OnLongTouchStart,
                    &controller.OnLongTouch, &controller.OnTouchEnd}) {
      const char* name = e == &controller.OnTouchStart       ? "start"
                         : e == &controller.OnQuickTouch     ? "quick"
                         : e == &controller.OnLongTouchStart ? "longstart"
                         : e == &controller.OnLongTouch      ? "long"
                                                             : "end";
      // name is captured by value because it is a loop local; it points to a string literal, so it
      // stays valid for later events.
      subs.push_back(e->Subscribe([this, name](engine::Vec3 at) {
        events.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(at.x)));
      }));
    }
  }
  // Plays frames written as "D" (press), "H" (held), "U" (lift), "-" (nothing), each with
  // the pointer at x (window pixels); answers the events raised, in order.
  std::string Play(const std::string& frames, std::vector<float> xs = {}) {
    events.clear();
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const engine::Vec2 at{i < xs.size() ? xs[i] : 100.0f, 100.0f};
      switch (frames[i]) {
        case 'D': pointer.Press(at); break;
        case 'H': pointer.Hold(at); break;
        case 'U':
          pointer.Lift();
          pointer.position = at;
          break;
        case 'T':  // pressed and lifted within the frame
          pointer.Press(at);
          pointer.up = true;
          pointer.held = false;
          break;
        default: pointer.Clear(); break;
      }
      controller.CustomUpdate(kTouchFrame);
      // Sampled after each update and kept across Play calls, unlike events; a test that reads it
      // clears it first.
      progress.push_back(controller.LongTouchProgress());
    }
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
  }

  FakePointer pointer;
  engine::HeadlessPlatform screen{640, 400};  // a tenth of the shorter side is 40 pixels
  TouchBlockerFlag blocker;
  meta::TouchControllerInputRules rules{{&blocker}};
  bool overUi = false;
  // Quick window 0.25 s, long touch at 0.75 s.
  meta::TouchController controller{
      {0.75f, 0.25f, 0.1f}, rules, pointer, screen, [this](engine::Vec2) { return overUi; }};
  // Declared after the controller, so the subscriptions are destroyed before the events they
  // belong to.
  std::vector<engine::Subscription> subs;
  std::vector<std::string> events;
  std::vector<float> progress;
};

TEST_F(TouchGestures, APressBecomesAQuickTouchALongTouchOrNothing) {
  struct Case {
    const char* frames;
    std::vector<float> xs;
    const char* events;
    const char* what;
  };
  // The press frame already counts 0.125 s and the lift adds nothing: "DU" is let go at 0.125 s,
  // "DHU" at exactly 0.25 s and "DHHHHHU" after 0.75 s. The long start needs more than 0.25 s, so
  // it comes with the third frame. Positions in the events are those of the press: the last case
  // reports 100 though the pointer is at 300.
  for (const Case& c : {
           Case{"DU-", {}, "start@100 quick@100 end@100", "let go within the quick window"},
           Case{"T-", {}, "start@100 quick@100 end@100", "pressed and let go in one frame"},
           Case{"DHU", {}, "start@100 end@100", "exactly the quick window is no quick touch"},
           Case{"DHHU", {}, "start@100 longstart@100 end@100", "let go between the two"},
           Case{"DHHHHHU-", {}, "start@100 longstart@100 long@100", "held to the long touch: its lift is silent"},
           Case{"DHU", {100, 141, 141}, "start@100", "moved too far in the quick window: dropped"},
           Case{"DHU", {100, 140, 140}, "start@100 end@100", "moved exactly the limit: kept"},
           Case{"DHHHHHU",
                {100, 100, 100, 300, 300, 300, 300},
                "start@100 longstart@100 long@100",
                "wandering after the quick window is free"},
       }) {
    EXPECT_EQ(Play(c.frames, c.xs), c.events) << c.what;
    // Idle frames end the gesture so that one case does not run into the next.
    Play("--");
  }
  // The long touch fires exactly at its duration.
  EXPECT_EQ(Play("DHHHH"), "start@100 longstart@100");
  EXPECT_EQ(Play("H"), "long@100");
  Play("U-");
}

TEST_F(TouchGestures, TheLongTouchBuildsUpBlockingTheCameraUntilItFires) {
  progress.clear();
  Play("DHHHHHU");
  // Held 0.125, 0.25, 0.375, 0.5, 0.625, then 0.75 fires and spends the press.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.0f}));
  progress.clear();
  Play("DHHH");
  EXPECT_TRUE(controller.IsBlockCamera());
  EXPECT_EQ(controller.LastTouchPosition().x, 100.0f);
  Play("U");
  EXPECT_FALSE(controller.IsBlockCamera());
}

TEST_F(TouchGestures, ABlockerSwitchesTouchOffAndThePressResumesAfterIt) {
  EXPECT_TRUE(controller.IsEnabled());
  Play("DHH");
  blocker.on = true;
  EXPECT_FALSE(controller.IsEnabled());
  // No update has run since the blocker went on, so both answers must follow the blocker at the
  // time of the call.
  EXPECT_EQ(controller.LongTouchProgress(), 0.0f);
  EXPECT_FALSE(controller.IsBlockCamera());
  EXPECT_EQ(Play("HHHHU"), "") << "no events while blocked";
  blocker.on = false;
  // The lift came while blocked and raised nothing; the next press still starts from zero and
  // needs its full six frames.
  EXPECT_EQ(Play("DHHHHH"), "start@100 longstart@100 long@100");
  // A press held through the block goes on from where it stood.
  Play("-");
  Play("DH");
  blocker.on = true;
  Play("HHHH");
  blocker.on = false;
  // Two frames before the block gave 0.25 s, and the four blocked ones do not count. The first
  // frame here reaches 0.375 s, the fourth 0.75 s.
  EXPECT_EQ(Play("HHHH"), "longstart@100 long@100");
}

TEST_F(TouchGestures, APressOverTheInterfaceStartsButIsNeverATouchOfTheScene) {
  overUi = true;
  EXPECT_EQ(Play("DHHHHHHU"), "start@100");
  EXPECT_EQ(Play("T"), "start@100") << "a tap within one frame belongs to the interface too";
  overUi = false;
  Play("--");
}

TEST(TouchControllerConfig, ReadsTheGameFileAndRefusesDurationsOutOfOrder) {
  auto config = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/camera/touch_input.json",
                                 meta::ReadTouchControllerConfig);
  ASSERT_TRUE(config) << config.Error().Text();
  EXPECT_LT(config->QuickTouchDuration, config->LongTouchDuration);
  struct Bad {
    const char* text;
    const char* field;
  };
  for (const Bad& bad : {
           // Equal durations are refused, so the quick window must be strictly shorter, and the
           // error blames the quick one.
           Bad{R"({"LongTouchDuration": 0.5, "QuickTouchDuration": 0.5, "MaxDistance": 0.1})", "QuickTouchDuration"},
           Bad{R"({"LongTouchDuration": 0.5, "MaxDistance": 0.1})", "QuickTouchDuration"},
           Bad{R"({"LongTouchDuration": -1, "QuickTouchDuration": 0.2, "MaxDistance": 0.1})", "LongTouchDuration"},
           Bad{R"({"LongTouchDuration": 1, "QuickTouchDuration": 0.2, "MaxDistance": -0.1})", "MaxDistance"},
       }) {
    auto read = meta::ReadTouchControllerConfig(bad.text);
    ASSERT_FALSE(read) << bad.text;
    EXPECT_EQ(read.Error().field, bad.field) << read.Error().Text();
  }
}

}  // namespace
