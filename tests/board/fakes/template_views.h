#pragma once
// A view factory over the game's own board templates, for tests of the views that copy
// them (collector paths, conveyor belts).

#include <string>
#include <vector>

#include "board/activation/backlight/presentation/block_back_light.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "ui/sorting_layers.h"

namespace board::testing {

class TemplateViews : public IBlockViewFactory {
 public:
  explicit TemplateViews(engine::Scene& scene)
      : _scene(scene), _library(std::string(DINER_CONTENT_DIR) + "/templates") {
    _library.SetSortingLayers(ui::SortingLayers::Table());
    // Every level scene's back light makes its view from a template.
    RegisterBackLightComponents(_library);
  }
  IBlockView* Create(IBlockModel&) override { return nullptr; }
  // For the game's own view components a test registers.
  engine::TemplateLibrary& Library() { return _library; }
  engine::GameObject* CreateCustomView(const std::string& name, engine::GameObject& parent) override {
    engine::GameObject& made = _library.Instantiate(name, _scene);
    made.SetParent(&parent, false);
    return &made;
  }

 private:
  engine::Scene& _scene;
  engine::TemplateLibrary _library;
};

// The field's registry of views that show and hide with it; keeps what it was given.
class RecordingAnimatedLayers : public IAnimatedLayerController {
 public:
  void SubscribeView(AbstractAnimatedView& view) override { views.push_back(&view); }
  void UnsubscribeView(AbstractAnimatedView&) override {}
  std::vector<AbstractAnimatedView*> GetViews() const override { return views; }
  void Clear() override { views.clear(); }
  void CheckNulls() override {}
  std::vector<AbstractAnimatedView*> views;
};

}  // namespace board::testing
