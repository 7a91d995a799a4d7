#pragma once
// The board's short-lived effects (splashes, explosions, trails, markers): one template
// per kind, pooled; handed out by kind, timed by the controller, ended all at once when
// the level end is skipped. A kind's own effects are numbers its folder defines and names
// for the catalogue (BoardKind::effects).

#include <cstdint>

#include "app/pools.h"
#include "engine/scene/math.h"

namespace ui {
class TweenPathAnimation;
}

namespace board {

class IBlockModel;

enum class EVisualEffectType : std::int32_t {
  NONE = 0,
  BOX_DAMAGE = 1,
  BOX_DESTROY = 2,
  BLOCK_GLOWING = 3,
  BLOCK_SPLASH = 4,
  ICE_DAMAGE_0HP = 5,
  ICE_DAMAGE_1HP = 6,
  ICE_DAMAGE_2HP = 7,
  CHAIN_DAMAGE = 8,
  BLOCK_SELECTION = 9,
  SALVER_DESTROY = 10,
  CARPET_SPAWN = 11,
  JAM_SPAWN = 12,
  JAM_DESTROY = 14,
  SPAWN_BOMB = 15,
  BOMB_EXPLOSION = 20,
  BOMB_EXPLOSION_HUGE = 21,
  DYNAMITE_EXPLOSION = 22,
  ROCKET_VERTICAL_EXPLOSION = 23,
  ROCKET_HORIZONTAL_EXPLOSION = 24,
  ROCKET_CROSS_EXPLOSION = 25,
  ROCKET_CROSS_EXPLOSION_HUGE = 26,
  RAINBOW_EXPLOSION = 27,
  JELLY_DAMAGE = 28,
  ROCKET_COLLIDER = 29,
  BOMB_EXPLOSION_DELAYED = 30,
  BOX_WITH_ITEM_DAMAGE_0HP = 31,
  BOX_WITH_ITEM_DAMAGE_1HP = 32,
  BOX_WITH_ITEM_DAMAGE_2HP = 33,
  COLLECTOR_CARPET_DISAPPEAR = 34,
  NUT_DESTROY = 35,
  SWAP_HORIZONTAL = 36,
  SWAP_VERTICAL = 37,
  CUP_DESTROY = 43,
  AIRPLANE_EXPLOSION = 44,
  AIRPLANE_ACTIVATION = 45,
  AIRPLANE_EXPLOSION_DOUBLE = 46,
  AIRPLANE_FINISH = 47,
  BOX_ROPE_DAMAGE = 48,
  JELLY_DAMAGE2 = 49,
  RUBBISH_CUP_DESTROY = 50,
  BOOST_AIR_ACTIVES = 51,
  AIRPLANE_MOVE_LEFT_UP = 52,
  AIRPLANE_MOVE_LEFT_DOWN = 53,
  AIRPLANE_MOVE_RIGHT_UP = 54,
  AIRPLANE_MOVE_RIGHT_DOWN = 55,
};

// A pooled effect; deactivating its object hands it back to its pool.
class PoolableVisualEffect : public app::BasePoolableView {
 public:
  // Remaining timed life, counted down by the controller; -1: none.
  float TempTimeLife = -1.0f;
  float _duration = 1.0f;
  std::int32_t _inverse = 1;
  ui::TweenPathAnimation* _tweenPathAnimation = nullptr;

  float Duration() const { return _duration; }
  std::int32_t Inverse() const { return _inverse; }
  ui::TweenPathAnimation* TweenPathAnimation() const { return _tweenPathAnimation; }
  engine::Vec3 Position() const {
    const auto p = Owner().WorldPosition();
    return {p.x, p.y, Owner().GetTransform().localPosition.z};
  }
  void SetPosition(engine::Vec3 p) { Owner().SetWorldPosition({p.x, p.y}); }
};

class IVisualEffectsFactory {
 public:
  virtual ~IVisualEffectsFactory() = default;
  // A new instance outside any pool, owned by the caller; none when the kind has no template.
  virtual PoolableVisualEffect* CreateOne(EVisualEffectType effect) = 0;
  // Out of the kind's pool; defuleTime asks for the template's own timed life.
  virtual PoolableVisualEffect* CreateFromPool(EVisualEffectType effect, bool defuleTime) = 0;
  virtual PoolableVisualEffect* CreateFromPoolPosition(EVisualEffectType effect, engine::Vec3 postion) = 0;

  template <typename T>
  T* CreateCustom(EVisualEffectType effect) {
    auto* e = CreateOne(effect);
    return e ? e->Owner().GetComponent<T>() : nullptr;
  }
  template <typename T>
  T* CreateCustomFromPool(EVisualEffectType effect, bool defuleTime) {
    auto* e = CreateFromPool(effect, defuleTime);
    return e ? e->Owner().GetComponent<T>() : nullptr;
  }
};

class IVisualEffectsController {
 public:
  virtual ~IVisualEffectsController() = default;
  virtual void ForceFinishAll() = 0;
  virtual void Register(app::BasePoolableView& controlledVisualEffect) = 0;
  virtual void UnRegister(app::BasePoolableView& controlledVisualEffect) = 0;
  virtual void SetTimeLife(PoolableVisualEffect& controlledVisualEffect, float duration) = 0;
};

// An effect that follows a block's view until the view goes or the effect ends.
class IVisualEffectsAttacher {
 public:
  virtual ~IVisualEffectsAttacher() = default;
  virtual void CreateAttachedEffect(EVisualEffectType effect, IBlockModel& block) = 0;
};

// Attaches nothing.
class NullVisualEffectsAttacher : public IVisualEffectsAttacher {
 public:
  void CreateAttachedEffect(EVisualEffectType, IBlockModel&) override {}
};

}  // namespace board
