/*
 * Implements what a character object offers to the rest of the scene: a tap part, a body that can
 * be hidden, a notice before removal, and props that are shown and hidden. Other objects are held
 * through weak references and looked up at each use, so one that has been destroyed is skipped.
 * Props are bound lazily from type and path pairs, and the prop lists store positions in the bound
 * table, not the objects themselves.
 */
#include "meta/characters/presentation/character_views.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "meta/interaction/object_interaction.h"

namespace meta {

IInteractableObjectView* CharacterView::InteractableObject() const {
  // The raw pointer cannot tell whether its object still exists, so the weak owner is asked first.
  return _interactableOwner.Get() ? _interactableObjectView : nullptr;
}

void CharacterView::SetInteractableObject(engine::Component* view) {
  // A null component, or one of another kind, casts to null and clears both fields; the owner is
  // read only after the cast has succeeded.
  _interactableObjectView = dynamic_cast<IInteractableObjectView*>(view);
  _interactableOwner = _interactableObjectView ? view->Owner().Weak() : engine::WeakRef<engine::GameObject>{};
}

void CharacterView::SetEnabled(bool isEnabled) {
  if (engine::GameObject* body = _meshRenderer.Get()) body->SetActive(isEnabled);
}

void CharacterView::RemoveCharacter() {
  // Raised while the object still exists, because handlers such as the tap registrator's still
  // need to get the tap part from the view.
  OnBeforeDestroy.Raise(*this);
  OnBeforeDestroy.Clear();
  Owner().Destroy();
}

void CharacterProbsView::SetProbPaths(std::vector<std::pair<contracts::ECharacterProbType, std::string>> paths) {
  _paths = std::move(paths);
  _bound = false;
}

void CharacterProbsView::Bind() const {
  if (_bound) return;
  // Set before the search, so a missing path is logged once per binding and not at each use.
  _bound = true;
  _probs.clear();
  for (const auto& [type, path] : _paths) {
    engine::GameObject* actor = Owner().Find(path);
    if (!actor) {
      engine::Log::Error("CharacterProbsView '" + Owner().Name() + "': no prop object at '" + path + "' for " +
                         std::string(contracts::ProbTypeName(type)));
      // A missing prop takes no place in the table, so indices follow _probs and not _paths: if
      // the first of two paths is missing, the second prop has index 0.
      continue;
    }
    actor->SetActive(false);
    _probs.push_back({type, actor->Weak()});
  }
}

const std::vector<CharacterProbsData>& CharacterProbsView::Probs() const {
  Bind();
  return _probs;
}

void CharacterProbsView::Show(std::size_t index, bool value) const {
  // Does not bind by itself; the indices come from ChangeProbsActivity, which has called Probs()
  // first.
  if (index >= _probs.size()) return;
  if (engine::GameObject* actor = _probs[index].ActorObject.Get()) actor->SetActive(value);
}

void CharacterProbsView::Enable(const ProbsList& list, bool value) const {
  for (std::size_t index : list) Show(index, value);
}

void CharacterProbsView::ChangeProbsActivity(contracts::ECharacterProbType probsType, bool active, ProbsList& probsList,
                                             bool immediately) {
  const auto& probs = Probs();
  const auto first = std::find_if(probs.begin(), probs.end(),
                                  [probsType](const CharacterProbsData& data) { return data.Probs == probsType; });
  if (first == probs.end()) return;
  const auto index = static_cast<std::size_t>(first - probs.begin());
  // Added when hiding too, so the first prop of the type is hidden even if it was shown through
  // the other list. With props 0 and 2 of one type and a list of {2}, hiding makes it {2, 0},
  // hides both and leaves it empty.
  if (std::find(probsList.begin(), probsList.end(), index) == probsList.end()) probsList.push_back(index);
  if (active) {
    if (immediately) Show(index, true);
    return;
  }
  const auto ofType = [&](std::size_t entry) { return entry < probs.size() && probs[entry].Probs == probsType; };
  for (std::size_t entry : probsList)
    if (ofType(entry)) Show(entry, false);
  std::erase_if(probsList, ofType);
}

void RegisterCharacterViewComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "CharacterProbsView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        std::vector<std::pair<contracts::ECharacterProbType, std::string>> paths;
        std::stringstream list(p.GetString("probs"));
        for (std::string item; std::getline(list, item, ',');) {
          // Only the first colon divides type from path, so "BOX: Rig/A:B" gives the path
          // "Rig/A:B". An empty piece between two commas has no colon and is reported through
          // Fail.
          const auto colon = item.find(':');
          const auto trim = [](std::string text) {
            const auto first = text.find_first_not_of(" \t");
            return first == std::string::npos ? std::string()
                                              : text.substr(first, text.find_last_not_of(" \t") - first + 1);
          };
          if (colon == std::string::npos) p.Fail("probs", "'" + trim(item) + "' is not 'TYPE: path'");
          const std::string name = trim(item.substr(0, colon));
          const auto type = contracts::ProbTypeFromString(name);
          if (!type) p.Fail("probs", "'" + name + "' names no prop");
          paths.emplace_back(*type, trim(item.substr(colon + 1)));
        }
        auto& view = object.AddComponent<CharacterProbsView>();
        view.SetProbPaths(std::move(paths));
        return view;
      });
}

}  // namespace meta
