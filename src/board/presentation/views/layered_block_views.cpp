/*
 * Keeps box, chain, ice and cup views in step with the health of the layer they draw, and writes a
 * move counter's label. BlockViewCompanion carries the flow: enabling subscribes to the block
 * view's OnInitialized, a binding then moves the damage subscription to the new layer before the
 * subclass draws its starting look, and a damage notice lets the subclass change sprites or groups
 * and spawn effects. Health is read from the layer when needed, not passed with the notice.
 */
#include "board/presentation/views/layered_block_views.h"

#include <algorithm>

#include "board/model/block_model.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

// With three variants, health 2 gives index 1, health 5 stops at index 2 and health 0 at index 0.
// A caller that wants nothing drawn at 0 must test for it. The pointer points into the list, so it
// lasts only as long as the list is unchanged.
const std::string* SpriteByHealth(const std::vector<std::string>& variants, std::int32_t health) {
  if (variants.empty()) return nullptr;
  const auto last = static_cast<std::int32_t>(variants.size()) - 1;
  return &variants[static_cast<std::size_t>(std::clamp(health - 1, 0, last))];
}

// ---- BlockViewCompanion ----

void BlockViewCompanion::OnEnable() {
  if (!_blockView) _blockView = Owner().GetComponent<PoolableBlockView>();
  if (!_blockView) return;
  // PoolableBlockView clears the listeners of OnInitialized when its model is destroyed, so
  // enabling has to subscribe again. Dropping the old subscription first keeps a single callback
  // when the object was just hidden and shown.
  _initialized.Reset();
  _initialized = _blockView->OnInitialized.Subscribe([this](IBlockView&) {
    // Dropped before the new layer is watched, so a reused view no longer reacts to the layer it
    // drew before.
    _damaged.Reset();
    if (IBlockModelBehaviour* layer = _blockView->Behaviour())
      _damaged = layer->OnModuleDamaged.Subscribe([this](IBlockModelBehaviour&) { OnModuleDamaged(); });
    OnBlockViewInitialized();
  });
}

std::int32_t BlockViewCompanion::Health() const {
  IBlockModelBehaviour* layer = _blockView ? _blockView->Behaviour() : nullptr;
  return layer ? layer->ModuleHealth() : 0;
}

engine::SpriteRenderer* BlockViewCompanion::Sprite() {
  if (!_resolved) {
    // Set before the lookup, so a missing sprite is logged once and later calls return null
    // without searching again.
    _resolved = true;
    engine::GameObject* obj = _spritePath.empty() ? &Owner() : Owner().Find(_spritePath);
    _sprite = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!_sprite) engine::Log::Error("block view '" + Owner().Name() + "': no sprite at '" + _spritePath + "'");
  }
  return _sprite;
}

void BlockViewCompanion::Spawn(EVisualEffectType kind) {
  IVisualEffectsFactory* effects = _blockView ? _blockView->Effects() : nullptr;
  if (!effects) return;
  if (PoolableVisualEffect* e = effects->CreateFromPool(kind, true)) {
    const auto p = Owner().WorldPosition();
    e->SetPosition({p.x, p.y, 0.0f});
  }
}

// The result is cached in the caller's own field. A failed lookup leaves it null and is tried
// again on the next call.
engine::ClipPlayer* BlockViewCompanion::ClipPlayerAt(engine::ClipPlayer*& player, const std::string& path) {
  if (!player && !path.empty())
    if (engine::GameObject* obj = Owner().Find(path)) player = obj->GetComponent<engine::ClipPlayer>();
  return player;
}

void BlockViewCompanion::RestoreBakedLook() {
  auto* baker = Owner().GetComponent<ActorObjectStateBaker>();
  if (!baker) return;
  // The template's properties are set after a component wakes, so the look is recorded
  // at the first binding instead.
  if (!_baked) baker->Bake();
  _baked = true;
  baker->Load();
}

// ---- box ----

void PoolableBoxView::OnBlockViewInitialized() {
  // A damage routine left from the previous use would otherwise swap in an old sprite after this
  // one is set.
  StopAllRoutines();
  if (auto* sr = Sprite()) {
    // At health 0 the sprite stays as it is; SpriteByHealth alone would give the first variant.
    if (const auto* s = SpriteByHealth(_spriteVariants, Health()); s && Health() > 0) sr->SetSprite(*s);
    sr->Owner().GetTransform().localScale = {1.0f, 1.0f, 1.0f};
    sr->Owner().GetTransform().localPosition = {};
  }
}

void PoolableBoxView::OnModuleDamaged() {
  // A second hit cancels the pending swap of the first, so a late routine cannot put back the
  // sprite of a higher health.
  StopAllRoutines();
  const std::int32_t health = Health();
  if (health > 0)
    StartRoutine(DamageRoutine(health));
  else
    Spawn(EVisualEffectType::BOX_DESTROY);
}

engine::ClipPlayer* PoolableBoxView::DamageAnimation() { return ClipPlayerAt(_damageAnimation, _damageAnimationPath); }

engine::Routine PoolableBoxView::DamageRoutine(std::int32_t newHealth) {
  if (auto* clip = DamageAnimation()) clip->Play();
  // The new sprite and the effects wait for this delay after the clip starts; a view without a
  // clip waits just the same.
  co_await engine::WaitForSeconds{_spriteSwapDelay};
  Spawn(EVisualEffectType::BOX_DAMAGE);
  // This is the health left after the hit: a box going from 4 to 3 sheds its rope, one going from
  // 3 to 2 does not.
  if (newHealth > 2) Spawn(EVisualEffectType::BOX_ROPE_DAMAGE);
  if (auto* sr = Sprite())
    if (const auto* s = SpriteByHealth(_spriteVariants, newHealth)) sr->SetSprite(*s);
}

// ---- chain ----

void PoolableChainView::OnBlockViewInitialized() {
  if (auto* sr = Sprite()) {
    if (const auto* s = SpriteByHealth(_spriteVariants, Health()); s && Health() >= 0) sr->SetSprite(*s);
    sr->SetEnabled(true);
  }
}

void PoolableChainView::OnModuleDamaged() {
  const std::int32_t health = Health();
  if (auto* sr = Sprite()) {
    if (const auto* s = SpriteByHealth(_spriteVariants, health); s && health >= 0) sr->SetSprite(*s);
    // At 0 the first variant is set but hidden. OnBlockViewInitialized turns the renderer on again
    // for the next block.
    sr->SetEnabled(health > 0);
  }
  Spawn(EVisualEffectType::CHAIN_DAMAGE);
}

// ---- ice ----

void PoolableIceView::ShowHealth(std::int32_t health) {
  auto* sr = Sprite();
  if (!sr) return;
  // No sprite at 0: the renderer goes off rather than drawing a bare rectangle.
  const auto* s = health > 0 ? SpriteByHealth(_spriteVariants, health) : nullptr;
  if (s) sr->SetSprite(*s);
  sr->SetEnabled(s != nullptr);
}

void PoolableIceView::OnBlockViewInitialized() {
  // Taken anew at each binding, or the first hit would be compared with the health of the previous
  // block.
  _lastModuleHealth = Health();
  ShowHealth(_lastModuleHealth);
}

void PoolableIceView::OnModuleDamaged() {
  const std::int32_t health = Health();
  ShowHealth(health);
  // Effects need a real drop: 3 to 2 spawns the 2HP one, while a notice with equal or higher
  // health just refreshes the sprite.
  if (health < _lastModuleHealth) TrySpawnEffect(health);
  _lastModuleHealth = health;
}

void PoolableIceView::TrySpawnEffect(std::int32_t health) {
  switch (health) {
    case 2: Spawn(EVisualEffectType::ICE_DAMAGE_2HP); break;
    case 1: Spawn(EVisualEffectType::ICE_DAMAGE_1HP); break;
    case 0: Spawn(EVisualEffectType::ICE_DAMAGE_0HP); break;
    default: break;
  }
}

// ---- cups and ice creams ----

void ActorObjectGroup::SetActive(bool active) {
  for (auto* obj : _spriteToSetActive)
    if (obj) obj->SetActive(active);
}

void IceCreamView::OnEnable() {
  BlockViewCompanion::OnEnable();
  if (!_blockView) return;
  // Renewed on enabling because PoolableBlockView::Dispose clears the listeners of this event.
  _forceStop.Reset();
  _forceStop = _blockView->OnForceStopEffects.Subscribe([this] {
    if (!_effect && !_effectPath.empty()) _effect = Owner().Find(_effectPath);
    if (_effect) _effect->SetActive(false);
  });
}

engine::ClipPlayer* IceCreamView::DamageAnimation() { return ClipPlayerAt(_damageAnimation, _damageAnimationPath); }

void SetGroupsByHealth(engine::GameObject& owner, std::vector<std::string>& paths,
                       std::vector<ActorObjectGroup>& groups, bool additional, std::int32_t h) {
  // Clearing the paths marks them as resolved. A path that is not found stays in as a null object,
  // so the groups after it keep their index.
  if (!paths.empty()) {
    for (const auto& path : paths) groups.push_back({{owner.Find(path)}});
    paths.clear();
  }
  const auto count = static_cast<std::int32_t>(groups.size());
  if (additional) {
    // With three groups and h = 2, groups 0 and 1 are on and group 2 is off.
    for (std::int32_t i = 0; i < count; ++i) groups[static_cast<std::size_t>(i)].SetActive(i < h);
    return;
  }
  // The wanted group goes on last, so an object shared by two groups ends up on. With h = 2 that
  // is group 1; an h of 0 or above the count leaves them all off.
  for (std::int32_t i = 0; i < count; ++i)
    if (i != h - 1) groups[static_cast<std::size_t>(i)].SetActive(false);
  if (h - 1 >= 0 && h - 1 < count) groups[static_cast<std::size_t>(h - 1)].SetActive(true);
}

void IceCreamView::SetView() { SetGroupsByHealth(Owner(), _groupPaths, _spriteToSetActive, _additional, Health()); }

void IceCreamView::OnBlockViewInitialized() {
  // The last hit's clip shrank and faded the cup; a reused view starts whole again.
  RestoreBakedLook();
  SetView();
}

void IceCreamView::OnModuleDamaged() {
  // Stopping the routine skips the look of the interrupted hit; the new routine ends in SetView,
  // which reads the current health.
  StopAllRoutines();
  const std::int32_t health = Health();
  if (health > 0) {
    StartRoutine(TryPlayDamageAnimation(health));
    return;
  }
  if (auto* clip = DamageAnimation()) clip->Play("Hit0");
  if (_forgetDestructionEffect) return;
  IBlockModelBehaviour* layer = _blockView ? _blockView->Behaviour() : nullptr;
  Spawn(layer && layer->CurrentType() == EBlockType::ICE_CREAM ? EVisualEffectType::RUBBISH_CUP_DESTROY
                                                               : EVisualEffectType::CUP_DESTROY);
}

engine::Routine IceCreamView::TryPlayDamageAnimation(std::int32_t health) {
  engine::ClipPlayer* clip = DamageAnimation();
  // A hit that leaves 2 plays "Hit2". The old look stays until that clip ends; without a player,
  // or when Play fails, it changes at once.
  if (clip && clip->Play("Hit" + std::to_string(health)))
    co_await engine::WaitWhile([clip] { return clip->IsPlaying(); });
  SetView();
}

// ---- move counter ----

void PoolableMoveTimeView::ChangeMoveAcvtivation(IBlockModel&, std::int32_t count) {
  // Only a found text is kept, so a failed lookup is logged and tried again at the next count.
  if (!_textMesh) {
    engine::GameObject* obj = _textPath.empty() ? &Owner() : Owner().Find(_textPath);
    _textMesh = obj ? obj->GetComponent<engine::TextRenderer>() : nullptr;
    if (!_textMesh) {
      engine::Log::Error("block view '" + Owner().Name() + "': no text at '" + _textPath + "'");
      return;
    }
  }
  _textMesh->SetText(std::to_string(count));
}

void RegisterLayeredBlockViewComponents(engine::TemplateLibrary& templates) {
  using engine::Component;
  using engine::GameObject;
  using engine::TemplateProperties;
  templates.RegisterComponent("PoolableBoxView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& v = obj.AddComponent<PoolableBoxView>();
    v._spritePath = p.GetString("sprite", "ViewRoot");
    v._spriteVariants = engine::SplitNames(p.GetString("variants"));
    v._spriteSwapDelay = p.GetFloat("spriteSwapDelay", v._spriteSwapDelay);
    v._damageAnimationPath = p.GetString("damageAnimation");
    return v;
  });
  templates.RegisterComponent("IceCreamView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    // No sprite path is read here, because cups switch groups of objects instead of one sprite.
    auto& v = obj.AddComponent<IceCreamView>();
    v._damageAnimationPath = p.GetString("damageAnimation");
    v._groupPaths = engine::SplitNames(p.GetString("groups"));
    v._additional = p.GetBool("additional");
    v._forgetDestructionEffect = p.GetBool("forgetDestructionEffect");
    v._effectPath = p.GetString("effect");
    return v;
  });
  templates.RegisterComponent("PoolableChainView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& v = obj.AddComponent<PoolableChainView>();
    v._spritePath = p.GetString("sprite", "ViewRoot");
    v._spriteVariants = engine::SplitNames(p.GetString("variants"));
    return v;
  });
  templates.RegisterComponent("PoolableMoveTimeView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& v = obj.AddComponent<PoolableMoveTimeView>();
    v._textPath = p.GetString("text");
    return v;
  });
  templates.RegisterComponent("PoolableIceView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& v = obj.AddComponent<PoolableIceView>();
    v._spritePath = p.GetString("sprite", "ViewRoot");
    v._spriteVariants = engine::SplitNames(p.GetString("variants"));
    return v;
  });
}

}  // namespace board
