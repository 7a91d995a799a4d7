// The pointer and keys as frames see them, from the platform's events.
#include "engine/app/input.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/ui/key_codes.h"

namespace {

using engine::PlatformEvent;
using T = PlatformEvent::Type;

// Injects platform events and reads Input after each Step. An event counts only from the next Step
// on, so the events sent between two Steps make up one frame.
struct InputFrames : ::testing::Test {
  InputFrames() {
    auto p = std::make_unique<engine::HeadlessPlatform>();
    // The bare pointer is taken before the move hands the platform to the application, which owns
    // it from then on.
    platform = p.get();
    app = std::make_unique<engine::Application>(std::move(p));
    input = std::make_unique<engine::Input>(*app);
  }
  void Send(T type, float x = 0, float y = 0, int key = 0, std::int64_t finger = 0) {
    PlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.key = key;
    e.finger = finger;
    platform->Inject(e);
  }
  void Finger(T type, std::int64_t finger, float x, float y) { Send(type, x, y, 0, finger); }
  // Down, held, up in the frame just run.
  std::string Pointer() {
    // Each letter has a fixed place and a dash stands for false: "DH-" is the first frame of a
    // press, "--U" the frame of its release.
    return std::string(input->GetPointerDown() ? "D" : "-") + (input->GetPointer() ? "H" : "-") +
           (input->GetPointerUp() ? "U" : "-");
  }
  engine::HeadlessPlatform* platform = nullptr;
  std::unique_ptr<engine::Application> app;
  // Declared after app, so it is destroyed before the application it was built on.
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
  // A press from an earlier frame is no longer held in the frame that releases it, unlike the tap
  // below, which reads as held and up at once.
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
  // No PointerUp is sent: the loss of focus alone must yield the release, or a drag would never
  // end.
  Send(T::FocusLost);
  app->Step(1);
  EXPECT_EQ(Pointer(), "--U");
  EXPECT_FALSE(input->GetKeyDown(engine::keys::Space));
}

TEST_F(InputFrames, FingersKeepTheirOrderAndMoveByFrame) {
  EXPECT_TRUE(input->Touches().empty());
  // The larger id goes down first, so sorting by id would give another order than the one
  // expected.
  Finger(T::TouchDown, 7, 100, 100);
  Finger(T::TouchDown, 3, 200, 100);
  app->Step(1);
  auto touches = input->Touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].id, 7) << "in the order they went down";
  EXPECT_EQ(touches[1].position, (engine::Vec2{200, 100}));
  EXPECT_EQ(touches[0].deltaPosition, (engine::Vec2{}));

  // Two moves in one frame add up; a finger that stays reports no movement.
  Finger(T::TouchMove, 3, 210, 100);
  Finger(T::TouchMove, 3, 230, 90);
  app->Step(1);
  touches = input->Touches();
  // From 200 over 210 to 230 makes 30 across; from 100 to 90 makes -10.
  EXPECT_EQ(touches[1].deltaPosition, (engine::Vec2{30, -10}));
  EXPECT_EQ(touches[0].deltaPosition, (engine::Vec2{}));
  app->Step(1);
  EXPECT_EQ(input->Touches()[1].deltaPosition, (engine::Vec2{})) << "the movement lasts one frame";

  Finger(T::TouchUp, 7, 100, 100);
  app->Step(1);
  touches = input->Touches();
  ASSERT_EQ(touches.size(), 1u);
  // Finger 3 has moved from index 1 to 0, so a finger is followed by its id, not by its place in
  // the list.
  EXPECT_EQ(touches[0].id, 3);
  Send(T::FocusLost);
  app->Step(1);
  EXPECT_TRUE(input->Touches().empty()) << "losing the window lifts every finger";
}

TEST_F(InputFrames, AResetHidesForItsFrameOnlyThePressesHeldFromBefore) {
  Send(T::PointerDown, 10, 10);
  Finger(T::TouchDown, 7, 100, 100);
  app->Step(1);
  // The second Step makes the press older than the current frame; in its first frame the reset
  // would leave it visible.
  app->Step(1);
  ASSERT_EQ(Pointer(), "-H-");
  input->ResetInputAxes();
  EXPECT_EQ(Pointer(), "---") << "a press held across the reset is not seen going on";
  EXPECT_FALSE(input->GetMouseButton(0));
  EXPECT_TRUE(input->Touches().empty());
  // No new event is sent: the press was only hidden, not ended.
  app->Step(1);
  EXPECT_EQ(Pointer(), "-H-") << "the next frame reads it as it is";
  EXPECT_EQ(input->Touches().size(), 1u);

  // What goes down or up in the reset's frame still reads, so no tap is lost.
  Send(T::PointerUp, 10, 10);
  Finger(T::TouchDown, 8, 200, 100);
  app->Step(1);
  input->ResetInputAxes();
  EXPECT_EQ(Pointer(), "--U");
  // Finger 7 is still down but hidden, as it was held from before; finger 8 went down in this
  // frame and stays.
  ASSERT_EQ(input->Touches().size(), 1u);
  EXPECT_EQ(input->Touches()[0].id, 8);
  Send(T::PointerDown, 5, 5);
  Send(T::PointerUp, 5, 5);
  app->Step(1);
  input->ResetInputAxes();
  EXPECT_EQ(Pointer(), "DHU");
}

}  // namespace
