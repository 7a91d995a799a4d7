#pragma once
// The screenshots of a scripted run: each asked before its frame runs (so it shows the
// input scripted for that frame), the last-frame one before the last frame, and the
// verdict afterwards: a shot the run never reached or a file that was not written whole,
// with its path and the reason.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class IPlatform;
}

namespace composition {

class ScreenshotSchedule {
 public:
  // `shots` in frame order; `lastShot` (may be empty) is taken at frame `frames` - 1.
  ScreenshotSchedule(engine::IPlatform& platform, const std::vector<std::pair<int, std::string>>& shots,
                     std::string lastShot, int frames)
      : _platform(platform), _shots(shots), _lastShot(std::move(lastShot)), _frames(frames) {}

  // Before the run's frame `frame` (counted from 0).
  void BeforeFrame(int frame);
  // After the run, which ended at `frame`: empty when every shot was written, else the
  // first problem.
  std::string Problem(int frame);
  // Whether a shot shows the frame that has just run (asked before it, not yet checked).
  bool ShotPending() const { return _asked; }

 private:
  // Keeps the first failure of the shots asked before the frame just drawn.
  void NoteWritten();

  engine::IPlatform& _platform;
  const std::vector<std::pair<int, std::string>>& _shots;
  std::string _lastShot;
  int _frames;
  std::size_t _taken = 0;
  bool _lastAsked = false;
  bool _asked = false;   // shots asked whose frame has not been checked
  std::string _problem;  // the first shot not written
};

}  // namespace composition
