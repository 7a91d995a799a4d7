#pragma once
// Shows boosters being put on the board with the board's pooled effects: the spawn sparkle
// on the chip's cell, and the screen effects one after another, each when the last has
// gone back to its pool.

#include <deque>

#include "board/boosters/boost_spawner.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace board {

class ILevelViewController;
class IVisualEffectsFactory;

class BoostSpawnShow : public IBoostSpawnShow {
 public:
  BoostSpawnShow(IVisualEffectsFactory& effects, ILevelViewController& levelView)
      : _effects(effects), _levelView(levelView) {}

  bool ShowSpawn(Vector2Int cell) override;
  void QueueScreenEffects(std::deque<EVisualEffectType> effects) override { _screenEffects = std::move(effects); }
  void PlayScreenEffects() override;

 private:
  void PlayNext();

  IVisualEffectsFactory& _effects;
  ILevelViewController& _levelView;
  std::deque<EVisualEffectType> _screenEffects;
  engine::Subscription _effectEnd;
  bool _effectPlaying = false;
  engine::LifetimeToken _alive;
};

}  // namespace board
