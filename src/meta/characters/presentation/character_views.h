#pragma once
// The scene components every character object carries besides its walk and its
// animations: the character view (where bubbles anchor, the body that can be hidden
// while the object stays, the tap target, and the word before the object goes) and the
// props view (what the character can hold in a hand, with the two lists of props taken
// up for a moment and of props kept across cutscenes and restarts).

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "contracts/characters/character_views.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
}

namespace meta {

class IInteractableObjectView;

class CharacterView : public engine::Component {
 public:
  // Raised by RemoveCharacter just before the object is destroyed; its handlers are then
  // dropped.
  engine::Event<CharacterView&> OnBeforeDestroy;

  // Nullptr for a character nobody can tap.
  IInteractableObjectView* InteractableObject() const;
  void SetInteractableObject(engine::Component* view);
  engine::GameObject* BubbleParent() const { return _bubbleParent.Get(); }
  void SetBubbleParent(engine::GameObject& parent) { _bubbleParent = parent.Weak(); }
  // The object whose renderers draw the body.
  void SetMeshRenderer(engine::GameObject& body) { _meshRenderer = body.Weak(); }
  // Hides or shows the body; the object itself stays active and goes on updating.
  void SetEnabled(bool isEnabled);
  engine::Transform& Transform() const { return Owner().GetTransform(); }
  void RemoveCharacter();

 private:
  engine::WeakRef<engine::GameObject> _bubbleParent;
  engine::WeakRef<engine::GameObject> _meshRenderer;
  engine::WeakRef<engine::GameObject> _interactableOwner;
  IInteractableObjectView* _interactableObjectView = nullptr;
};

struct CharacterProbsData {
  contracts::ECharacterProbType Probs = contracts::ECharacterProbType::HOTDOG;
  engine::WeakRef<engine::GameObject> ActorObject;
};

class CharacterProbsView : public engine::Component {
 public:
  // The props by type and path below the view's object, bound at the first use; each
  // prop's object is hidden until it is shown.
  void SetProbPaths(std::vector<std::pair<contracts::ECharacterProbType, std::string>> paths);

  const std::vector<CharacterProbsData>& Probs() const;
  // Entries of Probs(), by index.
  using ProbsList = std::vector<std::size_t>;
  const ProbsList& ActiveProbs() const { return _activeProbs; }
  const ProbsList& CachedProbs() const { return _cachedProbs; }

  // Showing puts the first prop of the type on the list (and shows it now when
  // `immediately`, else when the list is next shown); hiding puts it there too, then
  // hides every entry of the type on the list and takes them all off. A type the
  // character does not carry changes nothing.
  void ChangeProbsActivity(contracts::ECharacterProbType probsType, bool active, ProbsList& probsList,
                           bool immediately);
  void SetProbsActive(contracts::ECharacterProbType type, bool active, bool immediately) {
    ChangeProbsActivity(type, active, _activeProbs, immediately);
  }
  void SetProbsActiveAndCache(contracts::ECharacterProbType type, bool active, bool immediately) {
    ChangeProbsActivity(type, active, _cachedProbs, immediately);
  }
  void EnableActiveProbs(bool value) { Enable(_activeProbs, value); }
  void EnableCachedProbs(bool value) { Enable(_cachedProbs, value); }

 private:
  void Bind() const;
  void Enable(const ProbsList& list, bool value) const;
  void Show(std::size_t index, bool value) const;

  std::vector<std::pair<contracts::ECharacterProbType, std::string>> _paths;
  mutable bool _bound = false;
  mutable std::vector<CharacterProbsData> _probs;
  ProbsList _activeProbs;
  ProbsList _cachedProbs;
};

// "CharacterProbsView" {"probs": "BOX: Rig/ArmRight/Box, BROOM: Rig/ArmLeft/Broom"}
// (prop type and path below the view's object, in the order the character carries them).
void RegisterCharacterViewComponents(engine::TemplateLibrary& templates);

}  // namespace meta
