#pragma once
// What draws a rainbow at work: the orb on its cell, one ray per target growing from the orb
// to the chip, a burst where a chip turns into a special. Their templates and timings, and
// the orb's colour per chip colour: rainbow_effect_settings.h.

#include "board/ports/rainbow_effect_settings.h"
#include "engine/scene/math.h"

namespace board {

class PoolableVisualEffect;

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
};

}  // namespace board
