/*
 * Each text pulls its string through the shared source whenever it refreshes, keeping only its key
 * and argument in between.
 */
#include "ui/windows/localized_text.h"

#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"

namespace ui {

void LocalizedText::OnEnable() {
  // Needed on each enable, since language changes go unheard while the object is disabled.
  Refresh();
  if (auto* localization = _source ? _source->Localization() : nullptr)
    _languageChange = localization->OnLanguageChange.Subscribe([this] { Refresh(); });
}

void LocalizedText::Refresh() {
  auto* localization = _source ? _source->Localization() : nullptr;
  if (!localization) return;
  if (auto* text = Owner().GetComponent<engine::UiText>()) text->SetText(_arg.empty() ? localization->Get(_key) : contracts::FormatOne(localization->Get(_key), _arg));
}

void RegisterLocalizedText(engine::TemplateLibrary& templates, const LocalizedTextSource* source) {
  // The factory and the texts it makes keep the raw source pointer, so the source must outlive
  // them.
  templates.RegisterComponent(
      "LocalizedText", [source](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
        std::string key = p.GetString("key");
        if (key.empty()) p.Fail("key", "must name a text key");
        return o.AddComponent<LocalizedText>(source, std::move(key), p.GetString("arg"));
      });
}

}  // namespace ui
