#include "engine/app/scripted_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::PlatformEvent;

TEST(ScriptedInput, ParsesKeysAndTapsAndRefusesBadText) {
  std::string error;
  auto key = engine::ParseKeyPress("N@12", error);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->frame, 12);
  ASSERT_EQ(key->events.size(), 2u);
  EXPECT_EQ(key->events[0].type, PlatformEvent::Type::KeyDown);
  EXPECT_EQ(key->events[0].key, 'n');
  EXPECT_EQ(key->events[1].type, PlatformEvent::Type::KeyUp);
  EXPECT_EQ(engine::ParseKeyPress("escape@0", error)->events[0].key, 27);

  auto tap = engine::ParseTap("540,300@7", error);
  ASSERT_TRUE(tap);
  ASSERT_EQ(tap->events.size(), 3u);
  EXPECT_EQ(tap->events[1].type, PlatformEvent::Type::PointerDown);
  EXPECT_EQ(tap->events[2].type, PlatformEvent::Type::PointerUp);
  EXPECT_FLOAT_EQ(tap->events[2].x, 540.0f);
  EXPECT_FLOAT_EQ(tap->events[2].y, 300.0f);

  // Frame numbers end at the cap of every scripted frame, far from overflowing a frame count.
  ASSERT_TRUE(engine::ParseKeyPress("n@100000000", error));
  EXPECT_EQ(engine::ParseKeyPress("n@100000000", error)->frame, engine::kMaxScriptedFrame);
  EXPECT_EQ(engine::ParseFrameNumber("0"), 0);
  EXPECT_EQ(engine::ParseFrameNumber("0", 1), std::nullopt);
  for (const char* bad : {"", "+1", " 3", "3 ", "100000001", "2147483647", "99999999999"})
    EXPECT_EQ(engine::ParseFrameNumber(bad), std::nullopt) << bad;
  for (const char* bad : {"n", "n@", "n@-1", "n@x", "shift@3", "@3", "n@100000001"}) {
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
  ASSERT_EQ(swipe->size(), static_cast<std::size_t>(engine::kSwipeMoveFrames + 2));
  using T = PlatformEvent::Type;
  const auto& press = swipe->front();
  EXPECT_EQ(press.frame, 5);
  ASSERT_EQ(press.events.size(), 2u);
  EXPECT_EQ(press.events[1].type, T::PointerDown);
  EXPECT_FLOAT_EQ(press.events[1].y, 700.0f);
  float lastY = 700.0f;
  for (int i = 1; i <= engine::kSwipeMoveFrames; ++i) {
    const auto& step = (*swipe)[i];
    EXPECT_EQ(step.frame, 5 + i);
    ASSERT_EQ(step.events.size(), 1u);
    EXPECT_EQ(step.events[0].type, T::PointerMove);
    EXPECT_LT(step.events[0].y, lastY) << "the finger moves on every frame";
    lastY = step.events[0].y;
  }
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

TEST(ScriptedInput, EventsArriveAtTheirFrameAfterTheRealOnes) {
  auto inner = std::make_unique<engine::HeadlessPlatform>();
  auto* headless = inner.get();
  std::string error;
  engine::ScriptedInputPlatform platform(std::move(inner),
                                         {*engine::ParseTap("1,2@2", error), *engine::ParseKeyPress("a@1", error)});
  std::vector<std::vector<PlatformEvent::Type>> frames;
  for (int frame = 0; frame < 4; ++frame) {
    if (frame == 1) {
      PlatformEvent real;
      real.type = PlatformEvent::Type::FocusLost;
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
  EXPECT_TRUE(frames[3].empty());
}

}  // namespace
