#pragma once
// A project routine runner for tests: a RoutineRunner over its own FrameClock, advanced
// frame by frame with a fixed delta.

#include <cstdint>
#include <functional>
#include <utility>

#include "app/fibers.h"
#include "engine/core/frame_clock.h"
#include "engine/routines/routine.h"

namespace app::testing {

class FiberTestDouble : public IFiberProjectManager {
 public:
  RoutineHandle StartFiber(Routine routine) override { return runner.Start(std::move(routine)); }
  void StopAllFibers() override { runner.StopAll(); }
  void StopFiber(const RoutineHandle& handle) override { runner.Stop(handle); }
  RoutineHandle StartAfterTimeout(float timeout, std::function<void()> callback) override {
    return runner.Start(engine::DelayedCall(timeout, std::move(callback)));
  }
  void StartOnNextFrame(std::function<void()> callback) override {
    (void)runner.Start(CallNextFrame(std::move(callback)));
  }

  // Runs `frames` frames: the clock advances, then waiting routines resume.
  void Frame(int frames = 1, float delta = 0.02f) {
    for (int i = 0; i < frames; ++i) {
      ++clock.frame;
      clock.deltaTime = delta;
      clock.unscaledDeltaTime = delta;
      clock.time += delta;
      clock.unscaledTime += delta;
      runner.Tick();
    }
  }
  std::uint64_t FrameIndex() const { return clock.frame; }

  engine::FrameClock clock;
  engine::RoutineRunner runner{clock};

 private:
  static Routine CallNextFrame(std::function<void()> callback) {
    co_await engine::NextFrame{};
    if (callback) callback();
  }
};

}  // namespace app::testing
