#pragma once
// Makes every character the factory creates tappable: its tap box becomes an interactable
// view whose talk model says one of that character's tap lines (content file
// "meta/characters/tap_lines.json": {"Redorev": ["Characters/REDOREV_TAP_1", ...], ...};
// a character without lines is not tappable). A line may instead be {"Key": "...",
// "Conditions": [rules]}: said only while its rules hold, so a line about the diner
// never talks over a state it does not describe.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/conditions/condition_data.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "meta/characters/presentation/character_tap.h"

namespace config {
class IConditionsChecker;
}

namespace meta {

class ICharacterFactory;

struct CharacterTapLine {
  std::string Key;
  // An empty list always holds.
  config::ConditionDataList Conditions;

  bool operator==(const CharacterTapLine&) const = default;
};

struct CharacterTapLines {
  // By character id name, its lines.
  std::map<std::string, std::vector<CharacterTapLine>> Lines;
};

engine::Result<CharacterTapLines> ReadCharacterTapLines(const std::string& text);

// The keys of the lines whose rules hold now; without a checker only the lines without
// rules.
std::vector<std::string> SayableTapLines(const std::vector<CharacterTapLine>& lines, config::IConditionsChecker* rules);

// A character's tap lines, asked at each tap which of them fit the diner as it is.
class CharacterTapTalkModel : public RedorevTalkInteractionModel {
 public:
  CharacterTapTalkModel(std::vector<CharacterTapLine> lines, contracts::ECharacterId characterId,
                        config::IConditionsChecker* rules)
      : RedorevTalkInteractionModel({}, characterId, 0.0f), _lines(std::move(lines)), _rules(rules) {}
  const std::vector<std::string>& Text() const override;

 private:
  std::vector<CharacterTapLine> _lines;
  config::IConditionsChecker* _rules;
  mutable std::vector<std::string> _sayable;
};

// Listens from its construction on, before the registrator of the tap table, so a view
// has its tappable part when the registrator hears of it.
class CharacterTapTargets : public engine::IDisposable {
 public:
  CharacterTapTargets(ICharacterFactory& factory, CharacterTapLines lines, config::IConditionsChecker* rules);
  void Dispose() override { _created.Reset(); }

 private:
  CharacterTapLines _lines;
  config::IConditionsChecker* _rules;
  engine::Subscription _created;
};

}  // namespace meta
