/*
 * Draws mark generators and keeps the idle loops of marks in step. The view controller creates a
 * view from the template whenever a generator is put, and the view places itself over the
 * generator's cells, starts the idle clip and destroys its own object when the model is destroyed.
 * While following, the view copies a block view's position and scale each late update. The level
 * view must have been passed in through InitView before the first generator is put. The
 * registration at the end fills the components from template properties.
 */
#include "board/objects/mark_generator/presentation/mark_generator_views.h"

#include <algorithm>
#include <cmath>

#include "board/objects/mark_generator/presentation/mark_fly.h"
#include "board/presentation/views/block_view.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- MarkGeneratorAnimation ----

void MarkGeneratorAnimation::PlayAnimation(EMarkGeneratorState state) {
  // The first entry wins when a state is listed twice.
  const auto it = std::find_if(_animations.begin(), _animations.end(),
                               [state](const AnimationInfo& info) { return info.MarkGeneratorState == state; });
  if (it == _animations.end() || !_animation || !_animation->HasClip(it->AnimationName)) return;
  _animation->Play(it->AnimationName);
}

void MarkGeneratorAnimation::StopAnimation() {
  if (_animation) _animation->Stop();
}

// ---- MarkGeneratorView ----

void MarkGeneratorView::Initialize(IMarkGeneratorModel& generator, ILevelViewTransform& viewTransform,
                                   IVisualEffectsFactory*) {
  // Paths are resolved only while the list is empty, so a second Initialize does not add the same
  // views again. A path without a flight view is logged and skipped, so Marks() can be shorter
  // than the path list.
  if (_flyingMarks.empty())
    for (const std::string& path : _flyingMarkPaths) {
      engine::GameObject* obj = Owner().Find(path);
      if (MarkFlyView* fly = obj ? obj->GetComponent<MarkFlyView>() : nullptr)
        _flyingMarks.push_back(fly);
      else
        engine::Log::Error("mark generator view '" + Owner().Name() + "': no flight view at '" + path + "'");
    }
  // Without a box the view keeps the position and scale of its template.
  if (const auto box = BoxOfCells(generator.Parts(), viewTransform)) {
    Owner().SetWorldPosition({box->centre.x, box->centre.y});
    // The template is drawn for one cell: it grows to the generator's longer side.
    const auto scale = static_cast<float>(box->LongerSide());
    // One factor on all axes keeps the picture's proportions: a generator of 2 by 3 cells is
    // scaled by 3, not stretched.
    Owner().GetTransform().localScale = {scale, scale, scale};
  }
  _onModelDestroy = generator.OnDestroy.Subscribe([this](IMarkGeneratorModel&) {
    // The token is the running handler's own: it ends with the object.
    Owner().Destroy();
  });
  PlayAnimation(EMarkGeneratorState::Idle);
}

// Follows at once, so the view does not wait for the next late update to reach the block. The
// block view is only borrowed and must stay valid until StopFollowing, because Follow asks it
// whether it is destroyed.
void MarkGeneratorView::StartFollowing(IBlockView& blockView) {
  _isFollowing = true;
  _followBlockView = &blockView;
  Follow();
}

// The view keeps the last copied position and scale; the size set by Initialize is not restored.
void MarkGeneratorView::StopFollowing() {
  _isFollowing = false;
  _followBlockView = nullptr;
}

void MarkGeneratorView::Follow() {
  // A view taken off the board leaves the generator where it last stood.
  if (!_followBlockView || _followBlockView->Destroyed()) return;
  const engine::Vec3 p = _followBlockView->Position();
  Owner().SetWorldPosition({p.x, p.y});
  Owner().GetTransform().localScale = _followBlockView->Scale();
}

void MarkGeneratorView::LateUpdate(float) {
  if (_isFollowing) Follow();
}

// ---- MarkGeneratorViewController ----

MarkGeneratorViewController::MarkGeneratorViewController(ILevelDataModel<IMarkGeneratorModel>& generators,
                                                         IBlockViewFactory& blockViewFactory,
                                                         IVisualEffectsFactory& effects,
                                                         IAnimatedLayerController* animatedLayerController,
                                                         std::string markGeneratorView)
    : _blockViewFactory(blockViewFactory),
      _effects(effects),
      _animatedLayerController(animatedLayerController),
      _template(std::move(markGeneratorView)) {
  // Generators put before this subscription get no view, so the controller has to exist before the
  // level's generators are put.
  _subscriptions +=
      generators.OnPut.Subscribe([this](IMarkGeneratorModel& generator) { CreateMarkGeneratorView(generator); });
  // Only the map entry goes here; the view's own subscription to the model destroys the object.
  _subscriptions +=
      generators.OnDestroy.Subscribe([this](IMarkGeneratorModel& generator) { _views.erase(&generator); });
}

void MarkGeneratorViewController::CreateMarkGeneratorView(IMarkGeneratorModel& generator) {
  // Generators come only after the level view has initialised; without it nothing is drawn.
  if (_levelViewTransform == nullptr) return;
  auto* view = CreateLayerView<MarkGeneratorView>(_blockViewFactory, _template, _levelViewTransform->ViewRoot());
  if (view == nullptr) return;
  view->Initialize(generator, *_levelViewTransform, &_effects);
  if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
  // The reference is weak because the view's object can go before its generator does. The entry is
  // made last, so a generator whose view could not be created has none.
  _views[&generator] = view->Owner().Weak(view);
}

// An unknown generator and one whose view is already gone both give null, so callers must check.
IMarkGeneratorView* MarkGeneratorViewController::GetMarkGeneratorView(const IMarkGeneratorModel& generator) const {
  const auto it = _views.find(&generator);
  if (it == _views.end() || !it->second) return nullptr;
  return it->second.Get();
}

// Stops reacting to generators and forgets the views, but does not destroy their objects.
void MarkGeneratorViewController::Dispose() {
  _subscriptions.Clear();
  _views.clear();
}

// ---- Mark2View ----

void Mark2View::OnBlockViewInitialized() {
  if (!_idleAnimation) {
    // An empty path means the clip player sits on this object itself. If nothing is found the
    // pointer stays null, and the next initialisation looks again.
    engine::GameObject* obj = _idleAnimationPath.empty() ? &Owner() : Owner().Find(_idleAnimationPath);
    _idleAnimation = obj ? obj->GetComponent<engine::ClipPlayer>() : nullptr;
  }
  if (!_idleAnimation || !_idleAnimation->HasClip(_idleClip)) return;
  _idleAnimation->Stop();
  _idleAnimation->Play(_idleClip);
  // Sets the loop to where the clock says it should be: with a clip of 2 s and a clock at 7.5 s
  // the remainder is 1.5 s, so the phase is 0.75. Marks with equal clip lengths therefore agree
  // whenever they were made. A length of zero is skipped, as it would be divided by.
  if (engine::ClipState* state = _idleAnimation->State(_idleClip); state && state->Length() > 0.0f) {
    const double time = Owner().GetScene().Clock().time;
    state->SetNormalizedTime(static_cast<float>(std::fmod(time, state->Length()) / state->Length()));
  }
}

// ---- templates ----

namespace {

// The state names accepted in the "clips" property; a new state needs a row here before a template
// can give it a clip.
const std::pair<const char*, EMarkGeneratorState> kStates[] = {
    {"Idle", EMarkGeneratorState::Idle},
    {"Damage1", EMarkGeneratorState::Damage1},
    {"Idle1", EMarkGeneratorState::Idle1},
    {"Damage2", EMarkGeneratorState::Damage2},
    {"Idle2", EMarkGeneratorState::Idle2},
    {"Damage3", EMarkGeneratorState::Damage3},
    {"Idle3", EMarkGeneratorState::Idle3},
    {"Activation", EMarkGeneratorState::Activation},
    {"DamageFull", EMarkGeneratorState::DamageFull},
};

}  // namespace

void RegisterMarkGeneratorComponents(engine::TemplateLibrary& templates) {
  using engine::Component;
  using engine::GameObject;
  using engine::TemplateProperties;
  templates.RegisterComponent("MarkGeneratorView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& view = obj.AddComponent<MarkGeneratorView>();
    // The clip player must already be on the object when this component is built; otherwise the
    // pointer is null and the state clips do not play.
    view._markGeneratorAnimation._animation = obj.GetComponent<engine::ClipPlayer>();
    for (const std::string& entry : engine::SplitNames(p.GetString("clips"))) {
      // Splits at the first '=', so "Idle=A=B" gives the state Idle and the clip "A=B".
      const auto eq = entry.find('=');
      const std::string state = entry.substr(0, eq);
      const auto known =
          std::find_if(std::begin(kStates), std::end(kStates), [&state](const auto& s) { return state == s.first; });
      // The missing '=' needs its own test: for a bare "Idle" the state is the whole entry and
      // would be found in the table. The push below relies on Fail not returning, since it reads
      // known.
      if (eq == std::string::npos || known == std::end(kStates))
        p.Fail("clips", "'" + entry + "' is no State=Clip entry of a generator state");
      view._markGeneratorAnimation._animations.push_back({known->second, entry.substr(eq + 1)});
    }
    view._flyingMarkPaths = engine::SplitNames(p.GetString("flyingMarks"));
    ReadAnimatedViewProperties(view, obj, p);
    return view;
  });
  templates.RegisterComponent("Mark2View", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& view = obj.AddComponent<Mark2View>();
    view._idleAnimationPath = p.GetString("idleAnimation");
    // The member's initial value serves as the fallback, so the default clip name is written only
    // in the class.
    view._idleClip = p.GetString("idleClip", view._idleClip);
    return view;
  });
}

}  // namespace board
