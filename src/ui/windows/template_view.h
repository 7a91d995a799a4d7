#pragma once
// Views made from their templates. InstantiateTemplateView builds the template, takes
// the View component on its root and asks a view with `void BindView(std::string_view
// templateName)` to bind the children it names; a root without the View, or a missing
// child, is a TemplateError naming the template, and the partly made tree is destroyed.
//
// A LazyView holds the recipe and the view once made, on first use; the scope that
// binds it destroys the view's object with itself:
//
//   BindSingleElement<MetaQuitWindowView>(scope, root, "ui/windows/meta_quit");
//   MetaQuitWindow(ui::LazyView<MetaQuitWindowView>& view, ...)   // a constructor takes it

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace ui {

// Under `parent`, or at the root of `scene` when it is nullptr.
template <typename View>
View& InstantiateTemplateView(engine::TemplateLibrary& templates, std::string_view templateName, engine::Scene& scene,
                              engine::GameObject* parent) {
  engine::GameObject& object = templates.Instantiate(templateName, scene, parent);
  // A view that does not bind leaves no half-made tree behind; its TemplateError goes on.
  struct DestroyUnlessBound {
    engine::GameObject& object;
    bool bound = false;
    ~DestroyUnlessBound() {
      if (!bound) object.Destroy();
    }
  } guard{object};
  View* view = object.GetComponent<View>();
  if (!view)
    throw engine::TemplateError(
        std::string(templateName), object.Name(),
        "template '" + std::string(templateName) + "': the root '" + object.Name() + "' lacks the view component");
  if constexpr (requires { view->BindView(templateName); }) view->BindView(templateName);
  guard.bound = true;
  return *view;
}

template <typename View>
View& InstantiateTemplateView(engine::TemplateLibrary& templates, std::string_view templateName,
                              engine::GameObject& parent) {
  return InstantiateTemplateView<View>(templates, templateName, parent.GetScene(), &parent);
}

template <typename View>
class LazyView : public engine::IDisposable {
 public:
  using Factory = std::function<View&()>;

  explicit LazyView(Factory factory) : _factory(std::move(factory)) {}
  ~LazyView() override = default;

  // Made on the first call and kept; made again if its object has been destroyed.
  View& Get() {
    if (View* view = _view.Get()) return *view;
    View& made = _factory();
    _view = made.Owner().Weak(&made);
    return made;
  }
  // The view if it has been made, without making it.
  View* TryGet() const { return _view.Get(); }
  bool IsCreated() const { return _view.Alive(); }

  void Dispose() override {
    if (View* view = _view.Get()) view->Owner().Destroy();
    _view = {};
  }

 private:
  Factory _factory;
  engine::WeakRef<View> _view;
};

// Binds LazyView<View> in the scope: the view is made from the template under `root`
// on first use. Needs the TemplateLibrary in the scope or a parent.
template <typename View>
void BindSingleElement(engine::di::Scope& scope, engine::GameObject& root, std::string templateName) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  engine::GameObject* parent = &root;
  engine::TemplateLibrary* library = &templates;
  scope.BindInstance(std::make_unique<LazyView<View>>([library, parent, name = std::move(templateName)]() -> View& {
    return InstantiateTemplateView<View>(*library, name, *parent);
  }));
}

}  // namespace ui
