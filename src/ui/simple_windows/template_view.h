#pragma once
// Views made from their templates on first use. A LazyView holds the recipe and the
// view once made; the scope that binds it destroys the view's object with itself.
//
//   BindSingleElement<MetaQuitWindowView>(scope, root, "ui/windows/meta_quit");
//   ... .With<LazyView<MetaQuitWindowView>>()
//
// The view is built by InstantiateTemplateView (ui/windows/template_view.h), which
// binds the children it names.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "ui/windows/template_view.h"

namespace ui {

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
