/*
 * Builds and animates the pieces of a rainbow's effect. The factory instantiates the activation
 * effect and the rays from templates and spawns the bomb bursts from a pool, while the
 * registration at the end copies template properties into the components. Those properties name
 * child objects by path, and the paths are looked up on first use, because the children do not
 * exist yet when the component is made. After that each piece advances on its own Update: the
 * activation effect switches clips, a ray raises its reveal value, and a ball moves towards its
 * target.
 */
#include "board/presentation/effects/rainbow_effect_views.h"

#include <algorithm>
#include <cmath>

#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

// Only x and y are set in world space; z is written to the local transform, so under a parent the
// depth is relative to that parent.
void PlaceAt(engine::GameObject& obj, engine::Vec3 p) {
  obj.SetWorldPosition({p.x, p.y});
  obj.GetTransform().localPosition.z = p.z;
}

engine::GameObject* ChildAt(engine::GameObject& owner, const std::string& path) {
  return path.empty() || path == "." ? &owner : owner.Find(path);
}

template <typename T>
T* ComponentAt(engine::GameObject& owner, const std::string& path, const char* who) {
  engine::GameObject* obj = ChildAt(owner, path);
  T* component = obj ? obj->template GetComponent<T>() : nullptr;
  if (!component) engine::Log::Warning(std::string(who) + ": nothing to draw with at '" + path + "'");
  return component;
}

// The main sprite at `spritePath` and the extras at `paths`, found once; a path
// without its component is left out with a warning.
template <typename Extra>
void ResolveOnce(bool& resolved, engine::GameObject& owner, const char* who, const std::string& spritePath,
                 engine::SpriteRenderer*& sprite, const std::vector<std::string>& paths, std::vector<Extra*>& extras) {
  // The flag is set before the lookups, so a missing child is warned about once and not on every
  // later call.
  if (resolved) return;
  resolved = true;
  // A sprite renderer assigned beforehand is kept and its path is not looked up.
  if (!sprite) sprite = ComponentAt<engine::SpriteRenderer>(owner, spritePath, who);
  // A skipped path closes the gap in the list: with paths a, b, c and no component at b, c ends up
  // at index 1.
  for (const auto& path : paths)
    if (Extra* extra = ComponentAt<Extra>(owner, path, who)) extras.push_back(extra);
}

}  // namespace

// ---- activation effect ----

void RainbowActivationEffectView::SetPosition(engine::Vec3 position) { PlaceAt(Owner(), position); }

// Reads back what PlaceAt wrote: world x and y with the local z.
engine::Vec3 RainbowActivationEffectView::Position() const {
  const auto p = Owner().WorldPosition();
  return {p.x, p.y, Owner().GetTransform().localPosition.z};
}

// Paths are searched on each call and a miss is passed over silently, so tinting works before the
// first Update has run.
void RainbowActivationEffectView::SetColor(engine::Color color) {
  for (const auto& path : _tintPaths)
    if (engine::GameObject* obj = path.empty() ? &Owner() : Owner().Find(path))
      if (auto* sr = obj->GetComponent<engine::SpriteRenderer>()) sr->SetColor(color);
}

void RainbowActivationEffectView::Start() {
  _started = true;
  if (!_effectBG && !_effectBGPath.empty()) _effectBG = Owner().Find(_effectBGPath);
  if (!_effectEnd && !_effectEndPath.empty()) _effectEnd = Owner().Find(_effectEndPath);
  // The child lookups come before this exit, so the background and end objects still work on a
  // template without a skeleton.
  if (!_skeletonAnimation) return;
  _skeletonAnimation->State().SetAnimation(0, _preActivationAnimation, false);
  _complete = _skeletonAnimation->State().OnComplete.Subscribe([this](engine::TrackEntry&) {
    // Moving the subscription into a local ends it when this handler returns, so it runs once.
    // Left in place, it would also hear each completed pass of the looping clip and restart that
    // clip every time.
    engine::Subscription done = std::move(_complete);
    _skeletonAnimation->State().SetAnimation(0, _activationAnimation, true);
  });
}

void RainbowActivationEffectView::Update(float deltaTime) {
  if (!_started) Start();
  // Counts down to the moment the background is shown: 0.5 at 0.2 seconds a frame gives 0.3, 0.1,
  // -0.1, so it appears on the third frame. A start value of 0 or less never enters this branch,
  // and the background keeps the state its template gave it.
  if (_timeStartEffectBG > 0.0f) {
    _timeStartEffectBG -= deltaTime;
    if (_timeStartEffectBG <= 0.0f && _effectBG) _effectBG->SetActive(true);
  }
}

void RainbowActivationEffectView::End() {
  // End may arrive before the first Update; without this the child pointers would still be null
  // and the end object would stay hidden.
  if (!_started) Start();
  if (_effectBG) _effectBG->SetActive(false);
  if (_effectEnd) _effectEnd->SetActive(true);
  if (_skeletonAnimation) _skeletonAnimation->State().SetAnimation(0, _endAnimation, false);
}

void RainbowActivationEffectView::Destroy() { Owner().Destroy(); }

// ---- ray ----

void RainbowRayMeshView::SetPosition(engine::Vec3 position) { PlaceAt(Owner(), position); }

// Set the position first: the target is a world point and GenerateMesh converts it with the
// object's matrix at this moment, so a later move carries the whole strip along. Calling it again
// restarts the reveal and rebuilds the mesh.
void RainbowRayMeshView::RunAnimationTarget(engine::Vec3 target, float time) {
  _targetPosX = target.x;
  _targetPosY = target.y;
  _time = 0.0f;
  // A time of 0 shows the whole ray in the first frame.
  _speedEffectMask = time > 0.0f ? 1.0f / time : 1e9f;
  // Has to be zeroed before the mesh is built, because GenerateMesh passes this value to the
  // renderer.
  EffectMask = 0.0f;
  GenerateMesh();
}

void RainbowRayMeshView::Destroy() { Owner().Destroy(); }

void RainbowRayMeshView::GenerateMesh() {
  if (!_renderer) _renderer = Owner().GetComponent<engine::MeshRenderer>();
  if (!_renderer) return;
  // Rows of two points: one column across, whatever the template asks for. No quads along
  // (a count of 0, or below) leaves the start's two points and nothing to draw.
  const int rows = std::max(_yPolyCount, 0);
  const engine::Vec2 s{_startPosX, _startPosY};
  // The start is already in local space, so the target is brought there too before the two are
  // subtracted.
  const engine::Vec2 t = Owner().WorldMatrix().Inverse().Apply({_targetPosX, _targetPosY});
  const engine::Vec2 d = t - s;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Unit vector at right angles to the ray. A target on the start has no direction, so the zero
  // vector is used instead of dividing by zero, and the strip collapses to a point.
  const engine::Vec2 n = length > 0.0f ? engine::Vec2{d.y / length, -d.x / length} : engine::Vec2{};
  engine::Mesh mesh;
  mesh.name = "Procedural Grid";
  engine::Vec2 p = s;
  // One more row than there are quads. With 2 quads, a width of 1 and a local target of (0, 4), n
  // is (1, 0), the rows lie at y 0, 2 and 4 with v 0, 0.5 and 1, and each row has points at x 1
  // and -1.
  for (int i = 0; i <= rows; ++i) {
    const float v = rows > 0 ? static_cast<float>(i) / static_cast<float>(rows) : 0.0f;
    mesh.vertices.push_back(p + n * _meshWidth);
    mesh.vertices.push_back(p - n * _meshWidth);
    mesh.uvs.push_back({0.0f, v});
    mesh.uvs.push_back({1.0f, v});
    if (rows > 0) p = p + d * (1.0f / static_cast<float>(rows));
  }
  // Two triangles per quad, sharing an edge and wound the same way: quad 0 uses 0, 2, 1 and 1, 2,
  // 3.
  for (int j = 0; j < rows; ++j)
    for (int k : {2 * j, 2 * j + 2, 2 * j + 1, 2 * j + 1, 2 * j + 2, 2 * j + 3}) mesh.triangles.push_back(k);
  _renderer->SetMesh(std::move(mesh));
  _renderer->SetRevealV(EffectMask);
}

void RainbowRayMeshView::Update(float deltaTime) {
  if (EffectMask < 1.0f && _speedEffectMask > 0.0f) {
    _time += deltaTime;
    // Computed from the total time and not added up per frame. For a time of 0.5 the speed is 2,
    // so frames of 0.2 seconds give 0.4, 0.8 and then 1.2, which is cut to 1.
    EffectMask = _time * _speedEffectMask;
    if (EffectMask > 1.0f) {
      EffectMask = 1.0f;
      // A negative speed marks the reveal as finished until RunAnimationTarget sets a new one.
      _speedEffectMask = -1.0f;
    }
  }
  if (_renderer) _renderer->SetRevealV(EffectMask);
}

// ---- flying ball ----

void PoolableRainbowBallEffect::ResolveRenderers() {
  ResolveOnce(_resolved, Owner(), "PoolableRainbowBallEffect", _spriteRendererPath, _spriteRenderer, _particlePaths,
              _particles);
}

void PoolableRainbowBallEffect::Initialize(engine::Vec3 startPosition, IBlockView& target, float duration) {
  PlaceAt(Owner(), startPosition);
  _target = &target;
  // The raw pointer alone cannot tell that the view is gone, so a weak reference to its object is
  // kept beside it.
  _targetObject = target.Object().Weak();
  _start = startPosition;
  _duration = duration;
  _timer = 0.0f;
}

void PoolableRainbowBallEffect::SetColor(engine::Color color) {
  ResolveRenderers();
  if (_spriteRenderer) _spriteRenderer->SetColor(color);
  for (engine::ParticleSystem* particles : _particles)
    particles->SetStartColor({color.r, color.g, color.b, particles->StartColor().a});
}

void PoolableRainbowBallEffect::CustomUpdate(float deltaTime) {
  if (!_target) return;
  // The weak reference is tested first, so Destroyed is not called through a pointer to a view
  // that no longer exists.
  if (!_targetObject || _target->Destroyed()) return Finish();
  _timer += deltaTime;
  // A flight of no length lands at once.
  const float t = _duration > 0.0f ? _timer / _duration : 1.0f;
  const engine::Vec3 to = _target->Position();
  // The straight path uses the clamped value, so a long last frame cannot overshoot the target,
  // while the height curve gets the unclamped t. Halfway from (0, 0) to (4, 2) the ball is at (2,
  // 1 + curve(0.5)).
  const float k = std::clamp(t, 0.0f, 1.0f);
  PlaceAt(Owner(), {_start.x + (to.x - _start.x) * k, _start.y + (to.y - _start.y) * k + _heightCurve.Evaluate(t),
                    _start.z + (to.z - _start.z) * k});
  if (_timer >= _duration) Finish();
}

void PoolableRainbowBallEffect::Finish() {
  // The target is cleared before the event, so a listener sees IsMoving as false and may start a
  // new flight from inside the handler without it being wiped afterwards.
  _target = nullptr;
  _targetObject = {};
  OnFinish.Raise(*this);
}

void PoolableRainbowBallEffect::Dispose() {
  // Without a callback from InitPool there is no pool to go back to, and the call does nothing.
  if (_callbackreturnpool) _callbackreturnpool();
}

void PoolableRainbowBallEffect::InitPool(std::function<void()> callbackreturnpool) {
  _callbackreturnpool = std::move(callbackreturnpool);
}

void PoolableRainbowBallEffect::OnSendInPool() {
  _target = nullptr;
  _targetObject = {};
  // Listeners belong to one use of the ball; kept, they would hear the flights of whoever takes it
  // next. A flight cut short by the return to the pool raises no OnFinish.
  OnFinish.Clear();
}

// ---- chip-shake overlay ----

void RainbowChipShakeEffect::ResolveRenderers() {
  ResolveOnce(_resolved, Owner(), "RainbowChipShakeEffect", _spriteRendererPath, _spriteRenderer, _srDopPaths, _srDop);
}

void RainbowChipShakeEffect::SetSprite(const std::string& sprite) {
  ResolveRenderers();
  if (_spriteRenderer) _spriteRenderer->SetSprite(sprite);
}

void RainbowChipShakeEffect::ResetAddSprite() {
  ResolveRenderers();
  // Deactivates the renderers' objects, not just the sprites; AddSprite turns on again the ones it
  // needs.
  for (engine::SpriteRenderer* renderer : _srDop) renderer->Owner().SetActive(false);
}

void RainbowChipShakeEffect::AddSprite(const std::string& sprite, std::int32_t index) {
  ResolveRenderers();
  if (index < 0 || static_cast<std::size_t>(index) >= _srDop.size()) return;
  engine::SpriteRenderer& renderer = *_srDop[static_cast<std::size_t>(index)];
  renderer.Owner().SetActive(true);
  renderer.SetSprite(sprite);
}

// ---- factory ----

RainbowVisualEffectFactory::RainbowVisualEffectFactory(const RainbowVisualEffectDatabaseAsset& database,
                                                       engine::TemplateLibrary& templates,
                                                       app::IPoolsManager<PoolableVisualEffect>& poolsManager,
                                                       IVisualEffectsController& visualEffectsController,
                                                       engine::Scene& scene)
    : _database(database),
      _templates(templates),
      _poolsManager(poolsManager),
      _visualEffectsController(visualEffectsController),
      _scene(scene),
      _bombSpawn(PrefabOf(database.RainbowBombSpawnEffect())) {
  // The prefab is built from _templates in the initialiser list, so _bombSpawn must stay declared
  // after that member. An empty template name gives an empty prefab: no pool is added and
  // CreateBombSpawnEffect returns null.
  if (_bombSpawn) _poolsManager.AddPool(_bombSpawn, std::make_shared<app::PoolConfig>(25));
}

engine::Prefab RainbowVisualEffectFactory::PrefabOf(const std::string& templateName) {
  return templateName.empty() ? engine::Prefab{} : engine::Prefab::FromTemplate(_templates, templateName);
}

namespace {
// Instantiates a template at the root of the scene and returns its component of type T. An empty
// name gives null quietly; a template error or a missing component is logged and also gives null,
// so callers must check the result.
template <typename T>
T* MakeCopy(engine::TemplateLibrary& templates, const std::string& templateName, engine::Scene& scene) {
  if (templateName.empty()) return nullptr;
  try {
    engine::GameObject& obj = templates.Instantiate(templateName, scene, nullptr);
    if (T* component = obj.GetComponent<T>()) return component;
    engine::Log::Error("RainbowVisualEffectFactory: template '" + templateName + "' lacks its component");
    // The object is already in the scene, so it is removed here or it would stay there with nobody
    // holding it.
    obj.Destroy();
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("RainbowVisualEffectFactory: ") + e.what());
  }
  return nullptr;
}
}  // namespace

RainbowActivationEffect* RainbowVisualEffectFactory::CreateRainbowActivation() {
  return MakeCopy<RainbowActivationEffectView>(_templates, _database.RainbowActivationEffect(), _scene);
}

RainbowRayMeshCreator* RainbowVisualEffectFactory::CreateRainbowRayMeshCreator() {
  return MakeCopy<RainbowRayMeshView>(_templates, _database.RainbowRayMeshCreator(), _scene);
}

PoolableVisualEffect* RainbowVisualEffectFactory::CreateBombSpawnEffect() {
  if (!_bombSpawn) return nullptr;
  PoolableVisualEffect* instance = _poolsManager.Spawn(_bombSpawn, {}, {}, nullptr);
  if (!instance) return nullptr;
  _visualEffectsController.Register(*instance);
  // The lifetime comes from the instance's own duration, so the burst's template decides how long
  // it is shown.
  _visualEffectsController.SetTimeLife(*instance, instance->Duration());
  return instance;
}

// ---- templates ----

void RegisterRainbowEffectComponents(engine::TemplateLibrary& templates) {
  using engine::Component;
  using engine::GameObject;
  using engine::TemplateProperties;
  templates.RegisterComponent("RainbowActivationEffect",
                              [](GameObject& obj, const TemplateProperties& p) -> Component& {
                                auto& e = obj.AddComponent<RainbowActivationEffectView>();
                                // Looked up only here, so the skeleton has to be listed before
                                // this component in the template; otherwise no clip is played.
                                e._skeletonAnimation = obj.GetComponent<engine::SkeletonAnimation>();
                                e._preActivationAnimation = p.GetString("preActivation");
                                e._activationAnimation = p.GetString("activation");
                                e._endAnimation = p.GetString("end");
                                e._timeStartEffectBG = p.GetFloat("timeStartEffectBG");
                                e._effectBGPath = p.GetString("effectBG");
                                e._effectEndPath = p.GetString("effectEnd");
                                e._tintPaths = engine::SplitNames(p.GetString("tint"));
                                return e;
                              });
  templates.RegisterComponent("RainbowRayMeshCreator", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& r = obj.AddComponent<RainbowRayMeshView>();
    // May be null at this point; GenerateMesh looks again when the first ray is run.
    r._renderer = obj.GetComponent<engine::MeshRenderer>();
    // The field's own initial value serves as the fallback, so a template that omits the property
    // keeps the default from the class.
    r._meshWidth = p.GetFloat("meshWidth", r._meshWidth);
    r._yPolyCount = p.GetInt("yPolyCount", r._yPolyCount);
    r._xPolyCount = p.GetInt("xPolyCount", r._xPolyCount);
    return r;
  });
  templates.RegisterComponent("PoolableRainbowBallEffect",
                              [](GameObject& obj, const TemplateProperties& p) -> Component& {
                                auto& ball = obj.AddComponent<PoolableRainbowBallEffect>();
                                ball._heightCurve = engine::CurveProperty(p, "heightCurve", 0.0f);
                                // The default path "." stands for the object itself, so a template
                                // with its sprite on the root needs no entry.
                                ball._spriteRendererPath = p.GetString("sprite", ".");
                                ball._particlePaths = engine::SplitNames(p.GetString("particles"));
                                return ball;
                              });
  templates.RegisterComponent("RainbowChipShakeEffect", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& shake = obj.AddComponent<RainbowChipShakeEffect>();
    shake._spriteRendererPath = p.GetString("sprite", ".");
    shake._srDopPaths = engine::SplitNames(p.GetString("extras"));
    return shake;
  });
}

}  // namespace board
