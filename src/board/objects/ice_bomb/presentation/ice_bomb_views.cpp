#include "board/objects/ice_bomb/presentation/ice_bomb_views.h"

#include <algorithm>
#include <utility>

#include "board/objects/ice_bomb/ice_bomb.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- animator ----

void IceBombExplosionAnimator::AnimateExplosion(IBlockModel& blockIceBomb, std::function<void()> actionFreez) {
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
  _hashBlockAnimation.insert(&blockIceBomb);
  _animations.push_back(std::move(animation));
}

void IceBombExplosionAnimator::UpdateAnimation(BlockAnimation& animation) {
  const float now = static_cast<float>(_clock.TimeSinceStart());
  const float elapsed = now - animation.LastTime;
  if (elapsed <= 0.0f) return;
  if (animation.StartDelay > 0.0f) animation.StartDelay = std::max(0.0f, animation.StartDelay - elapsed);
  animation.LastTime = now;
}

void IceBombExplosionAnimator::CustomFixedUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) {
    if (i >= _animations.size()) continue;  // a freeze may have stopped everything
    UpdateAnimation(_animations[i]);
    if (_animations[i].StartDelay != 0.0f) continue;
    BlockAnimation done = std::move(_animations[i]);
    _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
    _hashBlockAnimation.erase(done.Block.get());
    if (done.Action) done.Action();
  }
}

void IceBombExplosionAnimator::CustomUpdate(float) {
  for (std::size_t i = _animations.size(); i-- > 0;) UpdateAnimation(_animations[i]);
}

void IceBombExplosionAnimator::StopAllAnimations() {
  _animations.clear();
  _hashBlockAnimation.clear();
}

// ---- counter view ----

engine::TextRenderer* PoolableIceBombView::Counter() {
  if (!_textResolved) {
    _textResolved = true;
    engine::GameObject* obj = _textPath.empty() ? &Owner() : Owner().Find(_textPath);
    _text = obj ? obj->GetComponent<engine::TextRenderer>() : nullptr;
    if (!_text) engine::Log::Error("ice bomb view '" + Owner().Name() + "': no text at '" + _textPath + "'");
  }
  return _text;
}

void PoolableIceBombView::OnBlockViewInitialized() {
  if (auto* text = Counter()) text->SetText("");
  // One template for every colour: the picture follows the bomb's chip colour.
  IBlockModelBehaviour* layer = _blockView ? _blockView->Behaviour() : nullptr;
  const auto colour = layer ? static_cast<std::int32_t>(layer->Chip()) : -1;
  if (colour >= 0 && static_cast<std::size_t>(colour) < _colorSprites.size())
    if (auto* sprite = Sprite()) sprite->SetSprite(_colorSprites[static_cast<std::size_t>(colour)]);
}

void PoolableIceBombView::SetTime(std::int32_t time) {
  if (auto* text = Counter()) text->SetText(std::to_string(time));
  if (!_counterAnimation) {
    engine::GameObject* obj = _counterAnimationPath.empty() ? &Owner() : Owner().Find(_counterAnimationPath);
    if (obj) _counterAnimation = obj->GetComponent<engine::ClipPlayer>();
  }
  if (_counterAnimation && !_counterClip.empty()) {
    _counterAnimation->Stop();
    _counterAnimation->Play(_counterClip);
  }
}

std::string PoolableIceBombView::Text() {
  auto* text = Counter();
  return text ? text->Text() : std::string();
}

void RegisterIceBombComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("PoolableIceBombView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<PoolableIceBombView>();
                                view._textPath = p.GetString("text", "Counter");
                                view._counterAnimationPath = p.GetString("counterAnimation");
                                view._counterClip = p.GetString("counterClip");
                                view._spritePath = p.GetString("sprite", "ViewRoot");
                                view._colorSprites = engine::SplitNames(p.GetString("variants"));
                                return view;
                              });
}

IceBombViewController::IceBombViewController(ILevelViewController& levelView, ILevelModel& level,
                                             IIceBombLevelDataModel& iceBombs)
    : _iceBombs(iceBombs) {
  _subscriptions +=
      levelView.OnBlockViewAdd.Subscribe([this](IBlockModel& block, IBlockView& view) { OnBlockViewAdd(block, view); });
  _subscriptions += _iceBombs.OnChangeTimeIceBomb.Subscribe([this](IIceBombModel& record) {
    const auto it = _views.find(&record.GetBlockModel());
    if (it != _views.end()) it->second->SetTime(record.Time());
  });
  _subscriptions += level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { _views.erase(&block); });
}

void IceBombViewController::OnBlockViewAdd(IBlockModel& block, IBlockView& view) {
  // A frozen bomb is found below its ice and shows its count too.
  IBlockModelBehaviour* layer = FindIceBombInBlock(block);
  if (!layer) return;
  PoolableBlockView* sub = view.GetPoolableBlockViewForBehaviour(*layer);
  if (!sub) return;
  auto* counter = sub->Object().GetComponent<PoolableIceBombView>();
  if (!counter) return;
  _views[&block] = counter;
  if (IIceBombModel* record = _iceBombs.GetIceBombModel(block)) counter->SetTime(record->Time());
}

PoolableIceBombView* IceBombViewController::ViewOf(const IBlockModel& block) const {
  const auto it = _views.find(&block);
  return it == _views.end() ? nullptr : it->second;
}

}  // namespace board
