#pragma once
// The debug gate: nothing of the console is bound unless the global settings' debug
// flag is set (`--debug` sets it for a run), so a release run has no trace of it.
// Every console installer goes through RegisterDebugSceneInstaller (scene scopes) or
// checks IsDebugConsoleOn (the project scope).

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/feature_installer.h"
#include "app/scene_context.h"
#include "debug/console/debug_console_widgets.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace debug {

bool IsDebugConsoleOn(const app::FeatureContext& context);

// Registers `install` under `name` (the name the scene templates list); it binds nothing
// unless the debug flag is set. The name is registered either way, so one scene
// template serves both kinds of run.
void RegisterDebugSceneInstaller(app::InstallerRegistry& registry, const app::FeatureContext& context,
                                 const std::string& name, app::SceneInstaller install);

// A console view made from its template under `parent`: the root's TView, handed the
// template library (its scroll boxes make their items from it) and bound. A missing
// view or child is a TemplateError; the partly made tree is destroyed.
template <typename TView>
TView& MakeDebugConsoleView(engine::TemplateLibrary& templates, std::string_view templateName,
                            engine::GameObject& parent) {
  engine::GameObject& object = templates.Instantiate(templateName, parent);
  TView* view = object.GetComponent<TView>();
  if (!view) {
    object.Destroy();
    throw engine::TemplateError(
        std::string(templateName), object.Name(),
        "template '" + std::string(templateName) + "': the root '" + object.Name() + "' lacks the view component");
  }
  try {
    if constexpr (std::is_base_of_v<AbstractDebugConsoleTabView, TView>) view->SetTemplates(templates);
    if constexpr (requires { view->BindView(templateName); }) view->BindView(templateName);
  } catch (...) {
    object.Destroy();
    throw;
  }
  return *view;
}

// Makes a tab's view (or any console view) under `root` and binds it in the scope as
// TView, for the tab's constructor to take as TView&. The scene's end destroys it.
template <typename TView>
TView& BindDebugConsoleTabView(engine::di::Scope& scope, engine::GameObject& root, std::string_view templateName) {
  TView& view = MakeDebugConsoleView<TView>(scope.Resolve<engine::TemplateLibrary>(), templateName, root);
  scope.BindInstance(view);
  return view;
}

// Registers a view's template component under `name`.
template <typename TView>
void RegisterDebugConsoleView(engine::TemplateLibrary& templates, const std::string& name) {
  engine::RegisterPlainComponent<TView>(templates, name);
}

}  // namespace debug
