/*
 * Supplies the touch code with a view's colliders, searched for once and then kept, and its
 * interaction models, looked up afresh on each call, and lets templates create the view.
 */
#include "meta/interaction/presentation/interactable_object_view.h"

#include "engine/scene/template_library.h"
#include "engine/world/colliders.h"

namespace meta {

const std::vector<engine::Component*>& InteractableObjectView::Colliders() const {
  if (!_collected) {
    // Gathered once: the colliders of a tappable part are made with it.
    _collected = true;
    // An empty result is remembered too, so a collider added below the object after the first call
    // does not appear in the list.
    std::vector<engine::Collider*> found;
    Owner().GetComponentsInChildren(found);
    _colliders.assign(found.begin(), found.end());
  }
  return _colliders;
}

std::vector<IObjectInteractionModel*> InteractableObjectView::Interactions() const {
  return Owner().GetComponents<IObjectInteractionModel>();
}

void RegisterInteractableObjectView(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("InteractableObjectView", [](engine::GameObject& object,
                                                           const engine::TemplateProperties& p) -> engine::Component& {
    auto& view = object.AddComponent<InteractableObjectView>();
    view.SetEnabled(p.GetBool("enabled", true));
    return view;
  });
}

}  // namespace meta
