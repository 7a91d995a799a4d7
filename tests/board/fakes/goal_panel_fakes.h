#pragma once
// What the goals panel's and the goal flights' tests share: the game's templates with
// every component they use, and the board's effects controller as the flights meet it
// (it keeps what it was given and, force-finishing, deactivates it as the real one does).

#include <vector>

#include "board/goals/presentation/goal_presentation_installer.h"
#include "board/ports/visual_effects.h"
#include "engine/anim/anim_templates.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "ui/animations/animation_components.h"
#include "ui/sorting_layers.h"
#include "ui/windows/localized_text.h"

namespace board::testing {

inline void RegisterGoalPresentationTemplates(engine::TemplateLibrary& templates) {
  templates.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterRenderComponents(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterUiAnimationComponents(templates);
  // The captions keep their templates' English.
  ui::RegisterLocalizedText(templates, nullptr);
  RegisterGoalPresentationComponents(templates);
}

struct RecordingEffectsController : IVisualEffectsController {
  void ForceFinishAll() override {
    for (auto* view : registered) view->Deactivate();
    registered.clear();
  }
  void Register(app::BasePoolableView& view) override { registered.push_back(&view); }
  void UnRegister(app::BasePoolableView&) override {}
  void SetTimeLife(PoolableVisualEffect&, float) override {}
  std::vector<app::BasePoolableView*> registered;
};

}  // namespace board::testing
