#pragma once
// The pointer and the keys as a frame sees them: whether the primary pointer went down,
// is held or went up in this frame, where it is, which keys went down and the fingers on
// a touch screen. Read by game code in its frame and fixed-step
// callbacks; the interface toolkit has its own event system.

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {

class Application;
struct PlatformEvent;

// One finger on the screen in the frame just run.
struct Touch {
  std::int64_t id = 0;
  Vec2 position;       // window pixels (y down)
  Vec2 deltaPosition;  // moved since the previous frame; zero in a frame it did not move
};

class IInput {
 public:
  virtual ~IInput() = default;
  // The primary pointer went down in this frame.
  virtual bool GetPointerDown() const = 0;
  // Pressed in this frame: held, or pressed and released within the frame (a quick tap).
  virtual bool GetPointer() const = 0;
  // The primary pointer went up in this frame.
  virtual bool GetPointerUp() const = 0;
  // The pointer's last position, in window pixels (y down).
  virtual Vec2 PointerPosition() const = 0;
  virtual bool GetKeyDown(int key) const = 0;
  // The fingers down now, in the order they went down; none with a mouse.
  virtual std::vector<Touch> Touches() const { return {}; }
  // A mouse button by number (0 left, 1 right, 2 middle): held in this frame (or pressed
  // and released within it), and went down in this frame. Without a mouse the primary
  // pointer is the left button.
  virtual bool GetMouseButton(int button) const { return button == 0 && GetPointer(); }
  virtual bool GetMouseButtonDown(int button) const { return button == 0 && GetPointerDown(); }
  // For the rest of this frame a press that began before it (the pointer, the mouse
  // buttons, the fingers) reads as not held, so a press held across a change of who reads
  // the input is not seen going on. What went down or up in this frame reads as it did,
  // so no tap is lost; the next frame reads everything as it is.
  virtual void ResetInputAxes() {}
};

// Follows the application's platform events; a frame's events are polled before its
// frame count advances, so they are stamped with the frame they belong to.
class Input : public IInput, public IDisposable {
 public:
  explicit Input(Application& application);

  bool GetPointerDown() const override;
  bool GetPointer() const override;
  bool GetPointerUp() const override;
  Vec2 PointerPosition() const override { return _position; }
  bool GetKeyDown(int key) const override;
  std::vector<Touch> Touches() const override;
  bool GetMouseButton(int button) const override;
  bool GetMouseButtonDown(int button) const override;
  void ResetInputAxes() override { _resetFrame = CurrentFrame(); }
  void Dispose() override { _subscription.Reset(); }

  // Tests and tools: as if the platform had sent the event now.
  void ProcessEvent(const PlatformEvent& event);

 private:
  std::uint64_t CurrentFrame() const;
  void MoveFinger(std::int64_t id, Vec2 position);
  std::uint64_t EventFrame() const { return CurrentFrame() + 1; }

  Application& _application;
  Subscription _subscription;
  Vec2 _position;
  bool _pressed = false;
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  std::uint64_t _downFrame = kNever;
  std::uint64_t _upFrame = kNever;
  std::uint64_t _keysFrame = kNever;
  std::vector<int> _keysDown;
  // Left, right, middle.
  struct MouseButton {
    bool pressed = false;
    std::uint64_t downFrame = kNever;
  };
  MouseButton _buttons[3];
  struct Finger {
    std::int64_t id = 0;
    Vec2 position;
    Vec2 framePosition;  // where the finger was before this frame's events moved it
    std::uint64_t movedFrame = kNever;
    std::uint64_t downFrame = kNever;
  };
  bool IsReset() const { return _resetFrame == CurrentFrame(); }

  std::vector<Finger> _fingers;
  std::uint64_t _resetFrame = kNever;
};

}  // namespace engine
