#include "engine/app/application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.h"

namespace engine {

void HeadlessPlatform::RequestScreenshot(const std::string& path) {
  Log::Error("HeadlessPlatform: no window to take a screenshot of for '" + path + "'");
}

Application::Application(std::unique_ptr<IPlatform> platform)
    : platform_(std::move(platform)), fixedClock_(platform_->FixedClockStart()), scene_(clock_) {
  clock_.fixedDeltaTime = kFixedStep;
}

DateTime Application::WallClockNow() const {
  if (!fixedClock_) return DateTime::Now();
  return fixedClock_->AddTicks(static_cast<std::int64_t>(clock_.unscaledTime * TimeSpan::TicksPerSecond));
}

Application::~Application() { scene_.Clear(); }

void Application::HandleEvents() {
  events_.clear();
  platform_->PollEvents(events_);
  for (const auto& e : events_) {
    switch (e.type) {
      case PlatformEvent::Type::Quit:
        // A phone goes to the background before the system closes the game; a desktop
        // window closes straight away. Its close pauses first, so whatever the game keeps
        // on a pause is kept when the close ends it.
        if (!paused_) Pause(true);
        quitRequested_ = true;
        break;
      case PlatformEvent::Type::Pause: Pause(true); break;
      case PlatformEvent::Type::Resume: Pause(false); break;
      case PlatformEvent::Type::FocusGained: scene_.ApplicationFocus(true); break;
      case PlatformEvent::Type::FocusLost: scene_.ApplicationFocus(false); break;
      default: break;
    }
    OnPlatformEvent.Raise(e);
  }
}

void Application::Pause(bool paused) {
  paused_ = paused;
  scene_.ApplicationPause(paused);
}

void Application::StepFrame(float realDelta) {
  HandleEvents();
  mainThread_.Drain();

  const float unscaled = std::clamp(realDelta, 0.0f, kMaxFrameDelta);
  ++clock_.frame;
  clock_.unscaledDeltaTime = unscaled;
  clock_.deltaTime = unscaled * clock_.timeScale;
  clock_.unscaledTime += unscaled;
  clock_.time += clock_.deltaTime;

  // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step by rounding.
  accumulator_ += clock_.deltaTime;
  const double step = clock_.fixedDeltaTime;
  while (accumulator_ + 1e-7 >= step) {
    clock_.inFixedStep = true;
    scene_.FixedUpdate(clock_.fixedDeltaTime);
    clock_.inFixedStep = false;
    accumulator_ -= step;
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  scene_.Update(clock_.deltaTime);
  scene_.TickRoutines();
  scene_.LateUpdate(clock_.deltaTime);
  platform_->Render(scene_);
  scene_.FlushDestroyed();
  OnFrameEnd.Raise();
}

void Application::Step(int frames, float delta) {
  for (int i = 0; i < frames; ++i) {
    if (auto* h = dynamic_cast<HeadlessPlatform*>(platform_.get())) h->AdvanceTime(delta);
    StepFrame(delta);
  }
}

void Application::Run(int maxFrames) {
  double last = platform_->RealTimeSeconds();
  int frames = 0;
  const bool headless = platform_->IsHeadless();
  while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
    if (headless) {
      // Without a window there is no vsync; run frames of the fixed length.
      Step(1, 1.0f / 60.0f);
    } else {
      const double now = platform_->RealTimeSeconds();
      StepFrame(static_cast<float>(now - last));
      last = now;
    }
    ++frames;
  }
  NotifyQuit();
}

void Application::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  scene_.ApplicationQuit();
}

}  // namespace engine
