#pragma once
// Shows boosters being put on the board with the board's pooled effects: the spawn sparkle
// on the chip's cell, and the screen effects: the first queued one at every placement's end,
// and the next one each time a played one goes back to its pool.

#include <deque>
#include <list>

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
  // Takes the first queued effect out and plays it; without a pooled effect for it nothing
  // more happens.
  void PlayNext();

  IVisualEffectsFactory& _effects;
  ILevelViewController& _levelView;
  std::deque<EVisualEffectType> _screenEffects;
  // One listener per effect playing; each ends when its effect goes back to its pool.
  std::list<engine::Subscription> _effectEnds;
  engine::LifetimeToken _alive;
};

}  // namespace board
