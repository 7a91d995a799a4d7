/*
 * Checks the text forms of scripted input and their delivery to an application. The Parse
 * functions turn text such as "540,300@7" into steps, each a frame number with the events due in
 * it, or refuse it and fill in an error. ScriptedInputPlatform wraps another platform and adds
 * those events to what it polls, counting one frame per poll. The later tests follow the steps
 * through Application and Input, where they appear as touches and a held pointer.
 */
#include "engine/app/scripted_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/input.h"

namespace {

using engine::PlatformEvent;

TEST(ScriptedInput, ParsesKeysAndTapsAndRefusesBadText) {
  std::string error;
  auto key = engine::ParseKeyPress("N@12", error);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->frame, 12);
  // A key press is a down and an up in the same frame, and a letter is reported in lower case: "N"
  // gives 'n'.
  ASSERT_EQ(key->events.size(), 2u);
  EXPECT_EQ(key->events[0].type, PlatformEvent::Type::KeyDown);
  EXPECT_EQ(key->events[0].key, 'n');
  EXPECT_EQ(key->events[1].type, PlatformEvent::Type::KeyUp);
  EXPECT_EQ(engine::ParseKeyPress("escape@0", error)->events[0].key, 27);

  auto tap = engine::ParseTap("540,300@7", error);
  ASSERT_TRUE(tap);
  // The first event moves the pointer to the spot, so the press at index 1 already happens there.
  ASSERT_EQ(tap->events.size(), 3u);
  EXPECT_EQ(tap->events[1].type, PlatformEvent::Type::PointerDown);
  EXPECT_EQ(tap->events[2].type, PlatformEvent::Type::PointerUp);
  EXPECT_FLOAT_EQ(tap->events[2].x, 540.0f);
  EXPECT_FLOAT_EQ(tap->events[2].y, 300.0f);

  // Frame numbers end at the cap of every scripted frame, far from overflowing a frame count.
  ASSERT_TRUE(engine::ParseKeyPress("n@100000000", error));
  EXPECT_EQ(engine::ParseKeyPress("n@100000000", error)->frame, engine::kMaxScriptedFrame);
  EXPECT_EQ(engine::ParseFrameNumber("0"), 0);
  // The second argument is the lowest number accepted, so 0 is refused when it is 1.
  EXPECT_EQ(engine::ParseFrameNumber("0", 1), std::nullopt);
  // Signs and spaces are refused, not skipped. The last three are one past the cap, the largest
  // 32-bit int, and a number too large for an int.
  for (const char* bad : {"", "+1", " 3", "3 ", "100000001", "2147483647", "99999999999"})
    EXPECT_EQ(engine::ParseFrameNumber(bad), std::nullopt) << bad;
  for (const char* bad : {"n", "n@", "n@-1", "n@x", "shift@3", "@3", "n@100000001"}) {
    // Cleared each time, so a message left by the previous text cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(engine::ParseKeyPress(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  for (const char* bad : {"540@3", "a,b@3", "540,300", "540,300@1.5", "540,300@2147483647"}) {
    error.clear();
    EXPECT_FALSE(engine::ParseTap(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ScriptedInput, ASwipePressesMovesInStepsAndLiftsOverFramesOfItsOwn) {
  std::string error;
  auto swipe = engine::ParseSwipe("100,700,100,600@5", error);
  ASSERT_TRUE(swipe) << error;
  // One step for the press, kSwipeMoveFrames for the moves and one for the lift, each in its own
  // frame.
  ASSERT_EQ(swipe->size(), static_cast<std::size_t>(engine::kSwipeMoveFrames + 2));
  using T = PlatformEvent::Type;
  const auto& press = swipe->front();
  EXPECT_EQ(press.frame, 5);
  ASSERT_EQ(press.events.size(), 2u);
  EXPECT_EQ(press.events[1].type, T::PointerDown);
  EXPECT_FLOAT_EQ(press.events[1].y, 700.0f);
  // Starts at the press position, so the first move must already leave it.
  float lastY = 700.0f;
  for (int i = 1; i <= engine::kSwipeMoveFrames; ++i) {
    const auto& step = (*swipe)[i];
    EXPECT_EQ(step.frame, 5 + i);
    ASSERT_EQ(step.events.size(), 1u);
    EXPECT_EQ(step.events[0].type, T::PointerMove);
    EXPECT_LT(step.events[0].y, lastY) << "the finger moves on every frame";
    lastY = step.events[0].y;
  }
  // The last move reaches the end point, and the lift then happens there without a jump.
  EXPECT_FLOAT_EQ(lastY, 600.0f);
  const auto& lift = swipe->back();
  EXPECT_EQ(lift.frame, 5 + engine::kSwipeMoveFrames + 1);
  ASSERT_EQ(lift.events.size(), 1u);
  EXPECT_EQ(lift.events[0].type, T::PointerUp);
  EXPECT_FLOAT_EQ(lift.events[0].x, 100.0f);
  EXPECT_FLOAT_EQ(lift.events[0].y, 600.0f);

  for (const char* bad :
       {"1,2,3@4", "1,2,3,4,5@4", "1,2,3,x@4", "1,2,,4@4", "1,2,3,4", "1,2,3,4@-2", "1,2,3,4@2147483647"}) {
    error.clear();
    EXPECT_FALSE(engine::ParseSwipe(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ScriptedInput, APinchMovesTwoFingersAboutItsCentreFromOneDistanceToTheOther) {
  std::string error;
  // The fields are centre x, centre y, first distance and last distance. The fingers start at x
  // 300 and 500 and end at 360 and 440, both at y 300.
  auto pinch = engine::ParsePinch("400,300,200,80@10", error);
  ASSERT_TRUE(pinch) << error;
  ASSERT_EQ(pinch->size(), static_cast<std::size_t>(engine::kPinchMoveFrames + 2));
  using T = PlatformEvent::Type;
  float lastDistance = 0;
  for (std::size_t i = 0; i < pinch->size(); ++i) {
    const auto& step = (*pinch)[i];
    EXPECT_EQ(step.frame, 10 + static_cast<int>(i));
    ASSERT_EQ(step.events.size(), 2u);
    const auto& a = step.events[0];
    const auto& b = step.events[1];
    // Both fingers go down in the first step, lift in the last and move in those between.
    EXPECT_EQ(a.type, i == 0 ? T::TouchDown : i + 1 == pinch->size() ? T::TouchUp : T::TouchMove);
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(a.finger, engine::kPinchFirstFinger);
    EXPECT_EQ(b.finger, engine::kPinchSecondFinger);
    EXPECT_FLOAT_EQ((a.x + b.x) / 2, 400.0f);
    EXPECT_FLOAT_EQ(a.y, 300.0f);
    EXPECT_FLOAT_EQ(b.y, 300.0f);
    const float distance = b.x - a.x;
    // The lift is left out of the shrinking check because it repeats the last move's distance; the
    // check after the loop covers it.
    if (i == 0) {
      EXPECT_FLOAT_EQ(distance, 200.0f);
    } else if (i + 1 < pinch->size()) {
      EXPECT_LT(distance, lastDistance) << "the fingers close on every frame";
    }
    lastDistance = distance;
  }
  EXPECT_FLOAT_EQ(lastDistance, 80.0f);
  // Spreading works the same way.
  ASSERT_TRUE(engine::ParsePinch("10,10,1,100000@0", error)) << error;

  // A distance must be above zero, and 100001 is just past the 100000 accepted above.
  for (const char* bad : {"1,2,3@4", "1,2,3,4,5@4", "1,2,x,4@4", "1,2,3,4", "1,2,0,40@4", "1,2,40,-5@4",
                          "1,2,40,100001@4", "1,2,3,4@100000001"}) {
    error.clear();
    EXPECT_FALSE(engine::ParsePinch(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ScriptedInput, AHoldPressesAndLiftsAfterItsSecondsOfFrames) {
  std::string error;
  struct Case {
    const char* text;
    int liftFrame;
  };
  // Seconds become frames at 60 a second: 1.5 s is 90 frames, so a press at 200 lifts at 290.
  // 0.001 s is less than one frame, but the lift still comes one frame after the press.
  for (const Case& c : {Case{"540,300,1.5@200", 290}, Case{"1,2,2@0", 120}, Case{"1,2,0.001@5", 6}}) {
    auto hold = engine::ParseHold(c.text, error);
    ASSERT_TRUE(hold) << c.text << ": " << error;
    ASSERT_EQ(hold->size(), 2u);
    using T = PlatformEvent::Type;
    const auto& press = hold->front();
    ASSERT_EQ(press.events.size(), 2u);
    EXPECT_EQ(press.events[1].type, T::PointerDown);
    const auto& lift = hold->back();
    EXPECT_EQ(lift.frame, c.liftFrame) << c.text;
    ASSERT_EQ(lift.events.size(), 1u);
    EXPECT_EQ(lift.events[0].type, T::PointerUp);
    EXPECT_FLOAT_EQ(lift.events[0].x, press.events[1].x);
    EXPECT_FLOAT_EQ(lift.events[0].y, press.events[1].y);
  }
  EXPECT_FLOAT_EQ(engine::ParseHold("540,300,1.5@200", error)->front().events[1].x, 540.0f);

  // 601 seconds is refused for its length alone, as its frames stay far below the cap. In the last
  // text the press frame is allowed, but 60 frames more would put the lift beyond 100000000.
  for (const char* bad : {"1,2@3", "1,2,@3", "1,2,0@3", "1,2,-1@3", "1,2,1e3@3", "1,2,nan@3", "1,2,inf@3", "1,2,601@3",
                          "1,2,1.5", "x,2,1@3", "1,2,1,5@3", "1,2,1@99999999"}) {
    error.clear();
    EXPECT_FALSE(engine::ParseHold(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ScriptedInput, APinchAndAHoldReachTheFrameInputAsFingersAndAHeldPointer) {
  std::string error;
  std::vector<engine::ScriptedInputStep> steps = *engine::ParsePinch("320,240,200,100@1", error);
  auto hold = *engine::ParseHold("50,60,0.1@20", error);
  // Both gestures go to one platform as a single list; their frames do not overlap.
  steps.insert(steps.end(), hold.begin(), hold.end());
  engine::Application app(
      std::make_unique<engine::ScriptedInputPlatform>(std::make_unique<engine::HeadlessPlatform>(), steps));
  engine::Input input(app);

  // Subtracting deltaPosition gives where a finger was one frame earlier, so a single reading
  // yields the distance before and after the move.
  auto distance = [](const std::vector<engine::Touch>& t, bool before) {
    const auto a = before ? t[0].position - t[0].deltaPosition : t[0].position;
    const auto b = before ? t[1].position - t[1].deltaPosition : t[1].position;
    return b.x - a.x;
  };
  // The first step runs frame 0, which is why the pinch at frame 1 shows only after the second.
  app.Step(1);
  EXPECT_TRUE(input.Touches().empty());
  app.Step(1);
  ASSERT_EQ(input.Touches().size(), 2u) << "both fingers down at the pinch's frame";
  EXPECT_FLOAT_EQ(distance(input.Touches(), false), 200.0f);
  for (int i = 1; i <= engine::kPinchMoveFrames; ++i) {
    app.Step(1);
    const auto touches = input.Touches();
    ASSERT_EQ(touches.size(), 2u);
    // The distance falls by 100 in all, from 200 to 100, shared evenly over the move frames.
    EXPECT_NEAR(distance(touches, true) - distance(touches, false), 100.0f / engine::kPinchMoveFrames, 1e-3f)
        << "the fingers close by an even step every frame";
  }
  app.Step(1);
  EXPECT_TRUE(input.Touches().empty()) << "lifted the frame after";
  EXPECT_FALSE(input.GetPointer()) << "a pinch is no press of the primary pointer";

  // The pinch lifted at frame kPinchMoveFrames + 2, so 12 more frames land on 20 only while that
  // constant is 6. Changing it means changing this number.
  app.Step(12);  // to the hold's frame, 20
  EXPECT_TRUE(input.GetPointerDown());
  int held = 0;
  // Counts the frames from the press up to the one before the lift: 20 to 25, with the lift at 26.
  // The limit of 100 ends the loop if no lift comes.
  while (!input.GetPointerUp()) {
    ASSERT_TRUE(input.GetPointer());
    ++held;
    ASSERT_LT(held, 100);
    app.Step(1);
  }
  EXPECT_EQ(held, 6) << "0.1 s at 60 frames a second";
  EXPECT_EQ(input.PointerPosition(), (engine::Vec2{50, 60}));
}

TEST(ScriptedInput, EventsArriveAtTheirFrameAfterTheRealOnes) {
  auto inner = std::make_unique<engine::HeadlessPlatform>();
  // Ownership moves into the scripted platform below; this plain pointer remains for injecting
  // events and is valid only while the inner platform lives.
  auto* headless = inner.get();
  std::string error;
  // The tap for frame 2 is listed before the key for frame 1, so delivery has to follow the frame
  // numbers and not the list order.
  engine::ScriptedInputPlatform platform(std::move(inner),
                                         {*engine::ParseTap("1,2@2", error), *engine::ParseKeyPress("a@1", error)});
  std::vector<std::vector<PlatformEvent::Type>> frames;
  for (int frame = 0; frame < 4; ++frame) {
    if (frame == 1) {
      PlatformEvent real;
      real.type = PlatformEvent::Type::FocusLost;
      // Injected before the poll of frame 1, so it shares that poll with the scripted key and must
      // come out ahead of it.
      headless->Inject(real);
    }
    std::vector<PlatformEvent> out;
    platform.PollEvents(out);
    std::vector<PlatformEvent::Type> types;
    for (const auto& e : out) types.push_back(e.type);
    frames.push_back(types);
  }
  using T = PlatformEvent::Type;
  EXPECT_TRUE(frames[0].empty());
  EXPECT_EQ(frames[1], (std::vector<T>{T::FocusLost, T::KeyDown, T::KeyUp}));
  EXPECT_EQ(frames[2], (std::vector<T>{T::PointerMove, T::PointerDown, T::PointerUp}));
  // A step is delivered once and does not come back in later polls.
  EXPECT_TRUE(frames[3].empty());
}

}  // namespace
