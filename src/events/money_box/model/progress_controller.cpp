/*
 * Runs a routine that moves a value linearly from start to target, one report per frame, then
 * reports the end.
 */
#include "events/money_box/model/progress_controller.h"

#include <algorithm>

#include "engine/core/frame_clock.h"
#include "engine/routines/routine.h"

namespace events {

void ProgressController::StartProgress(float from, float to, float duration, std::function<void(float)> onValueUpdated,
                                       std::function<void()> onEnd) {
  _started = true;
  _progressFiber = _fibers.StartFiber(Progress(from, to, duration, std::move(onValueUpdated), std::move(onEnd)));
}

void ProgressController::Stop() {
  // The flag guards against a Stop before the first start, when the handle refers to no routine.
  if (_started) _fibers.StopFiber(_progressFiber);
}

engine::Routine ProgressController::Progress(float from, float to, float duration,
                                             std::function<void(float)> onValueUpdated, std::function<void()> onEnd) {
  float time = 0.0f;
  while (duration > 0.0f && time < 1.0f) {
    if (onValueUpdated) onValueUpdated(from + (to - from) * std::clamp(time, 0.0f, 1.0f));
    // Time is the finished share, not seconds: from 100 to 200 over 2 seconds with 0.5 second
    // frames reports 100, 125, 150, 175.
    time += _clock.deltaTime / duration;
    co_await engine::NextFrame{};
  }
  // The loop ends before reporting the target, so it is reported here exactly.
  if (onValueUpdated) onValueUpdated(to);
  if (onEnd) onEnd();
}

}  // namespace events
