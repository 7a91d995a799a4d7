/*
 * Builds and drives the views of the coffee level: it draws and moves the liquid, and plays the
 * clips of coffee machines, donuts and marshmallows. CoffeeViewController::InitView creates the
 * CoffeeView from a template; StartDraw then places it on the board, masks it and sets its
 * starting row. CoffeeAnimator fetches that view again at each Animate call, stores a target and a
 * speed, and moves the liquid object in CustomUpdate. The block views extend PoolableBlockView and
 * keep idle countdowns, all drawn from one random source. RegisterCoffeeComponents ties the
 * template names and properties to these classes.
 */
#include "board/objects/coffee/presentation/coffee_views.h"

#include <algorithm>
#include <cmath>

#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/core/random.h"
#include "engine/render/rect_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

// Idle waits are presentation only: their own source, never the board's seed, fresh
// in each run (fixed only in a scripted one).
engine::IRandomSource& CoffeeIdleRandom() {
  // Built on the first call, then shared by the coffee machines and the marshmallows.
  static engine::LooseRandom random;
  return random;
}

// Scales a random value into the span from min to max: with min 1, max 5 and a value of 0.25 it
// gives 2. Equal bounds give exactly min.
float Uniform(float min, float max) { return min + static_cast<float>(CoffeeIdleRandom().Value()) * (max - min); }

}  // namespace

// ---- CoffeeView ----

void CoffeeView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider&) {
  // Without a layer the view still works, because GetLocalPositionLevel then computes the cell
  // centre itself.
  _layer = layerFactory.CreateLayer();
  if (!_layer) return;
  _layer->Transform().SetParent(&Owner(), false);
  // The layer sits at the view's origin, so a cell centre in the layer's space can be used
  // directly as a position in the view's space.
  _layer->Transform().GetTransform().localPosition = {};
  _layer->SetSortingOrder(-1);
  _layer->SetSortingLayer(FRAME_LAYER_NAME);
}

// Resolves the liquid object on first use and caches it. A failed search leaves the cache empty,
// so the next call searches again; an empty path means the view's own object.
engine::GameObject& CoffeeView::GetTransformCoffee() const {
  if (!_coffee) _coffee = _coffeePath.empty() ? &Owner() : Owner().Find(_coffeePath);
  // A template without the named child moves the view itself.
  return _coffee ? *_coffee : Owner();
}

// The surface lies in the row below the number `level`, since rows count from 0. Level 3 is cell
// (0, 2), which without a layer gives (0.5, 2.5, 0) for cells of size 1.
engine::Vec3 CoffeeView::GetLocalPositionLevel(std::int32_t level) const {
  const Vector2Int cell{0, level - 1};
  if (_layer) return _layer->GetCellCenterLocal(cell);
  return {0.5f, static_cast<float>(cell.y) + 0.5f, 0.0f};
}

// The position is set even when hiding, so the liquid is already at its row if it is shown later.
void CoffeeView::SetActive(bool active, std::int32_t level) {
  engine::GameObject& coffee = GetTransformCoffee();
  coffee.SetActive(active);
  coffee.GetTransform().localPosition = GetLocalPositionLevel(level);
}

void CoffeeView::SetWidth(std::int32_t columns) {
  for (const std::string& path : _widthPaths) {
    engine::GameObject* obj = Owner().Find(path);
    auto* sprite = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) continue;
    // Only the width changes. A sprite without a size of its own counts as 1 by 1, which gives it
    // a height of 1.
    const auto size = sprite->Size().value_or(engine::Vec2{1.0f, 1.0f});
    sprite->SetSize({static_cast<float>(columns), size.y});
  }
}

// ---- CoffeeViewController ----

void CoffeeViewController::InitView(ILevelViewTransform& levelViewTransform) {
  auto* view = CreateLayerView<CoffeeView>(_backgroundViewFactory, _template, levelViewTransform.ViewRoot());
  // On failure the stored view stays null: StartDraw then does nothing, and CoffeeAnimator drops
  // its moves.
  if (!view) return;
  view->Initialize(_tileMapLayerFactory, _tileProvider);
  if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
  _frameCoffeView = view;
}

void CoffeeViewController::StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) {
  if (!_frameCoffeView) return;
  engine::GameObject& node = _frameCoffeView->Owner();
  // The node takes the tilemap's y but keeps world x at 0. That is why the tilemap's x is added to
  // `left` below, while the mask's y uses the board rectangle alone.
  node.SetWorldPosition({0.0f, positionForTilemap.y});
  node.GetTransform().localPosition.z = positionForTilemap.z;
  // The liquid fills the cup and no more: it is cut to the board's rectangle, and its
  // sprites span the board, centred on it (the surface object stands on column 0).
  const RectInt size = level.Size();
  // With a tilemap x of -4, size.x 0 and a width of 9, left is -4 and middle is 0.5.
  const float left = positionForTilemap.x + static_cast<float>(size.x);
  const float middle = left + static_cast<float>(size.width) / 2.0f;
  auto* mask = node.GetComponent<engine::RectMask>();
  // The mask is reused when the level is drawn again, so the node never collects a second one
  // here.
  if (!mask) mask = &node.AddComponent<engine::RectMask>();
  mask->SetRect({middle, static_cast<float>(size.y) + static_cast<float>(size.height) / 2.0f},
                {static_cast<float>(size.width), static_cast<float>(size.height)});
  _frameCoffeView->SetWidth(size.width);
  // The 0.5 taken off is the x of the centre of column 0, where the liquid object itself stands. A
  // middle of 0.5 therefore leaves the sprites at local x 0.
  for (const std::string& path : _frameCoffeView->_widthPaths)
    if (engine::GameObject* obj = node.Find(path)) obj->GetTransform().localPosition.x = middle - 0.5f;
  // A negative water level means no liquid and hides it; level 0 still shows it, with its surface
  // in row -1.
  _frameCoffeView->SetActive(level.LevelWater() >= 0, level.LevelWater());
}

// ---- CoffeeAnimator ----

void CoffeeAnimator::Animate(std::int32_t level, bool delay, std::function<void()> callback) {
  _coffeeView = _levelView.GetCoffeeView();
  if (!_coffeeView) return;
  // The floor keeps the division for the speed finite when the configured time is zero.
  const float time = std::max(_setting.ChangeCoffeeTime(), 1e-4f);
  // The board's own y offset is added before the lookup: with Size().y at 2, level 3 becomes layer
  // level 5, which is cell row 4.
  _newpos = _coffeeView->GetLocalPositionLevel(level + _levelModel.Size().y);
  const engine::Vec3 now = _coffeeView->GetTransformCoffee().GetTransform().localPosition;
  _speed = (_newpos - now) * (1.0f / time);
  if (_speed.x == 0.0f && _speed.y == 0.0f && _speed.z == 0.0f) return;
  // The wait depends on the direction: a rising liquid uses the up delay, any other move the down
  // delay.
  const float wait = !delay ? 0.0f : _speed.y > 0.0f ? _setting.DelayCoffeeTimeUP() : _setting.DelayCoffeeTimeDown();
  _callback = std::move(callback);
  // One countdown covers both the wait and the travel. With 0.5 s of travel and 0.2 s of wait it
  // starts at 0.7, and the liquid stands still until less than 0.5 is left.
  _time = time + wait;
}

void CoffeeAnimator::CustomUpdate(float deltaTime) {
  if (_time <= 0.0f || !_coffeeView) return;
  _time -= deltaTime;
  auto& transform = _coffeeView->GetTransformCoffee().GetTransform();
  if (_time <= 0.0f) {
    // The last frame sets the exact target, so rounding and uneven frame times leave no offset.
    transform.localPosition = _newpos;
    // Taken first: the callback may start the next row.
    auto callback = std::move(_callback);
    // Cleared before the call, not after it: a callback that starts a new move stores its own
    // callback here, and clearing later would lose it.
    _callback = nullptr;
    if (callback) callback();
    return;
  }
  // Still waiting: the time left has not yet dropped below the travel time.
  if (_time >= _setting.ChangeCoffeeTime()) return;
  // Never past the row: the level view may have placed the liquid meanwhile.
  const auto step = [](float at, float speed, float target, float dt) {
    // Clamps in the direction of travel: from 2.4 at speed 2 with dt 0.1 the next value would be
    // 2.6, but a target of 2.5 stops it there. An axis with no speed keeps its value.
    const float next = at + speed * dt;
    return speed > 0.0f ? std::min(next, target) : speed < 0.0f ? std::max(next, target) : at;
  };
  engine::Vec3& p = transform.localPosition;
  p = {step(p.x, _speed.x, _newpos.x, deltaTime), step(p.y, _speed.y, _newpos.y, deltaTime),
       step(p.z, _speed.z, _newpos.z, deltaTime)};
}

// ---- BlockCoffeemachineView ----

void BlockCoffeemachineView::Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour,
                                        const IBlockAnimationClipProvider& animations, IVisualEffectsFactory& effects) {
  PoolableBlockView::Initialize(model, behaviour, animations, effects);
  if (!_resetState.empty()) StopAndPlayCustomAnimation(_resetState, 1.0f, false);
  // SetStateView takes health minus one, which matches the index into the dial angles.
  SetStateView(behaviour.ModuleHealth() - 1);
  _damaged = behaviour.OnModuleDamaged.Subscribe([this](IBlockModelBehaviour&) { OnModelDamageTaken(); });
  ArmIdle();
}

// With the default maximum of 4 the wait is between 1 and 4 seconds; a maximum below 1 gives
// exactly 1.
void BlockCoffeemachineView::ArmIdle() { _nextTimeIdle = Uniform(1.0f, std::max(1.0f, _maxTimeRandomIdle)); }

void BlockCoffeemachineView::PlayClip(const std::string& name) {
  if (!name.empty()) StopAndPlayCustomAnimation(name, 1.0f, false);
}

// Elements from index hp upwards are shown, so more coffee appears as health drops. Health 3
// passes hp 2 and shows only the third element; health 1 passes 0 and shows all three. The dial
// keeps its angle when the list has none for this hp.
void BlockCoffeemachineView::SetStateView(std::int32_t hp) {
  for (std::size_t i = 0; i < std::min<std::size_t>(3, _showCoffeeElementPaths.size()); ++i)
    if (engine::GameObject* element = Owner().Find(_showCoffeeElementPaths[i]))
      element->SetActive(static_cast<std::int32_t>(i) >= hp);
  engine::GameObject* arrow = _arrowPath.empty() ? nullptr : Owner().Find(_arrowPath);
  if (arrow && hp >= 0 && static_cast<std::size_t>(hp) < _angelArrow.size())
    arrow->GetTransform().localEulerAngles = {0.0f, 0.0f, _angelArrow[static_cast<std::size_t>(hp)]};
}

void BlockCoffeemachineView::OnModelDamageTaken() {
  IBlockModelBehaviour* layer = Behaviour();
  const std::int32_t health = layer ? layer->ModuleHealth() : 0;
  // At zero health, or with no behaviour, no clip starts and the idle wait is left as it was.
  if (health < 1) return;
  if (health == 2) PlayClip(_damage2hp);
  if (health == 1) PlayClip(_damage1hp);
  // A hit plays its clip only: the dial and the coffee showing are set when the view is made.
  ArmIdle();
}

void BlockCoffeemachineView::Update(float deltaTime) {
  PoolableBlockView::Update(deltaTime);
  // The countdown is off at zero or below, and it pauses while a block clip plays. After the idle
  // clip it stays off until a hit or a new Initialize arms it again.
  if (_nextTimeIdle <= 0.0f || (_blockAnimation && _blockAnimation->IsPlaying())) return;
  _nextTimeIdle -= deltaTime;
  if (_nextTimeIdle > 0.0f) return;
  IBlockModel* block = BlockBase();
  IBlockModelBehaviour* layer = Behaviour();
  if (!block || !layer) return;
  if (block->CurrentType() != layer->CurrentType()) {
    // Covered by an overlay: no idle until it is gone.
    ArmIdle();
    return;
  }
  const std::int32_t health = layer->ModuleHealth();
  // Anything below 2 falls to the one-health clip.
  PlayClip(health >= 3 ? _idleClip3hp : health == 2 ? _idleClip2hp : _idleClip1hp);
}

// ---- BlockDonutView ----

void BlockDonutView::Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour,
                                const IBlockAnimationClipProvider& animations, IVisualEffectsFactory& effects) {
  // A reused view may still carry the tint its last clip left, so the colour is restored before
  // the base class binds the new block.
  if (engine::GameObject* obj = _resetSpritePath.empty() ? nullptr : Owner().Find(_resetSpritePath))
    if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(engine::Color{255, 255, 255, 255});
  PoolableBlockView::Initialize(model, behaviour, animations, effects);
}

engine::ClipPlayer* BlockDonutView::StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed,
                                                         bool waitDestroy) {
  // The order is raised before the clip starts, so its first frame is already drawn above the
  // neighbours.
  if (anim == EBlockAnimationType::ON_ACTIVATION) SetDopOrder(200, true);
  return PoolableBlockView::StopAndPlayAnimation(anim, animationSpeed, waitDestroy);
}

// ---- BlockMarshmallowView ----

engine::ClipPlayer* BlockMarshmallowView::Idle() {
  // A player that was not found is looked up again at the next call.
  if (!_idle) {
    engine::GameObject* obj = _idlePath.empty() ? &Owner() : Owner().Find(_idlePath);
    _idle = obj ? obj->GetComponent<engine::ClipPlayer>() : nullptr;
  }
  return _idle;
}

void BlockMarshmallowView::Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour,
                                      const IBlockAnimationClipProvider& animations, IVisualEffectsFactory& effects) {
  PoolableBlockView::Initialize(model, behaviour, animations, effects);
  // With an empty path the idle player can be the very one the base class uses for block clips;
  // stopping it would cut off what the base has just set up.
  if (engine::ClipPlayer* idle = Idle(); idle && idle != _blockAnimation) idle->Stop();
  _timeRunIdle = Uniform(_minTimeIdle, _maxTimeIdle);
}

void BlockMarshmallowView::Update(float deltaTime) {
  PoolableBlockView::Update(deltaTime);
  // At zero or below the idle is spent and stays so until the next Initialize. Unlike the coffee
  // machine's, this countdown does not pause for other clips.
  if (_timeRunIdle <= 0.0f) return;
  _timeRunIdle -= deltaTime;
  if (_timeRunIdle > 0.0f) return;
  IBlockModel* block = BlockBase();
  IBlockModelBehaviour* layer = Behaviour();
  // The block's type differs from this layer's while something covers it; a new wait is drawn
  // rather than playing the clip unseen.
  if (block && layer && block->CurrentType() != layer->CurrentType()) {
    _timeRunIdle = Uniform(_minTimeIdle, _maxTimeIdle);
    return;
  }
  if (engine::ClipPlayer* idle = Idle(); idle && !_idleClip.empty()) idle->Play(_idleClip);
}

// ---- templates ----

void RegisterCoffeeComponents(engine::TemplateLibrary& templates) {
  // Looked up once and copied into the three block factories, which run after this function has
  // returned. An unknown layer name falls back to 0.
  const std::int32_t chipShakeLayer = templates.SortingLayers().ByName("Default").value_or(0);
  templates.RegisterComponent("CoffeeView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<CoffeeView>();
                                view._coffeePath = p.GetString("coffee", "Coffee");
                                view._widthPaths = engine::SplitNames(p.GetString("stretch"));
                                ReadAnimatedViewProperties(view, obj, p);
                                return view;
                              });
  templates.RegisterComponent(
      "BlockCoffeemachineView",
      [chipShakeLayer](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<BlockCoffeemachineView>();
        ReadPoolableBlockView(view, obj, p, chipShakeLayer);
        // Passing the field as the default keeps the class's own value when the template omits the
        // property.
        view._maxTimeRandomIdle = p.GetFloat("maxTimeRandomIdle", view._maxTimeRandomIdle);
        view._idleClip3hp = p.GetString("idle3hp");
        view._idleClip2hp = p.GetString("idle2hp");
        view._idleClip1hp = p.GetString("idle1hp");
        view._damage2hp = p.GetString("damage2hp");
        view._damage1hp = p.GetString("damage1hp");
        view._resetState = p.GetString("resetState");
        view._showCoffeeElementPaths = engine::SplitNames(p.GetString("coffeeElements"));
        view._arrowPath = p.GetString("arrow");
        view._angelArrow = p.GetFloats("arrowAngles");
        return view;
      });
  templates.RegisterComponent(
      "BlockDonutView",
      [chipShakeLayer](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<BlockDonutView>();
        ReadPoolableBlockView(view, obj, p, chipShakeLayer);
        view._resetSpritePath = p.GetString("resetSprite");
        return view;
      });
  templates.RegisterComponent(
      "BlockMarshmallowView",
      [chipShakeLayer](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<BlockMarshmallowView>();
        ReadPoolableBlockView(view, obj, p, chipShakeLayer);
        view._idlePath = p.GetString("idleAnimation");
        view._idleClip = p.GetString("idleClip");
        view._minTimeIdle = p.GetFloat("minTimeIdle", view._minTimeIdle);
        view._maxTimeIdle = p.GetFloat("maxTimeIdle", view._maxTimeIdle);
        return view;
      });
}

}  // namespace board
