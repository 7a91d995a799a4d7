/*
 * Plays pooled effects for booster placement: a sparkle at a cell, and a chain of screen effects
 * in which the end of one starts the next.
 */
#include "board/boosters/presentation/boost_spawn_show.h"

#include "app/pools.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"

namespace board {

bool BoostSpawnShow::ShowSpawn(Vector2Int cell) {
  PoolableVisualEffect* effect = _effects.CreateFromPool(EVisualEffectType::SPAWN_BOMB, true);
  if (!effect) return false;
  effect->SetPosition(_levelView.TransformPosition(cell));
  return true;
}

void BoostSpawnShow::PlayScreenEffects() { PlayNext(); }

void BoostSpawnShow::PlayNext() {
  if (_screenEffects.empty()) return;
  const EVisualEffectType type = _screenEffects.front();
  _screenEffects.pop_front();
  PoolableVisualEffect* effect = _effects.CreateFromPool(type, true);
  if (!effect) return;
  effect->SetPosition({1.0f, 1.0f, 1.0f});
  auto alive = _alive.Watch();
  // The slot exists before the subscription so that the handler can capture its own position. List
  // iterators stay valid while other slots come and go, which a vector would not guarantee.
  auto end = _effectEnds.emplace(_effectEnds.end());
  *end = effect->OnEffectActivation.Subscribe([this, alive, end](app::BasePoolableView&, bool active) {
    if (active || !alive.Alive()) return;
    // The token is the running handler's own: it is dropped after the handler returns.
    auto done = std::move(*end);
    _effectEnds.erase(end);
    PlayNext();
  });
}

}  // namespace board
