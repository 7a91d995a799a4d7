/*
 * Spawns pooled visual effects, ends them when their time runs out, and holds the small behaviours
 * that effect templates carry. A request goes to the factory, which takes an instance from its
 * pool, registers it with the controller and may hand over its duration. The controller counts
 * that down in CustomUpdate and deactivates the effect at zero, and the deactivation event takes
 * it off the register. The attacher spawns through the same factory and copies a block view's
 * position to the effect on each update. The template components keep child paths as text until
 * first use, then swap them for object pointers.
 */
#include "board/presentation/effects/visual_effects_controller.h"

#include <algorithm>
#include <cmath>

#include "board/ports/level_view.h"
#include "board/presentation/views/block_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "ui/animations/path_animations.h"

namespace board {

// ---- VisualEffectsController ----

void VisualEffectsController::Register(app::BasePoolableView& view) {
  // A view is held once however often it is registered; a second entry would leave two
  // subscriptions to the same event.
  for (const auto& r : _controlledVisualEffects)
    if (r.view == &view) return;
  app::BasePoolableView* ptr = &view;
  // The handler keeps a raw pointer to the view and to this controller, so the token stored in the
  // entry is what bounds its life: dropping the entry ends the subscription.
  Registered entry{ptr, view.OnEffectActivation.Subscribe([this, ptr](app::BasePoolableView&, bool active) {
                     if (!active) UnRegister(*ptr);
                   })};
  _controlledVisualEffects.push_back(std::move(entry));
}

void VisualEffectsController::UnRegister(app::BasePoolableView& view) {
  auto it = std::find_if(_controlledVisualEffects.begin(), _controlledVisualEffects.end(),
                         [&](const Registered& r) { return r.view == &view; });
  // A view that is not registered is ignored, so calling this twice for one view does no harm.
  if (it == _controlledVisualEffects.end()) return;
  // The entry's token may be the running handler's: drop it after this erase returns.
  engine::Subscription token = std::move(it->activation);
  _controlledVisualEffects.erase(it);
}

// Starts or restarts the countdown. An effect already timed gets the new duration in place of what
// was left, without a second entry that would make CustomUpdate subtract the time twice per frame.
void VisualEffectsController::SetTimeLife(PoolableVisualEffect& effect, float duration) {
  effect.TempTimeLife = duration;
  for (const auto& ref : _lifeVisualEffects)
    if (ref.Get() == &effect) return;
  _lifeVisualEffects.push_back(effect.Owner().Weak(&effect));
}

void VisualEffectsController::CustomUpdate(float deltaTime) {
  // Expired entries are gathered first and handled after the loop, because erasing from the list
  // here would invalidate the iteration.
  std::vector<engine::WeakRef<PoolableVisualEffect>> removing;
  for (auto& ref : _lifeVisualEffects) {
    PoolableVisualEffect* effect = ref.Get();
    if (!effect) {
      removing.push_back(ref);
      continue;
    }
    // With a life of 0.5 and steps of 0.2 the value goes 0.3, 0.1, -0.1, so the effect ends on the
    // third update. A life of 0 ends on the next update.
    effect->TempTimeLife -= deltaTime;
    if (effect->TempTimeLife <= 0.0f) removing.push_back(ref);
  }
  for (auto& ref : removing) {
    PoolableVisualEffect* effect = ref.Get();
    // Each pass also sweeps out references whose effect is gone. The entry leaves the list before
    // Deactivate runs, so handlers of the deactivation find the effect no longer timed and may
    // time it afresh.
    _lifeVisualEffects.erase(std::remove_if(_lifeVisualEffects.begin(), _lifeVisualEffects.end(),
                                            [&](const auto& r) { return r.Get() == effect || !r.Get(); }),
                             _lifeVisualEffects.end());
    if (effect) effect->Deactivate();
  }
}

void VisualEffectsController::ForceFinishAll() {
  // The list is moved to a local first, so a handler that registers or unregisters views during
  // the loop changes the member and not the list being walked.
  auto registered = std::move(_controlledVisualEffects);
  _controlledVisualEffects.clear();
  for (auto& r : registered) {
    // The subscription goes before Deactivate, otherwise the deactivation would call back into
    // UnRegister for an entry already taken off the register.
    r.activation.Reset();
    r.view->Deactivate();
  }
  _lifeVisualEffects.clear();
}

// Forgets the effects without deactivating them, unlike ForceFinishAll. Dropping the entries also
// ends their subscriptions, whose handlers point at this controller.
void VisualEffectsController::Dispose() {
  _controlledVisualEffects.clear();
  _lifeVisualEffects.clear();
}

// ---- VisualEffectFactory ----

VisualEffectFactory::VisualEffectFactory(const VisualEffectDatabaseAsset& database,
                                         std::vector<std::shared_ptr<VisualEffectData>> visualEffectData,
                                         IVisualEffectsController& visualEffectsController,
                                         app::IPoolsManager<PoolableVisualEffect>& poolsManager, engine::Scene& scene)
    : _database(database),
      _visualEffectData(std::move(visualEffectData)),
      _visualEffectsController(visualEffectsController),
      _poolsManager(poolsManager),
      _scene(scene) {}

void VisualEffectFactory::Initialize() {
  // Every effect's spares are made with the level: an effect is first used in the frame of a
  // match or a special, where making its spares would cost the frame more than the level's
  // start saves.
  auto add = [this](const std::vector<std::shared_ptr<VisualEffectData>>& list) {
    for (const auto& entry : list) {
      if (!entry) continue;
      // A later entry for the same type replaces the blueprint of an earlier one, while a pool is
      // added for both.
      _effects[entry->EffectType()] = entry->EffectBlueprint();
      _poolsManager.AddPool(entry->EffectBlueprint(), entry);
    }
  };
  // The database goes first, so an entry passed to the constructor wins over a database entry of
  // the same type.
  add(_database.Effects());
  add(_visualEffectData);
}

// Makes a new instance outside the pools. It is neither registered nor timed, so the controller
// will not end it; the caller has to. Returns null for an unknown type, an empty blueprint or a
// failed instantiation.
PoolableVisualEffect* VisualEffectFactory::CreateOne(EVisualEffectType effect) {
  auto it = _effects.find(effect);
  if (it == _effects.end() || !it->second) return nullptr;
  engine::GameObject* obj = it->second.Instantiate(_scene, nullptr);
  if (!obj) return nullptr;
  // Parked far from the origin, at 99999 on both axes, until the caller gives it a position.
  obj->SetWorldPosition({offset.x, offset.y});
  obj->GetTransform().localEulerAngles = {};
  return obj->GetComponent<PoolableVisualEffect>();
}

// Returns null when the type has no blueprint or the pool gives no instance, so callers must
// check. With defuleTime false the effect is registered but has no countdown, and stays until
// something else deactivates it or SetTimeLife is called.
PoolableVisualEffect* VisualEffectFactory::CreateFromPool(EVisualEffectType effect, bool defuleTime) {
  auto it = _effects.find(effect);
  if (it == _effects.end() || !it->second) return nullptr;
  PoolableVisualEffect* instance = _poolsManager.Spawn(it->second, {}, {}, nullptr);
  if (!instance) return nullptr;
  _visualEffectsController.Register(*instance);
  // A negative duration means no time limit: the effect is left out of the countdown.
  if (defuleTime && instance->Duration() >= 0.0f) _visualEffectsController.SetTimeLife(*instance, instance->Duration());
  return instance;
}

PoolableVisualEffect* VisualEffectFactory::CreateFromPoolPosition(EVisualEffectType effect, engine::Vec3 postion) {
  PoolableVisualEffect* instance = CreateFromPool(effect, true);
  if (instance) instance->SetPosition(postion);
  return instance;
}

// ---- VisualEffectAttacher ----

void VisualEffectAttacher::CreateAttachedEffect(EVisualEffectType effect, IBlockModel& block) {
  PoolableVisualEffect* instance = _factory.CreateFromPool(effect, true);
  if (!instance) return;
  IBlockView* view = _levelView.GetBlockView(block);
  if (!view) return;
  // Only the pair is stored here; the effect takes the view's position at the next CustomUpdate.
  _animations.push_back({view, instance});
}

void VisualEffectAttacher::CustomUpdate(float /*deltaTime*/) {
  // Walks from the end, so erasing entry i shifts only entries already visited and none is
  // skipped.
  for (std::size_t i = _animations.size(); i-- > 0;) {
    AnimationData& a = _animations[i];
    // Checked before the position is copied. An effect that went back to its pool is inactive, and
    // dropping its entry here stops this block from moving it.
    if (a.View->Destroyed() || !a.Effect->IsActiveAndEnabled()) {
      _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    a.Effect->SetPosition(a.View->Position());
  }
}

// ---- VisualEffect ----

engine::Vec3 VisualEffect::Position() const {
  // x and y are world coordinates, but z is the local one. SetPosition writes only x and y, so the
  // z of its argument has no effect.
  const auto p = Owner().WorldPosition();
  return {p.x, p.y, Owner().GetTransform().localPosition.z};
}

void VisualEffect::SetPosition(engine::Vec3 p) { Owner().SetWorldPosition({p.x, p.y}); }

void VisualEffect::Update(float deltaTime) {
  // Once the timer has reached the duration nothing more happens, so Update raises OnFinish a
  // single time per run of the timer.
  if (_timer >= _duration) return;
  _timer += deltaTime;
  if (_timer >= _duration) OnFinish.Raise(*this);
}

void VisualEffect::ForceFinish() {
  // Set before the event, so later updates see a finished timer and do not raise OnFinish again.
  _timer = _duration;
  OnFinish.Raise(*this);
}

void VisualEffect::OnDestroy() {
  OnFinish.Clear();
  _destroyed = true;
}

void VisualEffect::Dispose() {
  // Listeners are cleared first, so they hear nothing from the destruction. The flag set in
  // OnDestroy keeps an object that is already being destroyed from being destroyed again.
  OnFinish.Clear();
  if (!_destroyed) Owner().Destroy();
}

// ---- ShadowEffect ----

void ShadowEffect::Resolve() {
  // Each path is cleared after its lookup, found or not, so the search and any error message
  // happen once although Resolve runs on every scale update. An empty parent path leaves _parent
  // as it was set.
  if (!_parentPath.empty()) {
    _parent = _parentPath == "." ? &Owner() : Owner().Find(_parentPath);
    if (!_parent) engine::Log::Error("shadow '" + Owner().Name() + "': no flying object '" + _parentPath + "'");
    _parentPath.clear();
  }
  if (!_shadowPath.empty()) {
    engine::GameObject* shadow = Owner().Find(_shadowPath);
    _shadowSprite = shadow ? shadow->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!_shadowSprite) engine::Log::Error("shadow '" + Owner().Name() + "': no sprite at '" + _shadowPath + "'");
    _shadowPath.clear();
  }
}

void ShadowEffect::Init(const std::string* shadowIcon) {
  Resolve();
  if (shadowIcon && _shadowSprite) _shadowSprite->SetSprite(*shadowIcon);
  // The old subscription is dropped before a new one is made, so repeated calls to Init leave one
  // handler. A null shadowIcon keeps the current sprite.
  _scaleSubscription.Reset();
  if (_pathAnimation)
    _scaleSubscription = _pathAnimation->OnUpdateScale.Subscribe([this](float s) { OnUpdateScale(s); });
}

void ShadowEffect::OnUpdateScale(float s) {
  Resolve();
  if (!_shadowSprite || !_parent) return;
  const auto p = _parent->WorldPosition();
  // A larger scale pushes the shadow further down: with an offset of 0.3, scale 1.5 puts it 0.15
  // below the object and scale 1 directly on it.
  _shadowSprite->Owner().SetWorldPosition({p.x, p.y + (1.0f - s) * _shadowOffsetY});
  const float over = s - 1.0f;
  // The value is a transparency, inverted on the next line. With limits 0.2 and 0.6, scale 1.5
  // gives 0.5 and a colour alpha of 128; scale 1 or less gives 0.6 and an alpha of 102. The clamp
  // needs _minAlpha to be no greater than _maxAlpha.
  const float a = over > 0.0f ? std::clamp(over, _minAlpha, _maxAlpha) : _maxAlpha;
  _shadowSprite->SetColor(engine::Color{0, 0, 0, static_cast<std::uint8_t>(std::lround((1.0f - a) * 255.0f))});
}

void ShadowEffect::OnEnable() {
  // Only the first enabling counts. Without OnPlayAwake the shadow does not follow the flight
  // until Init is called from elsewhere.
  if (_started) return;
  _started = true;
  if (OnPlayAwake) Init(nullptr);
}

void ShadowEffect::OnDestroy() {
  // Dropped before StopMove, so nothing raised while stopping reaches this object during its
  // destruction.
  _scaleSubscription.Reset();
  if (_pathAnimation) _pathAnimation->StopMove();
}

// ---- small template components ----

namespace {

// Turns paths into objects once: clearing the paths makes every later call do nothing. A missing
// child is logged and left out, so the result can be shorter than the path list and the two must
// not be matched by index.
void Resolve(engine::GameObject& owner, std::vector<std::string>& paths, std::vector<engine::GameObject*>& out) {
  for (const auto& path : paths) {
    if (engine::GameObject* obj = owner.Find(path))
      out.push_back(obj);
    else
      engine::Log::Error("effect template '" + owner.Name() + "': missing child '" + path + "'");
  }
  paths.clear();
}

void SetAll(const std::vector<engine::GameObject*>& objects, bool active) {
  for (auto* obj : objects)
    if (obj) obj->SetActive(active);
}

}  // namespace

void ActorObjectDelayedSwitch::OnEnable() {
  Resolve(Owner(), _objectPaths, _objects);
  // The opening state is set and the timer restarted on every enabling, so an instance reused from
  // a pool goes through the whole delay again.
  SetAll(_objects, !_activates);
  _timer = 0.0f;
}

void ActorObjectDelayedSwitch::Update(float deltaTime) {
  if (_timer >= _delay) return;
  _timer += deltaTime;
  if (_timer >= _delay) SetAll(_objects, _activates);
}

void ActorObjectEnabled::OnEnable() {
  Resolve(Owner(), _enablePaths, _enable);
  Resolve(Owner(), _disablePaths, _disable);
  SetAll(_enable, true);
  // Applied after the enabling, so an object named in both lists ends up off.
  SetAll(_disable, false);
}

// Takes the snapshot that Load writes back. Each baked list runs parallel to its object list, so
// an absent object still adds a placeholder to keep the indices in step. Baking again replaces the
// earlier snapshot.
void ActorObjectStateBaker::Bake() {
  Resolve(Owner(), _scalePaths, _transformLocalScales);
  Resolve(Owner(), _positionPaths, _transformLocalPositions);
  Resolve(Owner(), _activationPaths, _objectActivations);
  if (!_colorPaths.empty()) {
    std::vector<engine::GameObject*> objects;
    Resolve(Owner(), _colorPaths, objects);
    // An object without a sprite renderer adds a null, which the loops here and in Load pass over.
    for (auto* o : objects) _spriteRendererColors.push_back(o->GetComponent<engine::SpriteRenderer>());
  }
  _bakedTransformScales.clear();
  _backedTransfomLocalPositions.clear();
  _bakedTransfomLocalRotations.clear();
  _bakedObjectSelfActivations.clear();
  _bakedSpriteRendererColors.clear();
  _bakedSpriteRendererSizes.clear();
  for (auto* t : _transformLocalScales)
    _bakedTransformScales.push_back(t ? t->GetTransform().localScale : engine::Vec3{});
  for (auto* t : _transformLocalPositions) {
    _backedTransfomLocalPositions.push_back(t ? t->GetTransform().localPosition : engine::Vec3{});
    _bakedTransfomLocalRotations.push_back(t ? t->GetTransform().localEulerAngles : engine::Vec3{});
  }
  for (auto* o : _objectActivations) _bakedObjectSelfActivations.push_back(o && o->ActiveSelf());
  for (auto* sr : _spriteRendererColors) {
    _bakedSpriteRendererColors.push_back(sr ? sr->GetColor() : engine::Color{});
    _bakedSpriteRendererSizes.push_back(sr ? sr->Size() : std::nullopt);
  }
}

void ActorObjectStateBaker::Load() {
  // Only what was baked: a Load before any Bake restores nothing.
  for (std::size_t i = 0; i < _transformLocalPositions.size() && i < _backedTransfomLocalPositions.size(); ++i)
    if (auto* t = _transformLocalPositions[i]) t->GetTransform().localPosition = _backedTransfomLocalPositions[i];
  for (std::size_t i = 0; i < _transformLocalScales.size() && i < _bakedTransformScales.size(); ++i)
    if (auto* t = _transformLocalScales[i]) t->GetTransform().localScale = _bakedTransformScales[i];
  for (std::size_t i = 0; i < _transformLocalPositions.size() && i < _bakedTransfomLocalRotations.size(); ++i)
    if (auto* t = _transformLocalPositions[i]) t->GetTransform().localEulerAngles = _bakedTransfomLocalRotations[i];
  // Comes after the transforms, so whatever an activation sets off finds them already restored.
  for (std::size_t i = 0; i < _objectActivations.size() && i < _bakedObjectSelfActivations.size(); ++i)
    if (auto* o = _objectActivations[i]) o->SetActive(_bakedObjectSelfActivations[i]);
  for (std::size_t i = 0; i < _spriteRendererColors.size() && i < _bakedSpriteRendererColors.size(); ++i)
    if (auto* sr = _spriteRendererColors[i]) {
      sr->SetColor(_bakedSpriteRendererColors[i]);
      // No baked size means the renderer had no size of its own, so one given since is removed
      // rather than overwritten.
      if (_bakedSpriteRendererSizes[i])
        sr->SetSize(*_bakedSpriteRendererSizes[i]);
      else
        sr->ResetSize();
    }
}

// Shared by all instances and never reset here, so the offsets keep growing as more are woken.
std::int32_t ActorObjectStatickSortOrder::count = 0;

void ActorObjectStatickSortOrder::OnEnable() {
  if (_woken) return;
  _woken = true;
  if (!_srObjects) {
    engine::GameObject* obj = _srPath.empty() ? &Owner() : Owner().Find(_srPath);
    _srObjects = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!_srObjects) engine::Log::Error("sort order '" + Owner().Name() + "': no sprite at '" + _srPath + "'");
  }
  // Counted even when no sprite was found, so a failed instance still uses up a number.
  ++count;
  if (!_srObjects) return;
  // The third instance woken, with a template order of 10, gets order 13 and has its z lowered by
  // 0.03. The offsets add to the current values, so running this twice would shift the sprite
  // twice; _woken prevents that.
  _srObjects->SetSortingOrder(_srObjects->SortingOrder() + count);
  _srObjects->Owner().GetTransform().localPosition.z += static_cast<float>(count) * -0.01f;
}

// Maps template type names to functions that add the component and fill its fields. Where a
// field's own value is passed as the fallback, a template that omits the property keeps the
// default from the class.
void RegisterEffectComponents(engine::TemplateLibrary& templates) {
  using engine::Component;
  using engine::GameObject;
  using engine::TemplateProperties;
  templates.RegisterComponent("PoolableVisualEffect", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& e = obj.AddComponent<PoolableVisualEffect>();
    e._duration = p.GetFloat("duration", e._duration);
    e._inverse = p.GetInt("inverse", e._inverse);
    // Finds only a path animation already on the object at this moment; one added afterwards is
    // not picked up.
    e._tweenPathAnimation = obj.GetComponent<ui::TweenPathAnimation>();
    return e;
  });
  templates.RegisterComponent("VisualEffect", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& e = obj.AddComponent<VisualEffect>();
    e._duration = p.GetFloat("duration", e._duration);
    return e;
  });
  // Both delayed switches read the same properties and differ only in the class that make adds.
  // The stored function copies make, because it is called after this helper has gone out of scope.
  auto delayed = [&templates](const char* type, auto make) {
    templates.RegisterComponent(type, [make](GameObject& obj, const TemplateProperties& p) -> Component& {
      ActorObjectDelayedSwitch& c = make(obj);
      c._delay = p.GetFloat("delay");
      c._objectPaths = engine::SplitNames(p.GetString("objects"));
      return c;
    });
  };
  delayed("ActorObjectDelayedActivation", [](GameObject& obj) -> ActorObjectDelayedSwitch& {
    return obj.AddComponent<ActorObjectDelayedActivation>();
  });
  delayed("ActorObjectDelayedDeactivation", [](GameObject& obj) -> ActorObjectDelayedSwitch& {
    return obj.AddComponent<ActorObjectDelayedDeactivation>();
  });
  templates.RegisterComponent("ActorObjectEnabled", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& c = obj.AddComponent<ActorObjectEnabled>();
    c._enablePaths = engine::SplitNames(p.GetString("enable"));
    c._disablePaths = engine::SplitNames(p.GetString("disable"));
    return c;
  });
  templates.RegisterComponent("ActorObjectStateBaker", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& c = obj.AddComponent<ActorObjectStateBaker>();
    c._scalePaths = engine::SplitNames(p.GetString("scales"));
    c._positionPaths = engine::SplitNames(p.GetString("positions"));
    c._activationPaths = engine::SplitNames(p.GetString("activations"));
    c._colorPaths = engine::SplitNames(p.GetString("colors"));
    return c;
  });
  templates.RegisterComponent("ActorObjectStatickSortOrder",
                              [](GameObject& obj, const TemplateProperties& p) -> Component& {
                                auto& c = obj.AddComponent<ActorObjectStatickSortOrder>();
                                c._srPath = p.GetString("sprite");
                                return c;
                              });
  templates.RegisterComponent("ShadowEffect", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& c = obj.AddComponent<ShadowEffect>();
    // The default flying object is the component's own; a non-empty "parent" path replaces it when
    // Resolve first runs.
    c._parent = &obj;
    c._pathAnimation = obj.GetComponent<ui::TweenPathAnimation>();
    c._shadowOffsetY = p.GetFloat("offsetY", c._shadowOffsetY);
    c._minAlpha = p.GetFloat("minAlpha", c._minAlpha);
    c._maxAlpha = p.GetFloat("maxAlpha", c._maxAlpha);
    c.OnPlayAwake = p.GetBool("playOnAwake");
    c._shadowPath = p.GetString("shadow");
    c._parentPath = p.GetString("parent");
    return c;
  });
}

}  // namespace board
