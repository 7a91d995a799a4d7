/*
 * Plays the show and hide clips of registered board layers, then passes the same direction on to
 * further controllers such as the panels. The registry holds views weakly;
 * FieldAnimationController first prunes it, then walks a snapshot of the live views. Panels also
 * hide on their own when the curtains start to animate. The functions that read template
 * properties supply each view's clip player and clip names, and until they have run a view plays
 * nothing.
 */
#include "board/presentation/field/field_animation.h"

#include <algorithm>

#include "app/curtains.h"
#include "board/presentation/field/field_animation_controllers.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {
void PlayClip(AbstractAnimatedView& view, const std::string& name) {
  // Quietly does nothing for an object on its way out, a view without a clip player or an unnamed
  // clip, so callers need no checks of their own.
  if (view.Owner().IsDestroying() || !view.viewAnimation || name.empty()) return;
  view.viewAnimation->Play(name);
}
}  // namespace

void AbstractAnimatedView::Show() { PlayClip(*this, showAnimName); }
void AbstractAnimatedView::Hide() { PlayClip(*this, hideAnimName); }

void LayerAnimation::PlayShow() {
  if (anim && !showAnimName.empty()) anim->Play(showAnimName);
}

void LayerAnimation::PlayHide() {
  if (anim && !hideAnimName.empty()) anim->Play(hideAnimName);
}

// Names other than these two are ignored, so clips on the same object may carry events meant for
// other receivers.
void LayerAnimation::OnClipEvent(std::string_view name) {
  if (name == "PlayShow") PlayShow();
  if (name == "PlayHide") PlayHide();
}

void RegisterLayerAnimationComponent(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("LayerAnimation",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<LayerAnimation>();
                                const std::string path = p.GetString("animation");
                                engine::GameObject* target = path.empty() ? &obj : obj.Find(path);
                                view.anim = target ? target->GetComponent<engine::ClipPlayer>() : nullptr;
                                // A missing clip player counts as a property failure here, whether
                                // the path led nowhere or the object found has no player.
                                // ReadAnimatedViewProperties accepts the same case silently.
                                if (!view.anim) p.Fail("animation", "no clip player at '" + path + "'");
                                view.showAnimName = p.GetString("showAnimName");
                                view.hideAnimName = p.GetString("hideAnimName");
                                return view;
                              });
}

// Duplicates are not filtered: a view subscribed twice is listed twice and plays twice, and each
// UnsubscribeView call takes out one entry.
void AnimatedLayerController::SubscribeView(AbstractAnimatedView& view) { _views.push_back(view.Owner().Weak(&view)); }

void AnimatedLayerController::UnsubscribeView(AbstractAnimatedView& view) {
  auto it = std::find_if(_views.begin(), _views.end(), [&](const auto& ref) { return ref.Get() == &view; });
  if (it != _views.end()) _views.erase(it);
}

// Returns a separate list, so a view that subscribes or unsubscribes while a caller walks it does
// not upset the loop. The pointers are raw and meant for immediate use.
std::vector<AbstractAnimatedView*> AnimatedLayerController::GetViews() const {
  std::vector<AbstractAnimatedView*> out;
  for (const auto& ref : _views)
    if (auto* v = ref.Get()) out.push_back(v);
  return out;
}

void AnimatedLayerController::CheckNulls() {
  // An object being destroyed may still resolve through its weak reference, so that state is
  // tested too, after the null test that makes the access valid.
  _views.erase(std::remove_if(_views.begin(), _views.end(),
                              [](const auto& ref) { return !ref.Get() || ref->Owner().IsDestroying(); }),
               _views.end());
}

void FieldAnimationController::AnimatedShow() {
  _layers.CheckNulls();
  for (auto* view : _layers.GetViews()) view->Show();
  // Controllers are called without a null test, so the list given to the constructor must hold
  // valid pointers that outlive this object.
  for (auto* controller : _controllers) controller->Show();
}

void FieldAnimationController::AnimatedHide() {
  _layers.CheckNulls();
  for (auto* view : _layers.GetViews()) view->Hide();
  for (auto* controller : _controllers) controller->Hide();
}

PanelAnimationController::PanelAnimationController(app::ICurtainsController* curtains, ui::IPanelView* goalsPanel,
                                                   ui::IPanelView* toolPanel)
    : _goalsPanel(goalsPanel), _toolPanel(toolPanel) {
  // The callback captures this, so the subscription is kept in a member that Dispose can reset.
  if (curtains) _curtainsSubscription = curtains->OnAnimationStart.Subscribe([this] { Hide(); });
}

void PanelAnimationController::Show() {
  if (_goalsPanel) _goalsPanel->Show();
  if (_toolPanel) _toolPanel->Show();
}

void PanelAnimationController::Hide() {
  if (_goalsPanel) _goalsPanel->Hide();
  if (_toolPanel) _toolPanel->Hide();
}

void ReadAnimatedViewProperties(AbstractAnimatedView& view, engine::GameObject& obj,
                                const engine::TemplateProperties& properties) {
  const std::string path = properties.GetString("animation");
  engine::GameObject* target = path.empty() ? &obj : obj.Find(path);
  // A null result is allowed: PlayClip then skips the view.
  view.viewAnimation = target ? target->GetComponent<engine::ClipPlayer>() : nullptr;
  view.showAnimName = properties.GetString("showAnimName");
  view.hideAnimName = properties.GetString("hideAnimName");
}

void ReadMarkerViewProperties(AbstractAnimatedView& view, engine::GameObject& obj,
                              const engine::TemplateProperties& properties) {
  // The clip player is looked up once, at this moment, so it must already be on the object.
  view.viewAnimation = obj.GetComponent<engine::ClipPlayer>();
  view.showAnimName = properties.GetString("showAnimation");
  view.hideAnimName = properties.GetString("hideAnimation");
}

}  // namespace board
