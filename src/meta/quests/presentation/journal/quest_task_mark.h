#pragma once
// The completed mark a task item can carry. The journal's items draw their own completed
// state today, so the item factory holds the mark's maker without calling it; a template
// that wants the mark makes it through the same maker.

#include <functional>
#include <string_view>

#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
class UiImage;
}  // namespace engine

namespace meta {

// Template component "QuestTaskCompliteView": a child "Mark" (UiImage).
class QuestTaskCompliteView : public engine::Component {
 public:
  void BindView(std::string_view templateName);
  // The mark's image on or off.
  void SetState(bool state);
  // The whole mark shown or hidden.
  void SetActive(bool active) { Owner().SetActive(active); }
  bool State() const;

 private:
  engine::UiImage* _imageMark = nullptr;
};

// Makes a mark from the template named at the call, under the journal's root; null, with
// the error logged, when the template does not make one.
using QuestTaskCompliteViewFactory = std::function<QuestTaskCompliteView*(std::string_view templateName)>;

QuestTaskCompliteViewFactory MakeQuestTaskCompliteViewFactory(engine::TemplateLibrary& templates,
                                                              engine::GameObject& parent);

void RegisterQuestTaskCompliteView(engine::TemplateLibrary& library);

}  // namespace meta
