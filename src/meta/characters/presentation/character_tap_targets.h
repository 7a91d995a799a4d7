#pragma once
// Makes every character the factory creates tappable: its tap box becomes an interactable
// view whose talk model says one of that character's tap lines (content file
// "meta/characters/tap_lines.json": {"Redorev": ["Characters/REDOREV_TAP_1", ...], ...};
// a character without lines is not tappable).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "meta/characters/presentation/character_tap.h"

namespace meta {

class ICharacterFactory;

struct CharacterTapLines {
  // By character id name, the localisation keys of its lines.
  std::map<std::string, std::vector<std::string>> Lines;
};

engine::Result<CharacterTapLines> ReadCharacterTapLines(const std::string& text);

class CharacterTapTargets : public ICharacterViewEvents, public engine::IDisposable {
 public:
  CharacterTapTargets(ICharacterFactory& factory, CharacterTapLines lines);
  void Dispose() override;
  std::vector<IInteractableObjectView*> Views() const override;

 private:
  CharacterTapLines _lines;
  std::vector<std::pair<engine::WeakRef<engine::GameObject>, IInteractableObjectView*>> _views;
  engine::Subscription _created;
};

}  // namespace meta
