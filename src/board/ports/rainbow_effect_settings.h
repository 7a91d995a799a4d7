#pragma once
// The rainbow effect's designer record (its templates, and the timings the rainbow's rules
// keep while the effect plays) and the orb's colour per chip colour.

#include <string>

#include "board/model/block_type.h"
#include "engine/scene/math.h"

namespace board {

struct RainbowVisualEffectDatabaseAsset {
  // Template names (content/templates/...); empty: not drawn.
  std::string _rainbowActivationEffect;
  std::string _rainbowBombSpawnEffect;
  std::string _rainbowRayMeshCreator;
  // The chip-shake overlay's template, which no effect of the level makes.
  std::string _rainbowChipShakeEffect;
  // Seconds: to the first ray, a ray's growth to its chip, the spread of all rays, from the
  // last ray to the activation, from the activation to the finish.
  float _startDelay = 0.5f;
  float _rayShowTime = 0.3f;
  float _raysDuration = 1.0f;
  float _activationDuration = 0.3f;
  float _finishDelay = 0.5f;

  const std::string& RainbowActivationEffect() const { return _rainbowActivationEffect; }
  const std::string& RainbowBombSpawnEffect() const { return _rainbowBombSpawnEffect; }
  const std::string& RainbowRayMeshCreator() const { return _rainbowRayMeshCreator; }
  const std::string& RainbowChipShakeEffect() const { return _rainbowChipShakeEffect; }
  float StartDelay() const { return _startDelay; }
  float RayShowTime() const { return _rayShowTime; }
  float RaysDuration() const { return _raysDuration; }
  float ActivationDuration() const { return _activationDuration; }
  float FinishDelay() const { return _finishDelay; }
};

class IRainbowBallColorProvider {
 public:
  virtual ~IRainbowBallColorProvider() = default;
  // White for a colour without a row.
  virtual engine::Color GetColor(EChipType chipType) const = 0;
};

}  // namespace board
