/*
 * Binds a rubbish cup's look to its block's health. Initialize resolves the child paths once,
 * restores the recorded look, shows the groups for the current health and listens for damage. A
 * hit then plays a clip, while destruction takes an effect from the pool; the view tracks that
 * effect until it ends or another animation is requested.
 */
#include "board/objects/cocos/presentation/rubbish_cup_view.h"

#include "board/model/block_model.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace board {

engine::ClipPlayer* RubbishCup::Animation() {
  // A failed lookup is not remembered and is tried again on the next call.
  if (!_animation && !_animationPath.empty())
    if (engine::GameObject* obj = Owner().Find(_animationPath)) _animation = obj->GetComponent<engine::ClipPlayer>();
  return _animation;
}

void RubbishCup::Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour,
                            const IBlockAnimationClipProvider& animations, IVisualEffectsFactory& effects) {
  // The base is bound first, because SetView below reads the health through Behaviour().
  PoolableBlockView::Initialize(model, behaviour, animations, effects);
  if (!_resolved) {
    _resolved = true;
    for (const std::string& path : _damagEffectObjectPaths) {
      engine::GameObject* obj = Owner().Find(path);
      if (!obj) engine::Log::Error("rubbish cup '" + Owner().Name() + "': no child '" + path + "'");
      // A missing child is logged and kept as null, which SetView skips.
      _damagEffectObjects.push_back(obj);
    }
    _damagEffectObjectPaths.clear();
  }
  // The template's properties are set after a component wakes, so the look is recorded at
  // the first binding, before any clip has changed it; a reused view starts from it.
  if (auto* baker = Owner().GetComponent<ActorObjectStateBaker>()) {
    if (!_baked) baker->Bake();
    _baked = true;
    baker->Load();
  }
  // Follows Load, which would otherwise put the recorded look back over the groups chosen for this
  // health.
  SetView();
  // A reused view must stop hearing its previous block before it listens to the new one.
  _damaged.Reset();
  _damaged = behaviour.OnModuleDamaged.Subscribe([this](IBlockModelBehaviour&) { OnModuleDamaged(); });
}

void RubbishCup::SetView() {
  IBlockModelBehaviour* layer = Behaviour();
  // Without a layer the health counts as 0.
  SetGroupsByHealth(Owner(), _groupPaths, _spriteToSetActive, false, layer ? layer->ModuleHealth() : 0);
  for (engine::GameObject* obj : _damagEffectObjects)
    if (obj) obj->SetActive(false);
}

void RubbishCup::OnModuleDamaged() {
  IBlockModelBehaviour* layer = Behaviour();
  const std::int32_t health = layer ? layer->ModuleHealth() : 0;
  // The destroying hit shows nothing of its own: the destruction does.
  if (health < 1) return;
  engine::ClipPlayer* clip = Animation();
  if (!clip) return;
  if (clip->IsPlaying()) {
    // A hit cut short must not leave the look of the health before it.
    clip->Stop();
    SetView();
  }
  // The number is the health left: a hit that takes the cup from 3 to 2 plays "Hit2".
  clip->Play("Hit" + std::to_string(health));
}

void RubbishCup::ForgetDestroyEffect() {
  _effectDestoryEnd.Reset();
  _effectDestory = nullptr;
}

engine::ClipPlayer* RubbishCup::StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed, bool waitDestroy) {
  if (anim == EBlockAnimationType::ON_DESTROY) {
    // An earlier effect is only let go, not deactivated, so it can finish on its own.
    ForgetDestroyEffect();
    if (IVisualEffectsFactory* effects = Effects())
      if (PoolableVisualEffect* effect = effects->CreateFromPool(EVisualEffectType::RUBBISH_CUP_DESTROY, true)) {
        effect->SetPosition(Position());
        _effectDestory = effect;
        // Back in its pool the effect may be handed to another cup: it is no longer ours.
        _effectDestoryEnd = effect->OnEffectActivation.Subscribe([this](app::BasePoolableView&, bool active) {
          if (!active) ForgetDestroyEffect();
        });
      }
  } else if (_effectDestory) {
    PoolableVisualEffect* effect = _effectDestory;
    // The view forgets the effect before deactivating it, so the end callback does not come back
    // here in the middle of the call. The local pointer is needed because forgetting clears the
    // member.
    ForgetDestroyEffect();
    effect->Deactivate();
  }
  // A request made while the last animation still plays starts no clip and returns null, but the
  // destroy effect has already been handled above.
  if (engine::ClipPlayer* last = LastRunAnimation(); last && last->IsPlaying()) return nullptr;
  return PoolableBlockView::StopAndPlayAnimation(anim, animationSpeed, waitDestroy);
}

void RegisterRubbishCupComponents(engine::TemplateLibrary& templates) {
  // Looked up once at registration and captured by value; 0 is used if there is no "Default"
  // layer.
  const std::int32_t chipShakeLayer = templates.SortingLayers().ByName("Default").value_or(0);
  templates.RegisterComponent(
      "RubbishCup",
      [chipShakeLayer](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<RubbishCup>();
        ReadPoolableBlockView(view, obj, p, chipShakeLayer);
        view._groupPaths = engine::SplitNames(p.GetString("groups"));
        view._animationPath = p.GetString("hitAnimation");
        view._damagEffectObjectPaths = engine::SplitNames(p.GetString("damageEffects"));
        return view;
      });
}

}  // namespace board
