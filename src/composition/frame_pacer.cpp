/*
 * Sleeps until moments counted from construction, so one late frame delays no later deadline.
 */
#include "composition/frame_pacer.h"

#include <thread>

namespace composition {

void FramePacer::WaitForFrame(int frames) const {
  if (!_paced) return;
  std::this_thread::sleep_until(_started + std::chrono::duration<double>(frames * _frameSeconds));
}

}  // namespace composition
