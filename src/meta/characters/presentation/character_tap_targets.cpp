#include "meta/characters/presentation/character_tap_targets.h"

#include <nlohmann/json.hpp>

#include "contracts/characters/character_id.h"
#include "meta/characters/presentation/character_factory.h"
#include "meta/interaction/presentation/interactable_object_view.h"

namespace meta {

engine::Result<CharacterTapLines> ReadCharacterTapLines(const std::string& text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return engine::LoadError{"", "", "not a JSON object of characters"};
  CharacterTapLines out;
  for (const auto& [name, lines] : json.items()) {
    if (!contracts::CharacterIdFromName(name)) return engine::LoadError{"", name, "names no character"};
    if (!lines.is_array()) return engine::LoadError{"", name, "is not a list of text keys"};
    auto& keys = out.Lines[name];
    for (const auto& key : lines) {
      if (!key.is_string() || key.get<std::string>().empty())
        return engine::LoadError{"", name, "holds a line that is not a text key"};
      keys.push_back(key.get<std::string>());
    }
  }
  return out;
}

CharacterTapTargets::CharacterTapTargets(ICharacterFactory& factory, CharacterTapLines lines)
    : _lines(std::move(lines)) {
  _created = factory.OnViewCreated.Subscribe([this](engine::GameObject& object) {
    const auto found = _lines.Lines.find(object.Name());
    if (found == _lines.Lines.end() || found->second.empty()) return;
    const auto id = contracts::CharacterIdFromName(object.Name());
    // Models first: the view lists the models on its object in component order.
    object.AddComponent<RedorevTalkInteractionModel>(found->second, id.value_or(contracts::ECharacterId::None), 0.0f);
    auto& view = object.AddComponent<InteractableObjectView>();
    _views.emplace_back(object.Weak(), &view);
    OnViewCreated.Raise(&view);
  });
}

std::vector<IInteractableObjectView*> CharacterTapTargets::Views() const {
  std::vector<IInteractableObjectView*> alive;
  for (const auto& [object, view] : _views)
    if (object.Get()) alive.push_back(view);
  return alive;
}

void CharacterTapTargets::Dispose() {
  _created.Reset();
  _views.clear();
  OnViewCreated.Clear();
  OnBeforeViewDestroyed.Clear();
}

}  // namespace meta
