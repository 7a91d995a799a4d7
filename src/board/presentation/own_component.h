#pragma once
// A view's component on its own object, bound like a named child's: a template whose
// root lacks it is a TemplateError naming the template.

#include <string>
#include <string_view>

#include "engine/scene/template_library.h"

namespace board {

template <typename T>
T& BindOwnComponent(engine::GameObject& root, std::string_view templateName, std::string_view what) {
  if (T* c = root.GetComponent<T>()) return *c;
  throw engine::TemplateError(std::string(templateName), root.Name(),
                              "template '" + std::string(templateName) + "': '" + root.Name() + "' has no " +
                                  std::string(what));
}

}  // namespace board
