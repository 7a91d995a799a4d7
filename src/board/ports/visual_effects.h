#pragma once
// The board's short-lived effects (splashes, explosions, trails, markers): one template
// per kind, pooled; handed out by kind, timed by the controller, ended all at once when
// the level end is skipped.

#include <cstdint>

#include "app/pools.h"
#include "board/ports/visual_effect_type.h"
#include "engine/scene/math.h"

namespace ui {
class TweenPathAnimation;
}

namespace board {

class IBlockModel;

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

}  // namespace board
