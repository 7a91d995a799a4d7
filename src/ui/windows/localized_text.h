#pragma once
// Template texts shown by key: {"type": "LocalizedText", "key": "UI/SETTINGS_TITLE"} next
// to a UiText gives it the key's text in the current language while its object is
// enabled, and again at every change of language. An optional "arg" fills the text's
// "{0}" ({"key": "DAILY/DAY", "arg": "3"} shows "Day 3").

#include <functional>
#include <string>

#include "contracts/localization/localization.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
}

namespace ui {

// Where template texts find the localization: the project scope's, asked for when a
// text is first shown (the first scene's templates are built before that scope).
class LocalizedTextSource {
 public:
  void SetLocalization(contracts::ILocalization* localization) { _localization = localization; }
  void SetResolver(std::function<contracts::ILocalization*()> resolve) {
    _resolve = std::move(resolve);
    _localization = nullptr;
  }
  contracts::ILocalization* Localization() const {
    if (!_localization && _resolve) _localization = _resolve();
    return _localization;
  }

 private:
  std::function<contracts::ILocalization*()> _resolve;
  mutable contracts::ILocalization* _localization = nullptr;
};

class LocalizedText : public engine::Component {
 public:
  // Without a source (views built alone) the template's own text stays.
  LocalizedText(const LocalizedTextSource* source, std::string key, std::string arg = {})
      : _source(source), _key(std::move(key)), _arg(std::move(arg)) {}
  const std::string& Key() const { return _key; }

 protected:
  void OnEnable() override;
  void OnDisable() override { _languageChange.Reset(); }

 private:
  void Refresh();

  const LocalizedTextSource* _source;
  std::string _key;
  std::string _arg;
  engine::Subscription _languageChange;
};

// Registers "LocalizedText" over `source` (may be null), replacing an earlier one.
void RegisterLocalizedText(engine::TemplateLibrary& templates, const LocalizedTextSource* source);

}  // namespace ui
