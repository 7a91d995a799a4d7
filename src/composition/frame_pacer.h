#pragma once
// The pace of a run stepped by the fixed frame: in a window it waits for each frame's
// moment of real time, so a player sees normal speed; unpaced (CI, shot series) it runs
// on at once. Either way the game advances by the same fixed step, so every frame
// shows the same picture.

#include <chrono>

namespace composition {

class FramePacer {
 public:
  FramePacer(bool paced, double frameSeconds)
      : _paced(paced), _frameSeconds(frameSeconds), _started(std::chrono::steady_clock::now()) {}

  // After `frames` frames have run since the start.
  void WaitForFrame(int frames) const;

 private:
  bool _paced;
  double _frameSeconds;
  std::chrono::steady_clock::time_point _started;
};

}  // namespace composition
