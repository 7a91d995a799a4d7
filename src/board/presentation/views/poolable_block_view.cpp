// The pooled view of one block layer: its template parts, its idle, the model it follows,
// the layers stacked under it, its clips and effects, and its round trip through the pool.
//
// Sections:
//   helpers              world positions, the idle's own random source
//   PoolableChildView    a template part that plays its own clips
//   Idle                 idle clips, on a timer or one drawn at random
//   PoolableBlockView    the template bound, position and drawing order, the chip shake
//   the model            the layer followed, and back to the pool when its block goes
//   stacked layers       a spent layer's clips handed to the view under it
//   clips and effects    swap trails, fades, alpha and colour
//   the pool             reset on loading, released on return, the per-frame wait
//   template components  the view read from its template's properties

#include "board/presentation/views/poolable_block_view.h"

#include <cmath>
#include <typeinfo>

#include "board/model/block_model.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/animation/block_animation_clips.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- helpers ----

namespace {

// A missing player counts as stopped, so a view never waits for a clip that nothing can play.
bool Stopped(const engine::ClipPlayer* player) { return !player || !player->IsPlaying(); }

// Mixes world x and y with the local z. SetPosition writes the same mix, so a position read from a
// view can be written back to it.
engine::Vec3 WorldOf(const engine::GameObject& obj) {
  const auto p = obj.WorldPosition();
  return {p.x, p.y, obj.GetTransform().localPosition.z};
}

// Idle intervals are presentation only: their own source, never the board's seed, fresh
// in each run (fixed only in a scripted one).
engine::IRandomSource& IdleRandom() {
  static engine::LooseRandom random(0x1d1e);
  return random;
}

}  // namespace

// ---- PoolableChildView ----

void PoolableChildView::PlayAnimation(const std::string& animationName, float time) {
  // The time is normalised, the unit GetAnimationTime returns, so a clip can be taken up in one
  // child where it stood in another. Sample applies that pose at once.
  if (!_animation || !_animation->Play(animationName)) return;
  if (auto* state = _animation->State(animationName)) state->SetNormalizedTime(time);
  _animation->Sample();
}

bool PoolableChildView::IsChildPlayingAnimation() const { return _animation && _animation->IsPlaying(); }

// A result of 0 also stands for "not playing" and for an unknown clip; IsChildPlayingAnimation
// tells the first case from the start of a clip.
float PoolableChildView::GetAnimationTime(const std::string& animationName) const {
  if (!_animation || !_animation->IsPlaying()) return 0.0f;
  auto* state = _animation->State(animationName);
  return state ? state->NormalizedTime() : 0.0f;
}

// ---- Idle ----

void IdleBlockView::RunIdle() {
  // An idle can be any mix of clip player, skeleton and particles, and parts that are absent are
  // skipped. The skeleton takes the same animation name, looped on track 0.
  if (_blockIdleAnimation) {
    if (nameIdleAnim.empty())
      _blockIdleAnimation->Play();
    else
      _blockIdleAnimation->Play(nameIdleAnim);
  }
  if (_skeletonIdleAnimation) _skeletonIdleAnimation->State().SetAnimation(0, nameIdleAnim, true);
  for (auto* p : _particleSystem)
    if (p) p->Play();
}

void IdleBlockView::StopIdle() {
  if (_skeletonIdleAnimation) _skeletonIdleAnimation->State().ClearTracks();
  if (_blockIdleAnimation) _blockIdleAnimation->Stop();
  for (auto* p : _particleSystem)
    if (p) p->Stop();
}

// With limits of 2 and 5 seconds, a draw of 0.5 gives a delay of 3.5 seconds.
void RandomOneIdleBlockView::DrawDelay() {
  _timeRunIdle = _minTimeIdle + static_cast<float>(IdleRandom().Value()) * (_maxTimeIdle - _minTimeIdle);
}

// Only arms the timer; the clip starts from Update when the delay has run out. A further call,
// such as RestartIdle makes after damage, draws a new delay.
void RandomOneIdleBlockView::RunIdle() { DrawDelay(); }

void RandomOneIdleBlockView::StopIdle() {
  // Update takes a delay of 0 or less as switched off, so nothing plays until RunIdle arms the
  // timer again.
  _timeRunIdle = -1.0f;
  IdleBlockView::StopIdle();
}

void RandomOneIdleBlockView::Update(float deltaTime) {
  if (_timeRunIdle <= 0.0f) return;
  _timeRunIdle -= deltaTime;
  if (_timeRunIdle <= 0.0f) {
    // Calls the base version by name, because the override would draw a delay without playing
    // anything.
    IdleBlockView::RunIdle();
    DrawDelay();
  }
}

// ---- PoolableBlockView ----

void PoolableBlockView::OnEnable() { BindTemplate(); }

// Resolves the template's paths into parts once per object, on the first call from OnEnable,
// OnLoadedFromPool or Initialize. Parts that are already set are kept. A child that is not found
// is logged and its part stays null, which is why the other methods test their parts before use.
void PoolableBlockView::BindTemplate() {
  if (_bound) return;
  _bound = true;
  engine::GameObject& root = Owner();
  auto find = [&](const std::string& path) -> engine::GameObject* {
    if (path.empty()) return &root;
    engine::GameObject* found = root.Find(path);
    // A bare name may lie at any depth, while a path with a slash says exactly where the child is,
    // so it gets no deep search.
    if (!found && path.find('/') == std::string::npos) found = root.FindDeep(path);
    if (!found)
      engine::Log::Error("PoolableBlockView: template '" + _paths.templateName + "' has no child '" + path + "'");
    return found;
  };
  if (!_viewRoot) _viewRoot = find(_paths.viewRoot);
  // An empty child root means none, not the view's own object as in find: AttachView then falls
  // back to the view root. The idle path below is treated the same way.
  if (!_childRoot && !_paths.childRoot.empty()) _childRoot = find(_paths.childRoot);
  if (!_blockAnimation)
    if (auto* obj = find(_paths.animation)) _blockAnimation = obj->GetComponent<engine::ClipPlayer>();
  if (!_sortingGroup) _sortingGroup = root.GetComponent<engine::SortingGroup>();
  if (_spriteRenderers.empty())
    for (const auto& path : _paths.spriteRenderers)
      if (auto* obj = find(path))
        if (auto* sr = obj->GetComponent<engine::SpriteRenderer>()) _spriteRenderers.push_back(sr);
  if (!_idleBlockView && !_paths.idle.empty())
    if (auto* obj = find(_paths.idle)) _idleBlockView = obj->GetComponent<IdleBlockView>();
}

engine::Vec3 PoolableBlockView::Position() const { return WorldOf(Owner()); }

void PoolableBlockView::SetPosition(engine::Vec3 position) {
  Owner().SetWorldPosition({position.x, position.y});
  Owner().GetTransform().localPosition.z = position.z;
  // Comes last, because the drawing order is worked out from the place just written.
  ChangePostion();
}

void PoolableBlockView::SetColor(engine::Color color) {
  for (auto* sr : _spriteRenderers)
    if (sr) sr->SetColor(color);
  OnOpacity(color.a);
}

engine::Vec3 PoolableBlockView::RotationRoot() const {
  return _viewRoot ? _viewRoot->GetTransform().localEulerAngles : engine::Vec3{};
}

void PoolableBlockView::SetRotationRoot(engine::Vec3 rotation) {
  if (_viewRoot) _viewRoot->GetTransform().localEulerAngles = rotation;
}

std::int32_t PoolableBlockView::SortingLayerID() const { return _sortingGroup ? _sortingGroup->SortingLayer() : 0; }

void PoolableBlockView::SetSortingLayerID(std::int32_t layer) {
  // The first call records the sorting layer from before the change, and later calls leave that
  // record alone. SetLayerChipShake(false) and Initialize restore the layer from it.
  if (!_baseRecorded) {
    _baseSortingLayerID = SortingLayerID();
    _baseRecorded = true;
  }
  if (_sortingGroup) _sortingGroup->SetSortingLayer(layer);
}

std::int32_t PoolableBlockView::SortingOrder() const { return _sortingGroup ? _sortingGroup->SortingOrder() : 0; }

void PoolableBlockView::ApplyOrder(std::int32_t order) {
  if (_sortingGroup) _sortingGroup->SetSortingOrder(order);
}

std::int32_t PoolableBlockView::PositionToOrder(engine::Vec3 position) {
  // nearbyint keeps the default rounding: halves go to the even neighbour.
  const auto y = static_cast<std::int32_t>(std::nearbyint(position.y * static_cast<float>(OrderBetweenY)));
  // An x of 2.5 gives 2 and 3.5 gives 4. Between views with the same y, the one further right gets
  // the higher order.
  const auto x = static_cast<std::int32_t>(std::nearbyint(position.x));
  return y + x;
}

void PoolableBlockView::ChangePostion() {
  // While a lock is held, movement leaves the order set by SetDopOrder or SetLayerChipShake in
  // place.
  if (_lockOrder != LockOrder::Not) return;
  ApplyOrder(PositionToOrder(WorldOf(_viewRoot ? *_viewRoot : Owner())));
}

void PoolableBlockView::SetDopOrder(std::int32_t addOrder, bool lockanim) {
  // Applied directly, since ChangePostion would refuse under an earlier lock. The sum starts from
  // the position each time, so repeated calls do not add up: a position order of 40 with addOrder
  // 10 gives 50 on the second call too.
  ApplyOrder(PositionToOrder(WorldOf(_viewRoot ? *_viewRoot : Owner())) + addOrder);
  _lockOrder = lockanim ? LockOrder::Anim : LockOrder::Init;
  // The Anim lock is lifted in Update, so the view has to take part in the frame update. An Init
  // lock waits for a caller instead.
  if (lockanim) SetUpdateIdle(false);
}

void PoolableBlockView::SetLayerChipShake(bool on) {
  if (on) {
    // Keeps SetPosition from replacing the fixed order below while the shake lasts.
    _lockOrder = LockOrder::Init;
    SetSortingLayerID(_chipShakeSortingLayer);
    ApplyOrder(100);
  } else {
    // Has to be opened before ChangePostion, which returns without touching the order while a lock
    // is held.
    _lockOrder = LockOrder::Not;
    if (_baseRecorded && _sortingGroup) _sortingGroup->SetSortingLayer(_baseSortingLayerID);
    ChangePostion();
  }
}

// Binds the view to a block and one of its layers and clears what the previous block left behind:
// subscriptions, pending wait, order lock, fade and attached view. The block, the layer and the
// removed flag must be set before the idle starts, because TopLayerIsMine reads them. A view
// attached before this call is forgotten, so AttachView has to come after it.
void PoolableBlockView::Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour,
                                   const IBlockAnimationClipProvider& animations, IVisualEffectsFactory& effects) {
  BindTemplate();
  Unsubscribe();
  _waiteAnimation = WaiteAnimation::Not;
  _blockBase = &model;
  _behaviour = &behaviour;
  _effects = &effects;
  _attachView = nullptr;
  if (_baseRecorded && _sortingGroup) _sortingGroup->SetSortingLayer(_baseSortingLayerID);
  _moveEffectSwap = nullptr;
  _lockOrder = LockOrder::Not;
  _lastRunAnimation = _blockAnimation;
  _beheviourRemove = false;
  _fadeOut = false;
  if (_idleBlockView && TopLayerIsMine()) _idleBlockView->RunIdle();
  // The clips by kind follow from the template and the provider alone, and the clip player
  // keeps what it was given: a view back from its pool has them already.
  if (_animationsOf != &animations) {
    _animationsOf = &animations;
    _animationsType.Clear();
    // The template's own clips go in first. The Find test in the next loop then skips the
    // provider's clip for those kinds, so a template overrides the shared set.
    for (const auto& [kind, clip] : _animationsBase) _animationsType.Add(kind, clip);
    for (const auto& [kind, data] : animations.Clips()) {
      if (_animationsType.Find(kind) || !data.AnimationClip()) continue;
      const std::string& name = data.AnimationClip()->name;
      // The player may hold the name already, from the template or from another kind that uses the
      // same clip.
      if (_blockAnimation && !_blockAnimation->HasClip(name)) _blockAnimation->AddClip(data.AnimationClip());
      _animationsType.Add(kind, name);
    }
  }
  Subscribe(model);
  // Raised last, because companions read Behaviour, Effects and the health of the layer from
  // inside this callback.
  OnInitialized.Raise(*this);
}

// ---- the model ----

bool PoolableBlockView::TopLayerIsMine() const {
  // A removed layer may already be freed by whoever took it: it is never read again.
  return !_beheviourRemove && _blockBase && _behaviour && _blockBase->CurrentType() == _behaviour->CurrentType();
}

// Listens to the whole block and not just to its own layer, since a change in a layer above can
// bring this one to the top, where its idle is due.
void PoolableBlockView::Subscribe(IBlockModel& model) {
  _modelSubscriptions.push_back(model.OnModuleDamaged.Subscribe([this](IBlockModelBehaviour&) { RestartIdle(); }));
  _modelSubscriptions.push_back(model.OnRemovedBehaviour.Subscribe([this](IBlockModelBehaviour&) { RestartIdle(); }));
  _modelSubscriptions.push_back(model.OnRemovedBehaviour.Subscribe([this](IBlockModelBehaviour& layer) {
    // Compares addresses without reading the layer. From here on TopLayerIsMine is false, and
    // PassesDown sends clips to the attached view if there is one.
    if (&layer == _behaviour) _beheviourRemove = true;
  }));
  _modelSubscriptions.push_back(model.OnDestroy.Subscribe([this](IBlockModel&) { OnModelDestroyed(); }));
}

void PoolableBlockView::Unsubscribe() { _modelSubscriptions.clear(); }

void PoolableBlockView::RestartIdle() {
  if (_idleBlockView && TopLayerIsMine() && !_lockIdleAnimation) _idleBlockView->RunIdle();
}

void PoolableBlockView::OnModelDestroyed() {
  // A view already in its pool, or already waiting for its last clip, must not be sent back a
  // second time.
  if (_destroyed || _waiteAnimation == WaiteAnimation::Run) return;
  Unsubscribe();
  OnInitialized.Clear();
  // A hidden view (a chip merged into a special, a spent rainbow) neither updates nor plays
  // its clip: waiting for the clip to end would keep it out of its pool for good.
  if (_waiteAnimation != WaiteAnimation::Need || !Owner().ActiveSelf())
    ReturnToPool();
  else {
    // Need says that a clip was asked to finish first; Run says that the block is gone as well.
    // Update returns the view once that clip has stopped, so it has to be awake.
    _waiteAnimation = WaiteAnimation::Run;
    SetUpdateIdle(false);
  }
}

void PoolableBlockView::SetVisible(bool visible) {
  Owner().SetActive(visible);
  // Once hidden, the view gets no further update in which to notice the end of its clip, so it
  // goes back now.
  if (!visible && !_destroyed && _waiteAnimation == WaiteAnimation::Run) ReturnToPool();
}

void PoolableBlockView::ReturnToPool() {
  if (_callbackreturnpool) {
    _callbackreturnpool();
  } else {
    // A view made outside any pool has nowhere to go: it is hidden and counts as returned.
    Owner().SetActive(false);
    OnSendInPool();
  }
}

void PoolableBlockView::Destroy() { ReturnToPool(); }

void PoolableBlockView::Dispose(engine::IDisposable& disposable) {
  _moveEffectSwap = nullptr;
  OnForceStopEffects.Clear();
  disposable.Dispose();
}

// ---- stacked layers ----

void PoolableBlockView::AttachView(PoolableBlockView& view) {
  _attachView = &view;
  engine::GameObject* parent = _childRoot ? _childRoot : _viewRoot ? _viewRoot : &Owner();
  view.Owner().SetParent(parent, true);
  // Passes on the current opacity, so a layer hung under a half-faded view matches it.
  view.SetAlpha(_setAlpha);
  // The factory initialises the lower view before attaching it, so an idle that Initialize started
  // there is stopped here.
  if (_lockIdleAnimation && view._idleBlockView) view._idleBlockView->StopIdle();
}

// Clips go to the view below in two cases: this layer has been removed, or the layer below has the
// same type. The removed flag is tested first because the layer may already be freed, and its type
// must not be read then.
bool PoolableBlockView::PassesDown() const {
  if (!_attachView || !_attachView->_behaviour || !_behaviour) return false;
  return _beheviourRemove || _attachView->_behaviour->CurrentType() == _behaviour->CurrentType();
}

engine::ClipPlayer* PoolableBlockView::StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed,
                                                            bool waitDestroy) {
  // Raised ahead of the checks, so listeners also hear of requests that are refused or passed
  // down.
  OnAnimationRequested.Raise(anim);
  // After a fade-out, clips are refused until FadeAnimation(false) or Initialize clears the flag.
  // The caller gets the last player, which need not be playing the clip it asked for.
  if (_fadeOut) return _lastRunAnimation;
  // A locked view on top refuses clips, apart from the fade-in.
  if (anim != EBlockAnimationType::ON_FADE_IN && TopLayerIsMine() && _lockAnimation) return _lastRunAnimation;
  if (PassesDown()) {
    // The call repeats down the chain until a view keeps it. The player comes back up and is
    // stored on the way, so the views it passed can wait for the same clip.
    _lastRunAnimation = _attachView->StopAndPlayAnimation(anim, animationSpeed, waitDestroy);
  } else {
    const std::string* clip = _animationsType.Find(anim);
    if (!clip) return nullptr;
    AddEffectSwap(anim);
    _lastRunAnimation = StopAndPlayCustomAnimation(*clip, animationSpeed, waitDestroy);
  }
  // Without a player there is nothing to wait for, and the view can go back as soon as its block
  // is destroyed.
  if (_lastRunAnimation && waitDestroy) _waiteAnimation = WaiteAnimation::Need;
  return _lastRunAnimation;
}

engine::ClipPlayer* PoolableBlockView::StopAndPlayCustomAnimation(const std::string& anim, float animationSpeed,
                                                                  bool waitDestroy) {
  if (_fadeOut) return _lastRunAnimation;
  if (PassesDown()) return _attachView->StopAndPlayCustomAnimation(anim, animationSpeed, waitDestroy);
  // A new clip starts from full opacity and a neutral view root, whatever the interrupted one had
  // reached.
  ResetColor();
  if (waitDestroy) SetWaiteLastRunAnimation(_blockAnimation);
  if (!_blockAnimation) return nullptr;
  _blockAnimation->Stop();
  // Set at each request, because the state may still carry the speed of an earlier one.
  if (auto* state = _blockAnimation->State(anim)) state->SetSpeed(animationSpeed);
  if (!_blockAnimation->Play(anim)) return nullptr;
  return _blockAnimation;
}

// ---- clips and effects ----

void PoolableBlockView::AddEffectSwap(EBlockAnimationType anim) {
  // One trail at a time: the old one ends even when the new clip has none of its own.
  if (_moveEffectSwap) {
    _moveEffectSwap->Deactivate();
    _moveEffectSwap = nullptr;
  }
  EVisualEffectType trail = EVisualEffectType::NONE;
  if (anim == EBlockAnimationType::ON_SWIPE_HORIZONTAL_MAJOR || anim == EBlockAnimationType::ON_SWIPE_HORIZONTAL_MINOR)
    trail = EVisualEffectType::SWAP_HORIZONTAL;
  else if (anim == EBlockAnimationType::ON_SWIPE_VERTICAL_MAJOR || anim == EBlockAnimationType::ON_SWIPE_VERTICAL_MINOR)
    trail = EVisualEffectType::SWAP_VERTICAL;
  if (trail == EVisualEffectType::NONE || !_effects) return;
  _moveEffectSwap = _effects->CreateFromPoolPosition(trail, Position());
  // Update moves the trail along with the view and ends it with the clip, so the view must be
  // awake.
  SetUpdateIdle(false);
}

void PoolableBlockView::FadeAnimation(bool outAnimation) {
  if (!outAnimation) {
    // StopAndPlayAnimation refuses clips while this flag is set, so it is cleared before the
    // fade-in and set only after the fade-out has been started.
    _fadeOut = false;
    StopAndPlayAnimation(EBlockAnimationType::ON_FADE_IN, 1.0f, false);
  } else {
    StopAndPlayAnimation(EBlockAnimationType::ON_FADE_OUT, 1.0f, false);
    _fadeOut = true;
  }
}

PoolableBlockView* PoolableBlockView::GetPoolableBlockViewForBehaviour(const IBlockModelBehaviour& behaviour) {
  // Compares addresses, so two layers of the same type are told apart and a removed layer is not
  // read.
  for (PoolableBlockView* v = this; v; v = v->_attachView)
    if (v->_behaviour == &behaviour) return v;
  return nullptr;
}

// Goes round StopAndPlayAnimation: the animation lock, the fade flag and the hand-down do not
// apply, and each view in the chain plays its own shake clip. A view without one is skipped.
void PoolableBlockView::PlayChipShake(bool stop) {
  ForChain([stop](PoolableBlockView& v) {
    const std::string* clip = v._animationsType.Find(EBlockAnimationType::ON_CHIPSHAKE);
    if (!clip || !v._blockAnimation) return;
    v._blockAnimation->Stop();
    if (stop) return;
    if (auto* state = v._blockAnimation->State(*clip)) state->SetSpeed(1.0f);
    v._blockAnimation->Play(*clip);
  });
}

void PoolableBlockView::SetAlpha(float a) {
  ForChain([a](PoolableBlockView& v) {
    // Already at this opacity, so its sprites need not be written again.
    if (a == v._setAlpha) return;
    v._setAlpha = a;
    v._alpha = a;
    // An alpha of 0.5 gives 127.5, which rounds to 128. The clamp keeps values outside 0 to 1
    // within a byte, while _setAlpha holds the value as given.
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    for (auto* sr : v._spriteRenderers) {
      if (!sr) continue;
      auto c = sr->GetColor();
      c.a = alpha;
      sr->SetColor(c);
    }
    v.OnOpacity(alpha);
  });
}

void PoolableBlockView::ResetColor() {
  ForChain([](PoolableBlockView& v) {
    // Sprites with an alpha of 254 or 255 count as opaque and keep their tint; those below that go
    // back to plain white.
    for (auto* sr : v._spriteRenderers)
      if (sr && sr->GetColor().a < 254) sr->SetColor(engine::Color{});
    v.OnOpacity(255);
    // Must follow the sprites, because SetAlpha does nothing when the new value equals _setAlpha.
    v._setAlpha = 1.0f;
    v._alpha = 1.0f;
    if (v._viewRoot) {
      v._viewRoot->GetTransform().localPosition = {};
      v._viewRoot->GetTransform().localScale = {1.0f, 1.0f, 1.0f};
    }
  });
}

// The whole chain watches the one player that runs the clip, even the views whose own player is
// silent, so none of them leaves before it ends.
void PoolableBlockView::SetWaiteLastRunAnimation(engine::ClipPlayer* anim) {
  ForChain([anim](PoolableBlockView& v) {
    v._lastRunAnimation = anim;
    v._waiteAnimation = WaiteAnimation::Need;
  });
}

bool PoolableBlockView::SetClipValue(std::string_view name, float value) {
  if (name != "_alpha") return false;
  _alpha = value;
  // Only SetAlpha, ResetColor and clips write it, so applying it now is what applying it
  // after the frame would do, without waking every resting view each frame.
  SetAlpha(_alpha);
  return true;
}

std::optional<float> PoolableBlockView::GetClipValue(std::string_view name) const {
  if (name != "_alpha") return std::nullopt;
  return _alpha;
}

// A length of -1 marks a missing clip or player, which a caller can tell apart from a clip of
// length 0.
float PoolableBlockView::ClipLength(EBlockAnimationType anim) {
  const std::string* clip = _animationsType.Find(anim);
  engine::ClipState* state = clip && _blockAnimation ? _blockAnimation->State(*clip) : nullptr;
  return state ? state->Length() : -1.0f;
}

void PoolableBlockView::StopIdleView() {
  if (_idleBlockView) _idleBlockView->StopIdle();
}

// ---- the pool ----

void PoolableBlockView::OnLoadedFromPool() {
  BindTemplate();
  if (_viewRoot) {
    auto& t = _viewRoot->GetTransform();
    t.localPosition = {};
    t.localScale = {1.0f, 1.0f, 1.0f};
    t.localEulerAngles = {};
  }
  Owner().GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  Owner().GetTransform().localEulerAngles = {};
  SetColor(engine::Color{});
  // White is opaque: a view faded out before it went back starts whole again.
  _setAlpha = 1.0f;
  _alpha = 1.0f;
  _destroyed = false;
  // Wakes the view for its first frame; with nothing to wait for, Update puts it back to rest by
  // itself.
  SetUpdateIdle(false);
}

void PoolableBlockView::OnSendInPool() {
  // The view below has its own trip back to the pool, so it is moved up to this view's parent
  // instead of going along as a child.
  if (_attachView && _attachView->Owner().Parent() != Owner().Parent())
    _attachView->Owner().SetParent(Owner().Parent(), true);
  _waiteAnimation = WaiteAnimation::Not;
  // Keeps OnModelDestroyed, SetVisible and Update from sending the view back twice.
  _destroyed = true;
}

void PoolableBlockView::Update(float /*deltaTime*/) {
  // The order lock, the swap trail and the return to the pool all wait for the same player. When
  // it stops, the drawing order follows the position again.
  if (_lockOrder == LockOrder::Anim && Stopped(_lastRunAnimation)) {
    _lockOrder = LockOrder::Not;
    ChangePostion();
  }
  if (_moveEffectSwap) {
    if (Stopped(_lastRunAnimation)) {
      _moveEffectSwap->Deactivate();
      _moveEffectSwap = nullptr;
    } else {
      _moveEffectSwap->SetPosition(Position());
    }
  }
  // Comes after the trail has been ended above, so the view does not go back with one still
  // following it.
  if (!_destroyed && _waiteAnimation == WaiteAnimation::Run && Stopped(_lastRunAnimation)) ReturnToPool();
  // Most views of a board wait for nothing: they leave the frame update until a clip they
  // wait for, a swap trail or a destroy clip starts. Kinds with an update of their own
  // keep it.
  const bool waits = _lockOrder == LockOrder::Anim || _moveEffectSwap != nullptr ||
                     (!_destroyed && _waiteAnimation == WaiteAnimation::Run);
  if (!waits && typeid(*this) == typeid(PoolableBlockView)) SetUpdateIdle(true);
}

// ---- template components ----

namespace {

std::vector<std::pair<EBlockAnimationType, std::string>> ReadClipMap(const engine::TemplateProperties& p) {
  std::vector<std::pair<EBlockAnimationType, std::string>> out;
  for (const auto& entry : engine::SplitNames(p.GetString("animations"))) {
    // The first '=' splits the entry, so "KIND=a=b" names the clip "a=b". Spaces around both
    // halves are trimmed, tabs are not.
    const auto eq = entry.find('=');
    if (eq == std::string::npos) p.Fail("animations", "expected KIND=Clip entries, got '" + entry + "'");
    auto trim = [](std::string s) {
      while (!s.empty() && s.back() == ' ') s.pop_back();
      while (!s.empty() && s.front() == ' ') s.erase(s.begin());
      return s;
    };
    const std::string kindName = trim(entry.substr(0, eq));
    const auto kind = ParseBlockAnimationType(kindName);
    // The kind is read right after this, which relies on Fail not returning.
    if (!kind) p.Fail("animations", "unknown animation kind '" + kindName + "'");
    out.emplace_back(*kind, trim(entry.substr(eq + 1)));
  }
  return out;
}

// Stays silent when the child is missing and gives null, in which case PoolableChildView plays
// nothing.
engine::ClipPlayer* ClipPlayerAt(engine::GameObject& obj, const std::string& path) {
  engine::GameObject* target = path.empty() ? &obj : obj.Find(path);
  return target ? target->GetComponent<engine::ClipPlayer>() : nullptr;
}

}  // namespace

// Stores names and not objects; BindTemplate looks the children up later. An animation path left
// empty means the view's own object, while an empty childRoot or idle means there is none.
void ReadPoolableBlockView(PoolableBlockView& view, engine::GameObject& obj, const engine::TemplateProperties& p,
                           std::int32_t chipShakeLayer) {
  PoolableBlockView::Paths paths;
  paths.viewRoot = p.GetString("viewRoot", "ViewRoot");
  paths.childRoot = p.GetString("childRoot");
  paths.animation = p.GetString("animation");
  paths.spriteRenderers = engine::SplitNames(p.GetString("spriteRenderers"));
  paths.idle = p.GetString("idle");
  paths.templateName = obj.Name();
  view.SetPaths(std::move(paths));
  view._animationsBase = ReadClipMap(p);
  view._lockIdleAnimation = p.GetBool("lockIdleAnimation");
  view._lockAnimation = p.GetBool("lockAnimation");
  view._chipShakeSortingLayer = chipShakeLayer;
}

void RegisterBlockViewComponents(engine::TemplateLibrary& templates, std::int32_t chipShakeLayer) {
  // The sorting layer is copied into the lambda, which runs after this function has returned.
  templates.RegisterComponent(
      "PoolableBlockView",
      [chipShakeLayer](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<PoolableBlockView>();
        ReadPoolableBlockView(view, obj, p, chipShakeLayer);
        return view;
      });
  // Their clip players sit on the same object, added before them in the template.
  templates.RegisterComponent("PoolableChildView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<PoolableChildView>();
                                view._animation = ClipPlayerAt(obj, p.GetString("animation"));
                                return view;
                              });
  // Shared by both idle kinds. The parts are taken from the same object, and those it lacks stay
  // null or an empty list, which RunIdle and StopIdle skip.
  auto idle = [](IdleBlockView& view, engine::GameObject& obj, const engine::TemplateProperties& p) {
    view._blockIdleAnimation = obj.GetComponent<engine::ClipPlayer>();
    view._skeletonIdleAnimation = obj.GetComponent<engine::SkeletonAnimation>();
    view._particleSystem = obj.GetComponents<engine::ParticleSystem>();
    view.nameIdleAnim = p.GetString("idleAnimation");
  };
  templates.RegisterComponent(
      "IdleBlockView", [idle](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<IdleBlockView>();
        idle(view, obj, p);
        return view;
      });
  templates.RegisterComponent(
      "RandomOneIdleBlockView",
      [idle](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<RandomOneIdleBlockView>();
        idle(view, obj, p);
        // The fields' own values serve as defaults, so a template may give one limit and leave the
        // other.
        view._minTimeIdle = p.GetFloat("minTimeIdle", view._minTimeIdle);
        view._maxTimeIdle = p.GetFloat("maxTimeIdle", view._maxTimeIdle);
        return view;
      });
}

}  // namespace board
