/*
 * Shows ice bombs on screen and times what follows their explosion. Both animators keep a list of
 * running entries, advance them on updates, and take an entry out of the list before calling its
 * callback, so a callback may start or stop animations. The pooled view finds its children by path
 * once, then is reset and recoloured at each binding. The controller maps blocks to those views
 * and passes on each change of a bomb's count. Blocks in flight or exploding are held by shared
 * pointers, while the controller's map holds raw ones and drops them when a block is destroyed.
 */
#include "board/objects/ice_bomb/presentation/ice_bomb_views.h"

#include <algorithm>
#include <utility>

#include "board/objects/ice_bomb/ice_bomb.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/hex_color.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- animator ----

void IceBombExplosionAnimator::AnimateExplosion(IBlockModel& blockIceBomb, std::function<void()> actionFreez) {
  // The second call's actionFreez is dropped, not queued, so a bomb freezes once per explosion.
  if (_hashBlockAnimation.count(&blockIceBomb)) return;
  // A bomb without a view still freezes: its neighbours are held until then.
  IBlockView* view = _levelView.GetBlockView(blockIceBomb);
  BlockAnimation animation;
  animation.Action = std::move(actionFreez);
  animation.Block = blockIceBomb.shared_from_this();
  animation.StartDelay = _database.TimeStartDelay();
  animation.LastTime = static_cast<float>(_clock.TimeSinceStart());
  animation.Effect = _effects.CreateFromPool(kIceBombExplosionEffect, true);
  if (animation.Effect)
    animation.Effect->SetPosition(view ? view->Position() : _levelView.TransformPosition(blockIceBomb.Position()));
  // The set mirrors _animations for quick lookup. Its raw keys stay valid because the entry in the
  // vector shares ownership of the block.
  _hashBlockAnimation.insert(&blockIceBomb);
  _animations.push_back(std::move(animation));
}

// Time is read from the clock, not from the frame's delta, because the fixed and the frame update
// both call this: whichever comes second at the same time finds nothing elapsed. With 0.5 s left,
// a last time of 10.0 and a clock at 10.2, 0.3 s remain.
void IceBombExplosionAnimator::UpdateAnimation(BlockAnimation& animation) {
  const float now = static_cast<float>(_clock.TimeSinceStart());
  const float elapsed = now - animation.LastTime;
  if (elapsed <= 0.0f) return;
  // Clamped to exactly 0, which is the value CustomFixedUpdate compares with to finish an
  // explosion.
  if (animation.StartDelay > 0.0f) animation.StartDelay = std::max(0.0f, animation.StartDelay - elapsed);
  animation.LastTime = now;
}

void IceBombExplosionAnimator::CustomFixedUpdate(float) {
  // Walks backwards so that erasing an entry does not make the loop skip one.
  for (std::size_t i = _animations.size(); i-- > 0;) {
    if (i >= _animations.size()) continue;  // a freeze may have stopped everything
    UpdateAnimation(_animations[i]);
    if (_animations[i].StartDelay != 0.0f) continue;
    // The entry leaves the vector and the set before its action runs, since the action may stop
    // everything or explode the same bomb again. The local copy keeps the block alive until the
    // action returns.
    BlockAnimation done = std::move(_animations[i]);
    _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
    _hashBlockAnimation.erase(done.Block.get());
    if (done.Action) done.Action();
  }
}

// Only counts the delay down; finishing is left to the fixed update, so freezes run there alone.
void IceBombExplosionAnimator::CustomUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) UpdateAnimation(_animations[i]);
}

void IceBombExplosionAnimator::StopAllAnimations() {
  _animations.clear();
  _hashBlockAnimation.clear();
}

// ---- the flying freeze ----

void IceBombActivationAnimator::AnimateMovement(engine::Vec3 posStart, IBlockModel& block,
                                                std::function<void(IBlockModel&)> onEnd) {
  // Flights are not checked for duplicates: two calls for one block give two flights and two calls
  // of onEnd.
  Flight flight;
  flight.Block = block.shared_from_this();
  flight.OnEnd = std::move(onEnd);
  flight.Start = posStart;
  flight.StartDelay = _database.TimeStartDelay();
  _flights.push_back(std::move(flight));
}

// Asked again on every step of the flight, so the effect follows a view that moves meanwhile.
// Without a view the block's cell is the target.
engine::Vec3 IceBombActivationAnimator::TargetOf(IBlockModel& block) const {
  if (IBlockView* view = _levelView.GetBlockView(block)) return view->Position();
  return _levelView.TransformPosition(block.Position());
}

// Runs a flight through three phases: waiting, flying, and holding after the landing. One call can
// pass through several of them when the times are short.
bool IceBombActivationAnimator::Advance(Flight& flight, float deltaTime) {
  if (!flight.Flying) {
    flight.StartDelay -= deltaTime;
    if (flight.StartDelay > 0.0f) return false;
    flight.Flying = true;
    const engine::Vec3 target = TargetOf(*flight.Block);
    const float minTime = _database.TimeMoveMin();
    const float distance = (target - flight.Start).Length();
    // A longer way flies longer, within the designer's bounds.
    const float byDistance = minTime > 0.0f ? distance / minTime : minTime;
    // With bounds 0.5 and 1.5, a distance of 3 gives 3 / 0.5 = 6 and is cut to 1.5, while 0.1
    // gives 0.2 and is raised to 0.5. The inner max keeps the upper bound from falling below the
    // lower, which std::clamp does not allow.
    flight.Duration = std::clamp(byDistance, minTime, std::max(minTime, _database.TimeMoveMax()));
    flight.Effect = _effects.CreateFromPoolPosition(kIceBombFreezeEffect, flight.Start);
    // With 0.01 s of delay left and a frame of 0.03 s, StartDelay is now -0.02, so the flight
    // begins with 0.02 s.
    deltaTime = -flight.StartDelay;  // what is left of this frame after the delay
  }
  if (!flight.Landed) {
    flight.Elapsed += deltaTime;
    const engine::Vec3 target = TargetOf(*flight.Block);
    const float t = flight.Duration > 0.0f ? std::min(1.0f, flight.Elapsed / flight.Duration) : 1.0f;
    const engine::Vec3 at = flight.Start + (target - flight.Start) * t;
    if (flight.Effect) flight.Effect->SetPosition(at);
    // Landing is judged by distance with a small tolerance, which absorbs rounding at t = 1 and
    // lets a flight that starts on its target land at once.
    if ((target - at).Length() > 0.001f) return false;
    flight.Landed = true;
    flight.LastDelay = _database.TimeLastDelay();
    _effects.CreateFromPoolPosition(kIceBombChipFreezeEffect, target);
    // A hold of zero ends the flight in this frame; a longer one starts counting on the next.
    return flight.LastDelay <= 0.0f;
  }
  flight.LastDelay -= deltaTime;
  return flight.LastDelay <= 0.0f;
}

void IceBombActivationAnimator::CustomUpdate(float deltaTime) {
  for (std::size_t i = 0; i < _flights.size();) {
    if (!Advance(_flights[i], deltaTime)) {
      ++i;
      continue;
    }
    // Moved out and erased before OnEnd, which may add a flight and so reallocate the vector. The
    // index stays, as the next flight has shifted into it.
    Flight done = std::move(_flights[i]);
    _flights.erase(_flights.begin() + static_cast<std::ptrdiff_t>(i));
    if (done.OnEnd) done.OnEnd(*done.Block);
  }
}

// ---- the bomb's view ----

void PoolableIceBombView::Resolve() {
  // The lookups run once per view, whichever method asks first; later calls reuse the pointers,
  // some of which may be null.
  if (_resolved) return;
  _resolved = true;
  engine::GameObject& root = Owner();
  // An empty path means the view's own object here, unlike the clip and particle paths below,
  // where empty means none.
  const auto find = [&root](const std::string& path) { return path.empty() ? &root : root.Find(path); };
  if (engine::GameObject* obj = find(_spriteRendererPath))
    _spriteRenderer = obj->GetComponent<engine::SpriteRenderer>();
  if (engine::GameObject* obj = find(_textPath)) _textMesh = obj->GetComponent<engine::TextRenderer>();
  if (!_textMesh) engine::Log::Error("ice bomb view '" + root.Name() + "': no text at '" + _textPath + "'");
  if (_textMesh) _textAlpha = _textMesh->GetColor().a;
  if (!_animTextPath.empty())
    if (engine::GameObject* obj = root.Find(_animTextPath)) _animText = obj->GetComponent<engine::ClipPlayer>();
  if (!_destroyParticlePath.empty())
    if (engine::GameObject* obj = root.Find(_destroyParticlePath))
      _destroyParticle = obj->GetComponent<engine::ParticleSystem>();
  const auto objects = [&](const std::vector<std::string>& paths, std::vector<engine::GameObject*>& out) {
    for (const auto& path : paths) {
      engine::GameObject* obj = root.Find(path);
      if (!obj) engine::Log::Error("ice bomb view '" + root.Name() + "': no child '" + path + "'");
      // A missing child is stored as null, so ResetState has to test each entry.
      out.push_back(obj);
    }
  };
  objects(_resetEnableStatePaths, _resetEnableState);
  objects(_resetDisableStatePaths, _resetDisableState);
}

void PoolableIceBombView::Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour,
                                     const IBlockAnimationClipProvider& animations, IVisualEffectsFactory& effects) {
  Resolve();
  // Recorded only while the marker value stands, so a reused view returns to its first scale and
  // not to one a pulse left behind.
  if (_textMesh && scaleAnimText.x == 0.0f && scaleAnimText.y == 0.0f && scaleAnimText.z == 1.0f)
    scaleAnimText = _textMesh->Owner().GetTransform().localScale;
  PoolableBlockView::Initialize(model, behaviour, animations, effects);
  ResetState();
  // Clears the count of the bomb that used this view before; SetTime writes the new one.
  if (_textMesh) _textMesh->SetText("");
  // One template for every colour: the picture and the burst follow the bomb's chip.
  const auto colour = static_cast<std::int32_t>(behaviour.Chip());
  // A negative chip value would become a huge index, so the picture and burst stay as they are.
  if (colour < 0) return;
  const auto index = static_cast<std::size_t>(colour);
  if (_spriteRenderer && index < _spriteVariants.size()) _spriteRenderer->SetSprite(_spriteVariants[index]);
  if (_destroyParticle && index < _colorVariants.size()) {
    // Each spark between the colour at 0.8 alpha and the colour as given.
    const engine::Color colour = _colorVariants[index];
    engine::Color faded = colour;
    faded.a = engine::ColorByte(0.8f);
    _destroyParticle->SetStartColor(faded, colour);
  }
}

void PoolableIceBombView::ResetState() {
  for (engine::GameObject* obj : _resetEnableState)
    if (obj) obj->SetActive(true);
  for (engine::GameObject* obj : _resetDisableState)
    if (obj) obj->SetActive(false);
  if (_textMesh) _textMesh->Owner().GetTransform().localScale = scaleAnimText;
  rimeRunIdle = -1.0f;
}

void PoolableIceBombView::OnOpacity(std::uint8_t alpha) {
  // Before its first binding the view has no counter to fade (nor its children, maybe).
  if (!_textMesh) return;
  engine::Color colour = _textMesh->GetColor();
  // Scales with rounding: a fade of 128 over a text alpha of 200 gives (25600 + 127) / 255 = 100,
  // and a fade of 255 gives back 200. Working from the stored alpha keeps repeated fades from
  // adding up.
  colour.a = static_cast<std::uint8_t>((alpha * _textAlpha + 127) / 255);
  _textMesh->SetColor(colour);
}

void PoolableIceBombView::SpawnHere(EVisualEffectType kind) {
  if (IVisualEffectsFactory* effects = Effects()) effects->CreateFromPoolPosition(kind, Position());
}

engine::ClipPlayer* PoolableIceBombView::StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed,
                                                              bool waitDestroy) {
  switch (anim) {
    case EBlockAnimationType::ON_ACTIVATION:
      if (!waitDestroy) SpawnHere(kIceBombActivationEffect);
      break;
    case EBlockAnimationType::ON_DESTROY:
      StopIdleView();
      SpawnHere(kIceBombDestroyEffect);
      break;
    case EBlockAnimationType::ON_TAP: SpawnHere(kIceBombTapEffect); break;
    case EBlockAnimationType::ON_FADE_IN:
      StopIdleView();
      // The idle waits as long as the fade-in clip lasts; a negative length sets no wait.
      if (const float length = ClipLength(anim); length >= 0.0f) rimeRunIdle = length;
      break;
    case EBlockAnimationType::ON_FADE_OUT: StopIdleView(); break;
    default: break;
  }
  return PoolableBlockView::StopAndPlayAnimation(anim, animationSpeed, waitDestroy);
}

void PoolableIceBombView::Update(float deltaTime) {
  PoolableBlockView::Update(deltaTime);
  if (rimeRunIdle < 0.0f) return;
  rimeRunIdle -= deltaTime;
  if (rimeRunIdle > 0.0f) return;
  // Switched off before the idle starts, so one fade-in starts it once.
  rimeRunIdle = -1.0f;
  RunIdleView();
}

void PoolableIceBombView::SetTime(std::int32_t time) {
  // The count may arrive before the first binding, so the children are looked up here too.
  Resolve();
  if (_textMesh) _textMesh->SetText(std::to_string(time));
  if (_animText) {
    // Stopped first, so that a pulse still running is cut before the new one plays.
    _animText->Stop();
    _animText->Play();
  }
}

std::string PoolableIceBombView::Text() {
  Resolve();
  return _textMesh ? _textMesh->Text() : std::string();
}

engine::ParticleSystem* PoolableIceBombView::DestroyParticle() {
  Resolve();
  return _destroyParticle;
}

void RegisterIceBombComponents(engine::TemplateLibrary& templates) {
  const std::int32_t chipShakeLayer = templates.SortingLayers().ByName("Default").value_or(0);
  templates.RegisterComponent(
      "PoolableIceBombView",
      [chipShakeLayer](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<PoolableIceBombView>();
        ReadPoolableBlockView(view, obj, p, chipShakeLayer);
        view._spriteRendererPath = p.GetString("sprite", "ViewRoot");
        view._spriteVariants = engine::SplitNames(p.GetString("variants"));
        // Colours are picked by index, so a bad entry is reported: leaving it out would shift
        // those after it to the wrong chip.
        for (const auto& colour : engine::SplitNames(p.GetString("colors"))) {
          const auto parsed = engine::ParseHexColor(colour);
          if (!parsed) p.Fail("colors", "'" + colour + "' is no colour");
          view._colorVariants.push_back(*parsed);
        }
        view._resetEnableStatePaths = engine::SplitNames(p.GetString("resetEnable"));
        view._resetDisableStatePaths = engine::SplitNames(p.GetString("resetDisable"));
        view._destroyParticlePath = p.GetString("destroyParticle");
        view._textPath = p.GetString("text", "Counter");
        view._animTextPath = p.GetString("animText");
        return view;
      });
}

IceBombViewController::IceBombViewController(ILevelViewController& levelView, ILevelModel& level,
                                             IIceBombLevelDataModel& iceBombs)
    : _iceBombs(iceBombs) {
  _subscriptions +=
      levelView.OnBlockViewAdd.Subscribe([this](IBlockModel& block, IBlockView& view) { OnBlockViewAdd(block, view); });
  _subscriptions += _iceBombs.OnChangeTimeIceBomb.Subscribe([this](IIceBombModel& record) {
    // A bomb without a counter view is passed over; OnBlockViewAdd reads the current count when a
    // view comes.
    const auto it = _views.find(&record.GetBlockModel());
    if (it != _views.end()) it->second->SetTime(record.Time());
  });
  // Keys are plain addresses, so an entry must go with its block, or a later block at the same
  // address would find the old view.
  _subscriptions += level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { _views.erase(&block); });
}

void IceBombViewController::OnBlockViewAdd(IBlockModel& block, IBlockView& view) {
  // A frozen bomb is found below its ice and shows its count too.
  IBlockModelBehaviour* layer = FindIceBombInBlock(block);
  if (!layer) return;
  auto* counter = dynamic_cast<PoolableIceBombView*>(view.GetPoolableBlockViewForBehaviour(*layer));
  if (!counter) return;
  // Stored under the outer block, not the layer found in it, and replaces an earlier view of that
  // block.
  _views[&block] = counter;
  if (IIceBombModel* record = _iceBombs.GetIceBombModel(block)) counter->SetTime(record->Time());
}

PoolableIceBombView* IceBombViewController::ViewOf(const IBlockModel& block) const {
  const auto it = _views.find(&block);
  return it == _views.end() ? nullptr : it->second;
}

}  // namespace board
