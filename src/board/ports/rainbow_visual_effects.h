#pragma once
// What a rainbow's rules ask to be drawn: the orb on its cell, one ray per target growing
// from the orb to the chip, a burst where a chip turns into a special, and the orb's colour
// per chip colour; a ball flying to a chip and an overlay that shakes a chip's sprites. The
// timings the rainbow effect applies live here with the templates.

#include <string>

#include "board/model/block_type.h"
#include "engine/scene/math.h"

namespace board {

class IRainbowBallEffect;
class PoolableVisualEffect;
class RainbowChipShakeEffect;

struct RainbowVisualEffectDatabaseAsset {
  // Template names (content/templates/...); empty: not drawn.
  std::string _rainbowActivationEffect;
  std::string _rainbowBombSpawnEffect;
  std::string _rainbowRayMeshCreator;
  std::string _rainbowChipShakeEffect;
  std::string _rainbowBallEffect;
  // Seconds: to the first ray, a ray's growth to its chip, the spread of all rays, from the
  // last ray to the activation, from the activation to the finish.
  float _startDelay = 0.5f;
  float _rayShowTime = 0.3f;
  float _raysDuration = 1.0f;
  float _activationDuration = 0.3f;
  float _finishDelay = 0.5f;
};

// The orb. Owned by its scene object; Destroy removes both.
class RainbowActivationEffect {
 public:
  virtual ~RainbowActivationEffect() = default;
  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual engine::Vec3 Position() const = 0;
  virtual void SetColor(engine::Color color) = 0;
  // The end clip: the rainbow's damage is dealt.
  virtual void End() = 0;
  virtual void Destroy() = 0;
};

// One ray. Owned by its scene object; Destroy removes both.
class RainbowRayMeshCreator {
 public:
  virtual ~RainbowRayMeshCreator() = default;
  virtual void SetPosition(engine::Vec3 position) = 0;
  // Aims the ray at a world point and lets it grow there over `time` seconds of frame time.
  virtual void RunAnimationTarget(engine::Vec3 target, float time) = 0;
  virtual void Destroy() = 0;
};

class IRainbowVisualEffectFactory {
 public:
  virtual ~IRainbowVisualEffectFactory() = default;
  // New copies, not pooled; none without a template.
  virtual RainbowActivationEffect* CreateRainbowActivation() = 0;
  virtual RainbowRayMeshCreator* CreateRainbowRayMeshCreator() = 0;
  // A pooled burst with its own timed life; the caller places it. None without a template.
  virtual PoolableVisualEffect* CreateBombSpawnEffect() = 0;
  // Pooled; the ball goes back with its Dispose, the overlay when it is deactivated.
  // None without a template.
  virtual IRainbowBallEffect* CreateRainbowBall() = 0;
  virtual RainbowChipShakeEffect* CreateChipShake() = 0;
};

class IRainbowBallColorProvider {
 public:
  virtual ~IRainbowBallColorProvider() = default;
  // White for a colour without a row.
  virtual engine::Color GetColor(EChipType chipType) const = 0;
};

}  // namespace board
