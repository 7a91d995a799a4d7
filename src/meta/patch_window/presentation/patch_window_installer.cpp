/*
 * Registers the view component and binds the patch window, its view and its launcher for a scene.
 * The feature installer offers two entries, one for the component and one for the scene bindings.
 * The scene installer also registers the component itself if the library does not have it yet, so
 * it does not depend on the other entry having run.
 */
#include "meta/patch_window/presentation/patch_window_installer.h"

#include <utility>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/patch_window/presentation/patch_window.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace meta {

using engine::di::Own;
using engine::di::Scope;

void RegisterPatchWindowComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("PatchView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<PatchView>();
                              });
}

void PatchWindowInstaller(Scope& scope, engine::GameObject& root, std::string patchView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // This has to precede the view's binding, whose template relies on the "PatchView" type being
  // known, and the check keeps the type from being registered twice.
  if (!templates.HasComponentType("PatchView")) RegisterPatchWindowComponents(templates);
  ui::BindSingleElement<PatchView>(scope, root, std::move(patchView));
  scope.Bind<PatchWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, config::IPatchWindow>()
      .With<ui::LazyView<PatchView>, Own<config::IPatchWindowShow>, app::IContextSwitcherController>();
  scope.Bind<PatchWindowLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>()
      .With<Own<config::IPatchWindowShow>, ui::IUiController, app::IFiberManager>();
}

void PatchWindowFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterPatchWindowComponents(templates);
}

void PatchWindowFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                          const app::FeatureContext&) {
  // No template name is passed, so the default path in the declaration applies.
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject& root) { PatchWindowInstaller(s, root); });
}

}  // namespace meta
