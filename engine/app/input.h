#pragma once
// The pointer and the keys as a frame sees them: whether the primary pointer went down,
// is held or went up in this frame, where it is, and which keys went down. Read by
// game code in its frame and fixed-step callbacks; the interface toolkit has its own
// event system.

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {

class Application;
struct PlatformEvent;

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
  void Dispose() override { _subscription.Reset(); }

  // Tests and tools: as if the platform had sent the event now.
  void ProcessEvent(const PlatformEvent& event);

 private:
  std::uint64_t CurrentFrame() const;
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
};

}  // namespace engine
