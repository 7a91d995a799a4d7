/*
 * Gives characters their tap lines: the content text is parsed into a table by character name, and
 * a newly created view whose object name is in that table gets a talk model and an interactable
 * view. Which lines may be said is not fixed at that moment, since the model filters them against
 * the rules whenever Text() is called. The table and the rules checker are held by
 * CharacterTapTargets and passed on to the models it adds.
 */
#include "meta/characters/presentation/character_tap_targets.h"

#include "config/conditions/condition_json.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/characters/character_id.h"
#include "engine/core/record_codec.h"
#include "meta/characters/presentation/character_factory.h"
#include "meta/characters/presentation/character_views.h"
#include "meta/interaction/presentation/interactable_object_view.h"

namespace meta {

namespace {

using TapLines = std::map<std::string, std::vector<CharacterTapLine>>;

const codec::Record<CharacterTapLine>& ConditionalLineRecord() {
  // Allocated once and never deleted, so the reference stays valid even while other statics are
  // torn down at exit.
  static const auto& record =
      *new auto(codec::Record<CharacterTapLine>(codec::Rules::Content)
                    // Taken as written: a line without a key says the empty text, one without rules
                    // always fits.
                    .Field("Key", &CharacterTapLine::Key)
                    .Field("Conditions", &CharacterTapLine::Conditions, config::ConditionRuleList()));
  return record;
}

// A line: its text key alone, or the key with the rules it waits for.
const codec::Custom<CharacterTapLine>& TapLineKind() {
  // Reading and writing mirror each other: a bare string fills only Key, and a line without rules
  // is written back as a bare string. So {"Key": "A"} is read as a line without rules and comes
  // out as "A".
  static const auto& kind = *new codec::Custom<CharacterTapLine>{
      [](const codec::json& value, CharacterTapLine& out, const codec::Context& context) -> engine::Result<void> {
        if (value.is_string()) return codec::Text{}.Read(value, out.Key, context);
        return ConditionalLineRecord().Read(value, out, context);
      },
      [](const CharacterTapLine& line) {
        return line.Conditions.empty() ? codec::ordered_json(line.Key)
                                       : codec::ordered_json(ConditionalLineRecord().Write(line));
      }};
  return kind;
}

// A character's lines, under its own name; lines under a name no character has are kept
// and reach no one.
const codec::Custom<std::vector<CharacterTapLine>>& CharacterLinesKind() {
  static const auto& kind = *new codec::Custom<std::vector<CharacterTapLine>>{
      [](const codec::json& value, std::vector<CharacterTapLine>& out, const codec::Context& context)
          -> engine::Result<void> { return codec::ListOf<CharacterTapLine>(TapLineKind()).Read(value, out, context); },
      [](const std::vector<CharacterTapLine>& lines) {
        return codec::ListOf<CharacterTapLine>(TapLineKind()).Write(lines);
      }};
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

// Keeps the order of the lines and any repeats, so a key listed twice takes two places in the list
// the random pick draws from.
std::vector<std::string> SayableTapLines(const std::vector<CharacterTapLine>& lines,
                                         config::IConditionsChecker* rules) {
  std::vector<std::string> keys;
  for (const auto& line : lines)
    if (line.Conditions.empty() || (rules && rules->CheckConditions(line.Conditions))) keys.push_back(line.Key);
  return keys;
}

// Refills _sayable on each call, so a returned reference shows the new list after the next call.
// If no line fits, the list is empty and TryExecute returns false, leaving the tap unhandled.
const std::vector<std::string>& CharacterTapTalkModel::Text() const {
  _sayable = SayableTapLines(_lines, _rules);
  return _sayable;
}

CharacterTapTargets::CharacterTapTargets(ICharacterFactory& factory, CharacterTapLines lines,
                                         config::IConditionsChecker* rules)
    : _lines(std::move(lines)), _rules(rules) {
  _created = factory.OnViewCreated.Subscribe([this](CharacterView& view) {
    engine::GameObject& object = view.Owner();
    const auto found = _lines.Lines.find(object.Name());
    // Leaving here adds no components, so a character without lines gets no tap part from this
    // handler.
    if (found == _lines.Lines.end() || found->second.empty()) return;
    // A name that is no character id becomes None, and the talk executor then finds the speaker by
    // the tapped object.
    const auto id = contracts::CharacterIdFromName(object.Name());
    // Models first: the view lists the models on its object in component order.
    object.AddComponent<CharacterTapTalkModel>(found->second, id.value_or(contracts::ECharacterId::None), _rules);
    auto& tap = object.AddComponent<InteractableObjectView>();
    // The registrator reads the tap part from the view, so adding the component to the object
    // alone would not put it in the tap table.
    view.SetInteractableObject(&tap);
  });
}

}  // namespace meta
