#pragma once
// An ice time bomb at 0: it plays its activation, leaves its cell locked for a moment and
// destroys itself; a short delay later every freezable neighbour of its 3 x 3 ring comes
// back as a fresh block under one point of ice. The whole explosion works through cell
// locks, so the board stays busy until the freeze is done. The explosion's effect and the
// counter views are presentation/ice_bomb_views.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/loop/mechanic.h"
#include "board/objects/ice_bomb/ice_bomb.h"
#include "board/ports/block_animator.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace engine {
class ITimeSource;
class TextRenderer;
}  // namespace engine

namespace board {

class IBlockDamageController;
class IBlockView;
class IInteractionContext;
class BoardAnnouncements;
class PoolableVisualEffect;
struct BlockModelSettingsDatabaseAsset;

// Designer tuning of the bomb's animations (content/board/ice_bomb.json). Only the start
// delay is used by the explosion; the flight times belong to a flying freeze the level
// does not show.
struct IceBombDatabaseAsset {
  float _timeMoveMin = 0.4f;
  float _timeMoveMax = 1.0f;
  float _timeStartDelay = 0.1f;
  float _timeLastDelay = 0.5f;

  float TimeMoveMin() const { return _timeMoveMin; }
  float TimeMoveMax() const { return _timeMoveMax; }
  float TimeStartDelay() const { return _timeStartDelay; }
  float TimeLastDelay() const { return _timeLastDelay; }
};

// {"IceBombDatabaseAsset": {"_timeMoveMin": .., ...}}: absent fields keep their defaults; a
// negative time is refused, named.
engine::Result<IceBombDatabaseAsset> ParseIceBombDatabase(const std::string& text, const std::string& source);

class IIceBombAnimator {
 public:
  virtual ~IIceBombAnimator() = default;
  // Shows the explosion at the bomb and runs actionFreez once the start delay has passed.
  virtual void AnimateExplosion(IBlockModel& blockIceBomb, std::function<void()> actionFreez) = 0;
};

// A freeze that flies from a point to a block before the ice lands on it. The level scope
// binds none: the explosion freezes its ring in place.
class IIceBombActivationAnimator {
 public:
  virtual ~IIceBombActivationAnimator() = default;
  // onEnd gets the block once the flight has landed and its hold has passed.
  virtual void AnimateMovement(engine::Vec3 posStart, IBlockModel& block, std::function<void(IBlockModel&)> onEnd) = 0;
};

class IceBombActivation : public IIceBombActivation, public IContextClient {
 public:
  IceBombActivation(ILevelModel& level, BoardAnnouncements& announcements, IBlockModelFactory& factory,
                    IIceBombAnimator& animator, IBlockDamageController& damage, IInteractionContext& interactionContext,
                    const BlockModelSettingsDatabaseAsset& settings)
      : _level(level),
        _announcements(announcements),
        _factory(factory),
        _animator(animator),
        _damage(damage),
        _interactionContext(interactionContext),
        _settings(settings) {}

  void Invoke(IBlockModel& blockIceBomb) override;

 private:
  struct FrozenCell {
    Vector2Int cell;
    std::shared_ptr<IBlockModel> block;
  };
  void Freeze(const std::vector<FrozenCell>& freeze);

  ILevelModel& _level;
  BoardAnnouncements& _announcements;
  IBlockModelFactory& _factory;
  IIceBombAnimator& _animator;
  IBlockDamageController& _damage;
  IInteractionContext& _interactionContext;
  const BlockModelSettingsDatabaseAsset& _settings;
};

}  // namespace board
