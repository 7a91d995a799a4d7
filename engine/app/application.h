#pragma once
// The frame loop. One frame: platform events (pause, focus, quit, input), completions
// of worker threads, the fixed steps accumulated from real time, the frame update,
// the routines, the late update, drawing, then the deferred destruction of objects.

#include <memory>
#include <vector>

#include "engine/app/main_thread_queue.h"
#include "engine/app/platform.h"
#include "engine/core/event.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace engine {

// Read-only view of the engine clock for game code ("engine time since start").
class ITimeSource {
 public:
  virtual ~ITimeSource() = default;
  virtual double TimeSinceStart() const = 0;
  virtual double RealTimeSinceStart() const = 0;
  virtual std::uint64_t FrameCount() const = 0;
  virtual float TimeScale() const = 0;
  virtual void SetTimeScale(float scale) = 0;
  // The length of the last frame, scaled by the time scale and in real time.
  virtual float DeltaTime() const { return 0.0f; }
  virtual float UnscaledDeltaTime() const { return 0.0f; }
};

class Application : public ITimeSource {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Longer frames are cut to this, so a stall does not run hundreds of fixed steps.
  static constexpr float kMaxFrameDelta = 1.0f / 3.0f;

  explicit Application(std::unique_ptr<IPlatform> platform);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Scene& GetScene() { return scene_; }
  FrameClock& Clock() { return clock_; }
  IPlatform& Platform() { return *platform_; }
  MainThreadQueue& MainThread() { return mainThread_; }

  // Runs one frame whose real length is `realDelta` seconds.
  void StepFrame(float realDelta);
  // Tests: `frames` frames of a fixed length each.
  void Step(int frames, float delta = kFixedStep);
  // Real-time loop until Quit or `maxFrames` frames (negative: no limit).
  void Run(int maxFrames = -1);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Sends the quit callback once; called by Run's end or by the owner.
  void NotifyQuit();

  // Input and resize events for the interface toolkit.
  Event<const PlatformEvent&> OnPlatformEvent;
  // Raised after every frame (tools: screenshots, frame counters).
  Event<> OnFrameEnd;

  double TimeSinceStart() const override { return clock_.time; }
  double RealTimeSinceStart() const override { return clock_.unscaledTime; }
  std::uint64_t FrameCount() const override { return clock_.frame; }
  float TimeScale() const override { return clock_.timeScale; }
  void SetTimeScale(float scale) override { clock_.timeScale = scale < 0.0f ? 0.0f : scale; }
  float DeltaTime() const override { return clock_.deltaTime; }
  float UnscaledDeltaTime() const override { return clock_.unscaledDeltaTime; }

  // The local wall-clock time: the machine's, or the platform's fixed start plus the
  // real time this loop has run.
  DateTime WallClockNow() const;

 private:
  void HandleEvents();
  void Pause(bool paused);
  std::unique_ptr<IPlatform> platform_;
  std::optional<DateTime> fixedClock_;
  FrameClock clock_;
  Scene scene_;
  MainThreadQueue mainThread_;
  double accumulator_ = 0.0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  std::vector<PlatformEvent> events_;
};

}  // namespace engine
