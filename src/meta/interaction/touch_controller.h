#pragma once
// The home scene's gestures of the primary pointer: each press becomes a quick touch (a
// tap), a long touch (press and hold), or nothing (it dragged away, began over the
// interface, or was let go between the two). Touch blockers (a front window, a
// cutscene, a scene switch) switch the detector off; while a long touch builds up it
// holds the camera still, so a held finger does not scroll the scene.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/input_blockers.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace engine {
class IInput;
class IPlatform;
}  // namespace engine

namespace meta {

struct TouchControllerConfig {
  // Held this long, a press is a long touch.
  float LongTouchDuration = 0.0f;
  // Let go before this, a press is a quick touch; after it the long touch builds up.
  float QuickTouchDuration = 0.0f;
  // How far the pointer may wander in the quick window, as a fraction of the shorter
  // screen side.
  float MaxDistance = 0.0f;
};

// Reads {"LongTouchDuration": 0.8, "QuickTouchDuration": 0.25, "MaxDistance": 0.03};
// every field is required, durations not negative and the quick one below the long.
engine::Result<TouchControllerConfig> ReadTouchControllerConfig(const std::string& text);

class ITouchController {
 public:
  virtual ~ITouchController() = default;
  // Each carries the screen position (window pixels) where the press began.
  engine::Event<engine::Vec3> OnQuickTouch;
  engine::Event<engine::Vec3> OnLongTouch;
  engine::Event<engine::Vec3> OnLongTouchStart;
  engine::Event<engine::Vec3> OnTouchStart;
  engine::Event<engine::Vec3> OnTouchEnd;
  // From the end of the quick window (0) to the long touch (1); 0 without a live press.
  virtual float LongTouchProgress() const = 0;
  virtual engine::Vec3 LastTouchPosition() const = 0;
  virtual bool IsEnabled() const = 0;
};

class ITouchControllerInputRules {
 public:
  virtual ~ITouchControllerInputRules() = default;
  virtual const std::vector<app::ITouchBlocker*>& TouchBlockers() const = 0;
  virtual bool IsBlocked() const = 0;
};

class TouchControllerInputRules : public ITouchControllerInputRules {
 public:
  explicit TouchControllerInputRules(std::vector<app::ITouchBlocker*> touchBlockers)
      : _touchBlockers(std::move(touchBlockers)) {}
  const std::vector<app::ITouchBlocker*>& TouchBlockers() const override { return _touchBlockers; }
  bool IsBlocked() const override;

 private:
  std::vector<app::ITouchBlocker*> _touchBlockers;
};

class TouchController : public ITouchController,
                        public app::IUpdatable,
                        public app::ICameraBlocker,
                        public engine::IDisposable {
 public:
  // `isOverUi`: the interface toolkit's hit test of a window pixel.
  TouchController(TouchControllerConfig config, ITouchControllerInputRules& rules, engine::IInput& input,
                  engine::IPlatform& screen, std::function<bool(engine::Vec2)> isOverUi);

  float LongTouchProgress() const override;
  engine::Vec3 LastTouchPosition() const override { return _touchPosition; }
  bool IsEnabled() const override { return !_rules.IsBlocked(); }
  bool IsBlockCamera() const override { return LongTouchProgress() > 0.0f; }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  engine::Vec3 PointerScreen() const;
  bool OverUi() const;

  TouchControllerConfig _config;
  ITouchControllerInputRules& _rules;
  engine::IInput& _input;
  engine::IPlatform& _screen;
  std::function<bool(engine::Vec2)> _isOverUi;
  bool _validTouch = false;
  float _touchDuration = 0.0f;
  engine::Vec3 _touchPosition;
  bool _sendLongTouchStart = true;
};

}  // namespace meta
