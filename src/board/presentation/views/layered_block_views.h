#pragma once
// Companions of block views whose look follows their layer's health (boxes, ice, chains):
// each switches its sprite by health and spawns its kind's damage effects where it stands.

#include <cstdint>
#include <string>
#include <vector>

#include "board/ports/visual_effects.h"
#include "board/presentation/views/poolable_block_view.h"
#include "engine/core/event.h"

namespace engine {
class ClipPlayer;
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

// What every companion shares: it binds to the block view on its object each time that
// view is taken out of its pool, and to the layer the view draws each time it is bound.
class BlockViewCompanion : public engine::Behaviour {
 public:
  PoolableBlockView* _blockView = nullptr;
  // The child whose sprite the companion switches ("" : its own object).
  std::string _spritePath;

 protected:
  void OnEnable() override;
  // The view was bound to a block; the companion sets up its look and watches the layer.
  virtual void OnBlockViewInitialized() = 0;
  virtual void OnModuleDamaged() = 0;
  std::int32_t Health() const;
  engine::SpriteRenderer* Sprite();
  void Spawn(EVisualEffectType kind);

 private:
  engine::Subscription _initialized;
  engine::Subscription _damaged;
  engine::SpriteRenderer* _sprite = nullptr;
  bool _resolved = false;
};

// clamp(health - 1, 0, count - 1); none for an empty list.
const std::string* SpriteByHealth(const std::vector<std::string>& variants, std::int32_t health);

class PoolableBoxView : public BlockViewCompanion {
 public:
  std::vector<std::string> _spriteVariants;
  engine::ClipPlayer* _damageAnimation = nullptr;
  std::string _damageAnimationPath;
  float _spriteSwapDelay = 0.1f;

 protected:
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override;

 private:
  engine::ClipPlayer* DamageAnimation();
  engine::Routine DamageRoutine(std::int32_t newHealth);
};

class PoolableChainView : public BlockViewCompanion {
 public:
  std::vector<std::string> _spriteVariants;

 protected:
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override;
};

class PoolableIceView : public BlockViewCompanion {
 public:
  std::vector<std::string> _spriteVariants;

 protected:
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override;

 private:
  void ShowHealth(std::int32_t health);
  void TrySpawnEffect(std::int32_t health);
  std::int32_t _lastModuleHealth = 0;
};

// Objects switched on and off together.
struct ActorObjectGroup {
  std::vector<engine::GameObject*> _spriteToSetActive;
  void SetActive(bool active);
};

// Cups and ice creams: a look (a group of objects) per health, a "Hit<health>" clip per hit.
class IceCreamView : public BlockViewCompanion {
 public:
  engine::ClipPlayer* _damageAnimation = nullptr;
  std::string _damageAnimationPath;
  std::vector<ActorObjectGroup> _spriteToSetActive;
  std::vector<std::string> _groupPaths;  // one object per group, resolved when first bound
  bool _additional = false;
  bool _forgetDestructionEffect = false;
  engine::GameObject* _effect = nullptr;

 protected:
  void OnEnable() override;
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override;

 private:
  void SetView();
  engine::ClipPlayer* DamageAnimation();
  engine::Routine TryPlayDamageAnimation(std::int32_t health);
  engine::Subscription _forceStop;
};

// "PoolableBoxView" ("sprite", "variants", "damageAnimation", "spriteSwapDelay"),
// "IceCreamView" ("damageAnimation", "groups", "additional", "forgetDestructionEffect"),
// "PoolableChainView" and "PoolableIceView" ("sprite", "variants"): child paths and sprite
// names; each works with the PoolableBlockView of its own object.
void RegisterLayeredBlockViewComponents(engine::TemplateLibrary& templates);

}  // namespace board
