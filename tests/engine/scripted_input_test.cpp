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

  for (const char* bad : {"n", "n@", "n@-1", "n@x", "shift@3", "@3"}) {
    error.clear();
    EXPECT_FALSE(engine::ParseKeyPress(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  for (const char* bad : {"540@3", "a,b@3", "540,300", "540,300@1.5"}) {
    error.clear();
    EXPECT_FALSE(engine::ParseTap(bad, error)) << bad;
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
