#include "composition/screenshot_schedule.h"

#include "engine/app/platform.h"

namespace composition {

void ScreenshotSchedule::BeforeFrame(int frame) {
  // What was asked before an earlier frame has been written by now.
  NoteWritten();
  // Every shot of one frame is asked before it, so all of them show that frame.
  while (_taken < _shots.size() && _shots[_taken].first <= frame) {
    _platform.RequestScreenshot(_shots[_taken++].second);
    _asked = true;
  }
  if (!_lastShot.empty() && !_lastAsked && _frames > 0 && frame >= _frames - 1) {
    _platform.RequestScreenshot(_lastShot);
    _lastAsked = _asked = true;
  }
}

void ScreenshotSchedule::NoteWritten() {
  if (_asked && _problem.empty()) _problem = _platform.LastScreenshotError();
  _asked = false;
}

std::string ScreenshotSchedule::Problem(int frame) {
  NoteWritten();
  if (!_problem.empty()) return _problem;
  if (_taken < _shots.size())
    return "the run ended at frame " + std::to_string(frame) + " before the shot at frame " +
           std::to_string(_shots[_taken].first);
  if (!_lastShot.empty() && !_lastAsked)
    return "the run ended at frame " + std::to_string(frame) + " before the screenshot '" + _lastShot + "'";
  return {};
}

}  // namespace composition
