/*
 * Places pooled effects for airplane launches, flights, arrivals and explosions, and remembers
 * them so that they can be hidden. RunEffect records each effect in _hashEffects, while launch and
 * flight effects are also tracked per airplane under the address of its AirplaneData. That address
 * must therefore stay the same from ShowLaunch through ShowFlight to ShowArrival, or until Clear.
 */
#include "board/activation/presentation/airplane_show.h"

#include <algorithm>

#include "board/ports/block_movement_bezie_animator.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"

namespace board {

// Old subscriptions go first, so the previous effect can no longer clear the new one. The
// callbacks capture `this`, so a tracker must not move in memory; that is why the owners hold it
// through unique_ptr.
void TrackedVisualEffect::Set(PoolableVisualEffect* effect) {
  _activation.Reset();
  _destroy.Reset();
  _effect = effect;
  if (!effect) return;
  _activation = effect->OnEffectActivation.Subscribe([this](app::BasePoolableView&, bool active) {
    if (!active) Set(nullptr);
  });
  _destroy = effect->OnEffectDestroy.Subscribe([this](app::BasePoolableView&) { Set(nullptr); });
}

// The tracker forgets the effect before deactivating it, so an event raised by Deactivate does not
// re-enter Set.
void TrackedVisualEffect::Hide() {
  auto* effect = _effect;
  Set(nullptr);
  if (effect) effect->Deactivate();
}

PoolableVisualEffect* AirplaneShow::RunEffect(EVisualEffectType type, engine::Vec3 position, bool defaultTime) {
  if (!_effects || type == EVisualEffectType::NONE) return nullptr;
  auto* effect = _effects->CreateFromPool(type, defaultTime);
  if (!effect) return nullptr;
  // Trackers whose effect has gone back to the pool are dropped here, which keeps the list from
  // growing through a long level.
  std::erase_if(_hashEffects, [](const auto& tracked) { return tracked->Get() == nullptr; });
  _hashEffects.push_back(std::make_unique<TrackedVisualEffect>());
  _hashEffects.back()->Set(effect);
  effect->SetPosition(position);
  auto& transform = effect->Owner().GetTransform();
  // Rotation and scale are reset because a pooled effect can still carry those of its last use.
  transform.localEulerAngles = {};
  transform.localScale = {1.0f, 1.0f, 1.0f};
  return effect;
}

void AirplaneShow::ShowExplosion(EVisualEffectType effect, Vector2Int cell) {
  RunEffect(effect, _levelView.TransformPosition(cell), true);
}

// The airplane is recorded even when no effect could be made, so ShowFlight still finds it.
void AirplaneShow::ShowLaunch(const AirplaneData& air, Vector2Int cell) {
  auto airplane = std::make_unique<Airplane>();
  airplane->launch.Set(RunEffect(EVisualEffectType::AIRPLANE_ACTIVATION, _levelView.TransformPosition(cell), true));
  _airplanes.emplace_back(&air, std::move(airplane));
}

// Returns 0 when the launch is unknown, the effect is missing or no animator is bound; otherwise
// the animator's result.
float AirplaneShow::ShowFlight(const AirplaneData& air) {
  const auto it = std::find_if(_airplanes.begin(), _airplanes.end(), [&](const auto& a) { return a.first == &air; });
  if (it == _airplanes.end()) return 0.0f;
  Airplane& airplane = *it->second;
  airplane.launch.Hide();
  airplane.flight.Set(RunEffect(air.EffectType, _levelView.TransformPosition(air.StartPosition), false));
  PoolableVisualEffect* effect = airplane.flight.Get();
  return effect && _flights ? _flights->Animate(*effect, air.Position, air.AnimationCurveData, nullptr) : 0.0f;
}

void AirplaneShow::ShowArrival(const AirplaneData& air) {
  const auto it = std::find_if(_airplanes.begin(), _airplanes.end(), [&](const auto& a) { return a.first == &air; });
  if (it == _airplanes.end()) return;
  // Hidden before the erase, which destroys the tracker and with it the pointer to the effect.
  it->second->flight.Hide();
  _airplanes.erase(it);
}

// Hides explosions as well, which are tracked only in _hashEffects.
void AirplaneShow::Clear() {
  for (auto& tracked : _hashEffects) tracked->Hide();
  _hashEffects.clear();
  for (auto& [air, airplane] : _airplanes) {
    airplane->launch.Hide();
    airplane->flight.Hide();
  }
  _airplanes.clear();
}

// Drops the trackers without deactivating their effects, unlike Clear.
void AirplaneShow::Dispose() {
  _airplanes.clear();
  _hashEffects.clear();
}

}  // namespace board
