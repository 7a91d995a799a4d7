#pragma once
// Flights of effects along curved paths: the rule learns how long the flight takes and is
// called back when it lands.

#include <functional>

#include "engine/scene/math.h"

namespace board {

class PoolableVisualEffect;
struct MovementLoopAnimationCurveData;

// Flights of effects (the airplane) along curved paths.
class IBlockMovementBezieAnimator {
 public:
  virtual ~IBlockMovementBezieAnimator() = default;
  // Returns the seconds until the flight ends.
  virtual float Animate(PoolableVisualEffect& effect, engine::Vec3 endPosition,
                        const MovementLoopAnimationCurveData* data, std::function<void()> onFinish) = 0;
};

}  // namespace board
