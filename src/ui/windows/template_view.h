#pragma once
// A view made from its template: the template is built, the View component on its
// root is taken, and a view with `void BindView(std::string_view templateName)` is asked
// to bind the children it names. A root without the View, or a missing child, is a
// TemplateError naming the template, and the partly made tree is destroyed.

#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace ui {

// Under `parent`, or at the root of `scene` when it is nullptr.
template <typename View>
View& InstantiateTemplateView(engine::TemplateLibrary& templates, std::string_view templateName, engine::Scene& scene,
                              engine::GameObject* parent) {
  engine::GameObject& object = templates.Instantiate(templateName, scene, parent);
  View* view = object.GetComponent<View>();
  try {
    if (!view)
      throw engine::TemplateError(
          std::string(templateName), object.Name(),
          "template '" + std::string(templateName) + "': the root '" + object.Name() + "' lacks the view component");
    if constexpr (requires { view->BindView(templateName); }) view->BindView(templateName);
  } catch (...) {
    object.Destroy();
    throw;
  }
  return *view;
}

template <typename View>
View& InstantiateTemplateView(engine::TemplateLibrary& templates, std::string_view templateName,
                              engine::GameObject& parent) {
  return InstantiateTemplateView<View>(templates, templateName, parent.GetScene(), &parent);
}

}  // namespace ui
