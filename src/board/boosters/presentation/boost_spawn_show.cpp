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

void BoostSpawnShow::PlayScreenEffects() {
  if (!_screenEffects.empty() && !_effectPlaying) PlayNext();
}

void BoostSpawnShow::PlayNext() {
  _effectEnd.Reset();
  _effectPlaying = false;
  if (_screenEffects.empty()) return;
  PoolableVisualEffect* effect = _effects.CreateFromPool(_screenEffects.front(), true);
  if (!effect) return;
  _effectPlaying = true;
  _screenEffects.pop_front();
  effect->SetPosition({1.0f, 1.0f, 1.0f});
  auto alive = _alive.Watch();
  _effectEnd = effect->OnEffectActivation.Subscribe([this, alive](app::BasePoolableView&, bool active) {
    if (active || !alive.Alive()) return;
    PlayNext();
  });
}

}  // namespace board
