#pragma once
// Moves a number from one value to another over a time, reporting each frame's value: the
// money box counts its coins up with it and moves its bar. A new instance per user.

#include <functional>

#include "app/fibers.h"

namespace engine {
struct FrameClock;
}

namespace events {

class IProgressController {
 public:
  virtual ~IProgressController() = default;
  // Duration 0 or below: the target and the end are reported inside the call. A routine
  // started before keeps running; only the last one is remembered.
  virtual void StartProgress(float from, float to, float duration, std::function<void(float)> onValueUpdated,
                             std::function<void()> onEnd) = 0;
  // Stops the remembered routine without calling back.
  virtual void Stop() = 0;
};

class ProgressController : public IProgressController {
 public:
  ProgressController(app::IFiberManager& fibers, const engine::FrameClock& clock) : _fibers(fibers), _clock(clock) {}
  void StartProgress(float from, float to, float duration, std::function<void(float)> onValueUpdated,
                     std::function<void()> onEnd) override;
  void Stop() override;

 private:
  engine::Routine Progress(float from, float to, float duration, std::function<void(float)> onValueUpdated,
                           std::function<void()> onEnd);

  app::IFiberManager& _fibers;
  const engine::FrameClock& _clock;
  app::RoutineHandle _progressFiber;
  bool _started = false;
};

}  // namespace events
