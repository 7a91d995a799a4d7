/*
 * Binds the mark's image and switches it on or off, and supplies a maker that turns a template
 * error into a logged null. Before binding, the state setter does nothing and the state reads as
 * false.
 */
#include "meta/quests/presentation/journal/quest_task_mark.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"
#include "ui/windows/template_view.h"

namespace meta {

void QuestTaskCompliteView::BindView(std::string_view templateName) {
  _imageMark = &engine::BindChildComponent<engine::UiImage>(Owner(), "Mark", templateName);
}

void QuestTaskCompliteView::SetState(bool state) {
  if (_imageMark) _imageMark->SetEnabled(state);
}

bool QuestTaskCompliteView::State() const { return _imageMark && _imageMark->Enabled(); }

QuestTaskCompliteViewFactory MakeQuestTaskCompliteViewFactory(engine::TemplateLibrary& templates,
                                                              engine::GameObject& parent) {
  // The maker keeps references to the library and the parent, so both must outlive it.
  return [&templates, &parent](std::string_view templateName) -> QuestTaskCompliteView* {
    try {
      return &ui::InstantiateTemplateView<QuestTaskCompliteView>(templates, templateName, parent);
    } catch (const engine::TemplateError& error) {
      engine::Log::Error(std::string("QuestTaskCompliteView: ") + error.what());
      return nullptr;
    }
  };
}

void RegisterQuestTaskCompliteView(engine::TemplateLibrary& library) {
  // Returning early makes a second registration on the same library harmless.
  if (library.HasComponentType("QuestTaskCompliteView")) return;
  engine::RegisterPlainComponent<QuestTaskCompliteView>(library, "QuestTaskCompliteView");
}

}  // namespace meta
