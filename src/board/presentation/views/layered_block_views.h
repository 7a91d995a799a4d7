#pragma once
// Companions of block views whose look follows their layer's health (boxes, ice, chains,
// cups): each switches its sprite or its groups of objects by health and spawns its kind's
// damage effects where it stands.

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
class TextRenderer;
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
  // No more damage notices until the view is bound again.
  void StopWatchingLayer() { _damaged.Reset(); }
  // The clip player at `path` (or `player` when set), found once the whole view exists.
  engine::ClipPlayer* ClipPlayerAt(engine::ClipPlayer*& player, const std::string& path);
  // Puts back the look the ActorObjectStateBaker of its object recorded at the first
  // binding (before any clip had changed it); nothing without a baker.
  void RestoreBakedLook();

 private:
  engine::Subscription _initialized;
  engine::Subscription _damaged;
  engine::SpriteRenderer* _sprite = nullptr;
  bool _resolved = false;
  bool _baked = false;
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

// The groups of a look by health h (group i is health i + 1's): with `additional` every
// group below h is on, else only group h - 1 (none at 0). `paths` (one object per group)
// are resolved into `groups` on first use, under `owner`.
void SetGroupsByHealth(engine::GameObject& owner, std::vector<std::string>& paths,
                       std::vector<ActorObjectGroup>& groups, bool additional, std::int32_t h);

// Cups and ice creams: a look (a group of objects) per health, a "Hit<health>" clip per hit.
class IceCreamView : public BlockViewCompanion {
 public:
  engine::ClipPlayer* _damageAnimation = nullptr;
  std::string _damageAnimationPath;
  std::vector<ActorObjectGroup> _spriteToSetActive;
  std::vector<std::string> _groupPaths;  // one object per group, resolved when first bound
  bool _additional = false;
  bool _forgetDestructionEffect = false;
  // An effect living inside the template (steam over a cup): switched off when the block
  // flies to its goal. Absent when the template names none.
  engine::GameObject* _effect = nullptr;
  std::string _effectPath;  // resolved when first needed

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

// A counter label on a block; its owner tells it the count.
class PoolableMoveTimeView : public engine::Component {
 public:
  engine::TextRenderer* _textMesh = nullptr;
  std::string _textPath;  // resolved on first use ("" : its own object)
  void ChangeMoveAcvtivation(IBlockModel& model, std::int32_t count);
};

// "PoolableBoxView" ("sprite", "variants", "damageAnimation", "spriteSwapDelay"),
// "IceCreamView" ("damageAnimation", "groups", "additional", "forgetDestructionEffect",
// "effect"),
// "PoolableChainView" and "PoolableIceView" ("sprite", "variants"), "PoolableMoveTimeView"
// ("text"): child paths and sprite names; each works with the PoolableBlockView of its own
// object.
void RegisterLayeredBlockViewComponents(engine::TemplateLibrary& templates);

}  // namespace board
