#pragma once
#include <cstdint>

namespace engine {

// The engine's clock as the frame loop advances it: frame index, scaled time since
// start (what timed waits and the game's "engine time" read), unscaled real time.
struct FrameClock {
  std::uint64_t frame = 0;
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  float deltaTime = 0.0f;     // scaled length of the current frame
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  bool inFixedStep = false;
};

}  // namespace engine
