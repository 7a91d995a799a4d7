/*
 * Draws the portal markers and plays a block's passage between them. StartDraw makes an entry and
 * an exit marker for each portal of the level, keyed by the record's address, and the animator
 * later finds them by that same address. A passage shrinks the view at the entry, then grows it at
 * the exit. Frame and fixed updates both advance the scale from one clock, but only the fixed
 * update changes the stage. A passage that completes, or whose block is destroyed, raises
 * OnAnimationFinish, on which the mechanic unlocks the cells.
 */
#include "board/objects/portal/presentation/portal_views.h"

#include <algorithm>

#include "board/loop/movement/animation_walk.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/model/portal_level_data.h"
#include "board/presentation/views/block_view.h"
#include "engine/app/application.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

constexpr engine::Vec3 kFullScale{1.0f, 1.0f, 1.0f};

}  // namespace

void BlockPortalView::Activate() {
  engine::GameObject* effect = Owner().Find(effectName);
  if (effect == nullptr) return;
  // Turning it off first matters: an effect still active from an earlier passage would see no
  // change from SetActive(true) alone.
  effect->SetActive(false);
  effect->SetActive(true);
}

void BlockPortalView::Dispose() {
  if (!Owner().IsDestroying()) Owner().Destroy();
}

BlockPortalViewFactory::BlockPortalViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                                               std::string portalInView, std::string portalOutView)
    : _templates(templates),
      _scene(scene),
      _portalInView(std::move(portalInView)),
      _portalOutView(std::move(portalOutView)) {}

engine::WeakRef<BlockPortalView> BlockPortalViewFactory::Create(const std::string& templateName) {
  engine::GameObject& object = _templates.Instantiate(templateName, _scene);
  auto* view = object.GetComponent<BlockPortalView>();
  // A template drawn without the component still makes a marker, one without an effect.
  if (view == nullptr) view = &object.AddComponent<BlockPortalView>();
  return object.Weak(view);
}

std::pair<IBlockPortalView*, IBlockPortalView*> PortalViewController::GetPortalViews(
    const BlockPortalData& portal) const {
  const auto it = _portals.find(&portal);
  if (it == _portals.end()) return {nullptr, nullptr};
  return {it->second.first.Get(), it->second.second.Get()};
}

void PortalViewController::InitView(ILevelViewTransform& root) {
  _levelView = &root;
  _portalsRoot = root.ViewRoot().CreateChild("_Portals").Weak();
  _portals.clear();
}

void PortalViewController::DisposeAll() {
  for (auto& [portal, pair] : _portals)
    for (BlockPortalView* view : {pair.first.Get(), pair.second.Get()}) {
      if (view == nullptr) continue;
      // The layer controller is told before the view's object is destroyed, while the reference is
      // still valid.
      if (_animatedLayerController != nullptr) _animatedLayerController->UnsubscribeView(*view);
      view->Dispose();
    }
  _portals.clear();
}

engine::WeakRef<BlockPortalView> PortalViewController::Place(engine::WeakRef<BlockPortalView> view, Vector2Int cell) {
  if (BlockPortalView* v = view.Get()) {
    v->Object().SetParent(_portalsRoot.Get(), false);
    const engine::Vec3 p = _levelView->TransformPosition(cell);
    // Only x and y come from the cell; the depth of the transformed position is dropped.
    v->Object().SetWorldPosition({p.x, p.y});
    if (_animatedLayerController != nullptr) _animatedLayerController->SubscribeView(*v);
  }
  return view;
}

void PortalViewController::StartDraw(const ILevelModel& level, engine::Vec3) {
  // Old markers go before the checks, so a level without data, or a call before InitView, draws
  // nothing new and keeps nothing old.
  DisposeAll();
  const LevelData* data = level.CurrentData();
  if (data == nullptr || _levelView == nullptr) return;
  for (const BlockPortalData& portal : data->Of<PortalLevelData>().Portals) {
    auto entry = Place(_portalViewFactory.CreateViewPortalIn(), portal.PositionIn);
    auto exit = Place(_portalViewFactory.CreateViewPortalOut(), portal.PositionOut);
    _portals[&portal] = {std::move(entry), std::move(exit)};
  }
}

BlockPortalAnimator::BlockPortalAnimator(ILevelModel& level, ILevelViewController& levelView,
                                         IPortalViewController& portalViews, const engine::ITimeSource& time)
    : _levelView(levelView), _portalViews(portalViews), _time(time) {
  _onBlockDestroy = level.OnBlockDestroy.Subscribe([this](IBlockModel& block) {
    // The view keeps the scale and place it had.
    const auto it = _hashBlockAnimation.find(&block);
    if (it == _hashBlockAnimation.end()) return;
    // This copy keeps the record and its block alive once Remove has taken it out of both
    // containers, so the block can still be reported.
    const auto animation = it->second;
    Remove(animation);
    OnAnimationFinish.Raise(*animation->Block);
  });
}

void BlockPortalAnimator::AnimateMovement(IBlockModel& block, const BlockPortalData& portal) {
  auto animation = std::make_shared<BlockAnimation>();
  animation->Block = block.shared_from_this();
  animation->View = _levelView.GetBlockView(block);
  animation->Target = _levelView.TransformPosition(portal.PositionOut);
  animation->Portal = &portal;
  animation->LastTime = _time.TimeSinceStart();
  if (auto old = _hashBlockAnimation.find(&block); old != _hashBlockAnimation.end()) Remove(old->second);
  _hashBlockAnimation[&block] = animation;
  _animations.push_back(std::move(animation));
}

void BlockPortalAnimator::Advance(BlockAnimation& animation, double now) const {
  const double elapsed = now - animation.LastTime;
  if (elapsed <= 0.0 || animation.View == nullptr) return;
  const engine::Vec3 goal = animation.Stage == 0 ? _minScale : kFullScale;
  // At 20 per second, 0.02 s since the last advance allows a change of 0.4, so the shrink from 1
  // to 0.3 takes more than one such step.
  animation.View->SetScale(MoveTowards(animation.View->Scale(), goal, static_cast<float>(elapsed) * animation.Speed));
  // Moving LastTime on lets the frame and fixed updates share the elapsed time: whichever runs
  // second adds only what is left.
  animation.LastTime = now;
}

bool BlockPortalAnimator::AtGoal(const BlockAnimation& animation) const {
  if (animation.View == nullptr) return true;
  // Exact equality works because MoveTowards ends on the goal itself instead of overshooting it.
  return animation.View->Scale() == (animation.Stage == 0 ? _minScale : kFullScale);
}

void BlockPortalAnimator::CustomUpdate(float) {
  const double now = _time.TimeSinceStart();
  for (auto it = _animations.rbegin(); it != _animations.rend(); ++it) Advance(**it, now);
}

void BlockPortalAnimator::CustomFixedUpdate(float) {
  const double now = _time.TimeSinceStart();
  WalkNewestFirst(_animations, _hashBlockAnimation, [&](const std::shared_ptr<BlockAnimation>& animation) {
    Advance(*animation, now);
    if (!AtGoal(*animation)) return;
    const auto [entry, exit] = _portalViews.GetPortalViews(*animation->Portal);
    if (animation->Stage == 0) {
      // The view jumps to the exit while at its smallest, and the passage waits for a later fixed
      // step even if time is left over from the shrink.
      animation->Stage = 1;
      if (animation->View != nullptr) animation->View->SetPosition(animation->Target);
      if (entry != nullptr) entry->Activate();
      return;
    }
    if (exit != nullptr) exit->Activate();
    // Removed before the event, so a listener asking IsAnimating about this block already gets
    // false.
    Remove(animation);
    OnAnimationFinish.Raise(*animation->Block);
  });
}

// HaveAnimations reads the list and IsAnimating the map, so a passage has to leave both together.
void BlockPortalAnimator::Remove(const std::shared_ptr<BlockAnimation>& animation) {
  _hashBlockAnimation.erase(animation->Block.get());
  _animations.erase(std::remove(_animations.begin(), _animations.end(), animation), _animations.end());
}

void BlockPortalAnimator::StopAllAnimations() {
  _animations.clear();
  _hashBlockAnimation.clear();
}

void BlockPortalAnimator::Dispose() {
  _onBlockDestroy.Reset();
  OnAnimationFinish.Clear();
  StopAllAnimations();
}

}  // namespace board
