#pragma once
// Shows the airplanes with the board's pooled effects: a sparkle on the launch cell, the
// airplane's look flown along its curve to the target, the explosions. Every effect it places
// is hidden when the level starts over.

#include <memory>
#include <unordered_map>
#include <vector>

#include "board/activation/airplane/airplane_activation.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace board {

class IBlockMovementBezieAnimator;
class ILevelViewTransform;
class IVisualEffectsFactory;
class PoolableVisualEffect;

// A pooled effect that forgets itself when its pool takes it back, so a retired effect that
// went to someone else is never hidden by us.
class TrackedVisualEffect {
 public:
  void Set(PoolableVisualEffect* effect);
  PoolableVisualEffect* Get() const { return _effect; }
  // Hands the effect back to its pool.
  void Hide();

 private:
  PoolableVisualEffect* _effect = nullptr;
  engine::Subscription _activation;
  engine::Subscription _destroy;
};

class AirplaneShow : public IAirplaneShow, public engine::IDisposable {
 public:
  // Without effects nothing is shown; without the flight animator no flight is timed here.
  AirplaneShow(const ILevelViewTransform& levelView, IVisualEffectsFactory* effects,
               IBlockMovementBezieAnimator* flights)
      : _levelView(levelView), _effects(effects), _flights(flights) {}

  void ShowExplosion(EVisualEffectType effect, Vector2Int cell) override;
  void ShowLaunch(const AirplaneData& air, Vector2Int cell) override;
  float ShowFlight(const AirplaneData& air) override;
  void ShowArrival(const AirplaneData& air) override;
  void Clear() override;
  void Dispose() override;

 private:
  struct Airplane {
    TrackedVisualEffect launch;
    TrackedVisualEffect flight;
  };
  PoolableVisualEffect* RunEffect(EVisualEffectType type, engine::Vec3 position, bool defaultTime);

  const ILevelViewTransform& _levelView;
  IVisualEffectsFactory* _effects;
  IBlockMovementBezieAnimator* _flights;
  std::vector<std::unique_ptr<TrackedVisualEffect>> _hashEffects;
  // In launch order, so a stop hides them as the rules once did.
  std::vector<std::pair<const AirplaneData*, std::unique_ptr<Airplane>>> _airplanes;
};

}  // namespace board
