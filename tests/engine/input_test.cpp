// The pointer and keys as frames see them, from the platform's events.
#include "engine/app/input.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/ui/key_codes.h"

namespace {

using engine::PlatformEvent;
using T = PlatformEvent::Type;

struct InputFrames : ::testing::Test {
  InputFrames() {
    auto p = std::make_unique<engine::HeadlessPlatform>();
    platform = p.get();
    app = std::make_unique<engine::Application>(std::move(p));
    input = std::make_unique<engine::Input>(*app);
  }
  void Send(T type, float x = 0, float y = 0, int key = 0) {
    PlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.key = key;
    platform->Inject(e);
  }
  // Down, held, up in the frame just run.
  std::string Pointer() {
    return std::string(input->GetPointerDown() ? "D" : "-") + (input->GetPointer() ? "H" : "-") +
           (input->GetPointerUp() ? "U" : "-");
  }
  engine::HeadlessPlatform* platform = nullptr;
  std::unique_ptr<engine::Application> app;
  std::unique_ptr<engine::Input> input;
};

TEST_F(InputFrames, APressIsDownInItsFrameHeldUntilReleasedAndUpInThatFrame) {
  EXPECT_EQ(Pointer(), "---") << "nothing before the first frame";
  Send(T::PointerMove, 10, 20);
  Send(T::PointerDown, 10, 20);
  app->Step(1);
  EXPECT_EQ(Pointer(), "DH-");
  Send(T::PointerMove, 30, 40);
  app->Step(1);
  EXPECT_EQ(Pointer(), "-H-");
  EXPECT_EQ(input->PointerPosition().x, 30.0f);
  Send(T::PointerUp, 30, 40);
  app->Step(1);
  EXPECT_EQ(Pointer(), "--U");
  app->Step(1);
  EXPECT_EQ(Pointer(), "---");

  // A tap within one frame is down, pressed and up in it.
  Send(T::PointerDown, 5, 5);
  Send(T::PointerUp, 5, 5);
  app->Step(1);
  EXPECT_EQ(Pointer(), "DHU");
}

TEST_F(InputFrames, LosingTheWindowEndsAPressAndKeysLastOneFrame) {
  Send(T::PointerDown);
  Send(T::KeyDown, 0, 0, engine::keys::Space);
  app->Step(1);
  EXPECT_TRUE(input->GetKeyDown(engine::keys::Space));
  EXPECT_FALSE(input->GetKeyDown(engine::keys::Escape));
  Send(T::FocusLost);
  app->Step(1);
  EXPECT_EQ(Pointer(), "--U");
  EXPECT_FALSE(input->GetKeyDown(engine::keys::Space));
}

}  // namespace
