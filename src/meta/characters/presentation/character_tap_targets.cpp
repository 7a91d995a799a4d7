#include "meta/characters/presentation/character_tap_targets.h"

#include "contracts/characters/character_id.h"
#include "engine/core/record_codec.h"
#include "meta/characters/presentation/character_factory.h"
#include "meta/interaction/presentation/interactable_object_view.h"

namespace meta {

namespace {

using TapLines = std::map<std::string, std::vector<std::string>>;

// A character's lines: the text keys it says when tapped, under its own name.
const codec::Custom<std::vector<std::string>>& CharacterLinesKind() {
  static const auto& kind = *new codec::Custom<std::vector<std::string>>{
      [](const codec::json& value, std::vector<std::string>& out,
         const codec::Context& context) -> engine::Result<void> {
        if (!contracts::CharacterIdFromName(std::string(context.key))) return codec::Fail("names no character");
        return codec::ListOf<std::string>(codec::NotEmpty()).Read(value, out, context);
      },
      [](const std::vector<std::string>& lines) { return codec::ordered_json(lines); }};
  return kind;
}

}  // namespace

engine::Result<CharacterTapLines> ReadCharacterTapLines(const std::string& text) {
  CharacterTapLines out;
  if (auto read =
          codec::ReadValueText(text, out.Lines, codec::TableOf<TapLines>(CharacterLinesKind()), codec::Rules::Content);
      !read)
    return std::move(read.Error());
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
