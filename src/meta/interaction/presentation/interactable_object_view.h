#pragma once
// A tappable part of the home world: its colliders are the ones on its object and below
// it, its interaction models the ones on its object, in component order. Templates name
// it "InteractableObjectView" {"enabled": true}.

#include <vector>

#include "meta/interaction/object_interaction.h"

namespace engine {
class TemplateLibrary;
}

namespace meta {

class InteractableObjectView : public engine::Component, public IInteractableObjectView {
 public:
  const std::vector<engine::Component*>& Colliders() const override;
  std::vector<IObjectInteractionModel*> Interactions() const override;
  engine::GameObject& ActorObject() const override { return Owner(); }
  bool Enabled() const override { return _interactable; }
  void SetEnabled(bool enabled) override { _interactable = enabled; }

 private:
  bool _interactable = true;
  mutable bool _collected = false;
  mutable std::vector<engine::Component*> _colliders;
};

void RegisterInteractableObjectView(engine::TemplateLibrary& templates);

}  // namespace meta
