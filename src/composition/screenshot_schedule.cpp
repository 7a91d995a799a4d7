#include "composition/screenshot_schedule.h"

#include "engine/app/platform.h"

namespace composition {

void ScreenshotSchedule::BeforeFrame(int frame) {
  // A shot asked before an earlier frame has been written by now.
  if (_taken > 0 && !_platform.LastScreenshotOk()) _allWritten = false;
  if (_taken < _shots.size() && _shots[_taken].first <= frame) _platform.RequestScreenshot(_shots[_taken++].second);
  if (!_lastShot.empty() && !_lastAsked && _frames > 0 && frame >= _frames - 1) {
    _platform.RequestScreenshot(_lastShot);
    _lastAsked = true;
  }
}

std::string ScreenshotSchedule::Problem(int frame) {
  if (!_lastShot.empty() && !_platform.LastScreenshotOk()) return "the screenshot '" + _lastShot + "' was not written";
  if (_taken < _shots.size())
    return "the run ended at frame " + std::to_string(frame) + " before the shot at frame " +
           std::to_string(_shots[_taken].first);
  if (_taken > 0 && !_platform.LastScreenshotOk()) _allWritten = false;
  if (!_allWritten) return "a screenshot along the way was not written";
  return {};
}

}  // namespace composition
