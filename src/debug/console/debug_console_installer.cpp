/*
 * Puts the debug console together: it registers the component types its templates use, registers
 * the scene installers by name, and binds the window, the floating panel and their helpers in a
 * scene's scope. The components must be registered before a scene installer runs, since the
 * installer makes its views from templates at once.
 */
#include "debug/console/debug_console_installer.h"

#include <memory>

#include "contracts/analytics/analytics.h"
#include "debug/console/core_quick_buttons.h"
#include "debug/console/debug_console_gate.h"
#include "debug/console/debug_console_window.h"
#include "debug/console/input_block_tab.h"
#include "engine/di/container.h"
#include "ui/canvas/canvas.h"

namespace debug {

using engine::di::Own;
using engine::di::Scope;

void CommonDebugConsoleWindowInstaller(Scope& scope, engine::GameObject& root) {
  const DebugConsoleTemplates names;
  // Both views are made here and now; a template whose root lacks its view throws TemplateError
  // before the bindings below are added.
  BindDebugConsoleTabView<DebugConsoleWindowView>(scope, root, names.WindowView);
  BindDebugConsoleTabView<DebugConsolePanelView>(scope, root, names.PanelView);
  // The root object and the template name are passed in by hand, hence a factory. The name is
  // captured by value because `names` ends with this function; the root is held by reference and
  // must still exist when the factory is used.
  scope.Bind<DebugConsoleUiFactory>().As<IDebugConsoleUiFactory>().FromFactory(
      [&root, name = names.NavigationButtonView](Scope& s) {
        return std::make_unique<DebugConsoleUiFactory>(s.Resolve<engine::TemplateLibrary>(), root, name);
      });
  scope.Bind<DebugConsoleWindow>()
      .As<IDebugConsoleWindow, IDebugConsoleAttachableUiElement, IDebugConsoleHidableUiElement,
          app::ICommonInitializable>()
      .With<DebugConsoleWindowView, Own<IDebugConsoleTab>, IDebugConsoleUiFactory, IDebugConsoleInputRules>();
  scope.Bind<DebugConsolePanel>().As<IDebugConsoleAttachableUiElement, IDebugConsoleHidableUiElement>();
  // Takes the attachable elements as a list, so an element joins the canvas by being bound as
  // IDebugConsoleAttachableUiElement, with no change here.
  scope.Bind<DebugConsoleCanvasController>()
      .As<app::ICommonInitializable>()
      .With<ui::ICanvasFactory, Own<IDebugConsoleAttachableUiElement>>();
  scope.Bind<DebugConsoleAnalyticsReporter>().As<app::ICommonInitializable>();
  // One binding serves two sides: the window takes it as IDebugConsoleInputRules, and it also
  // answers as app::ICameraBlocker.
  scope.Bind<DebugConsoleInputRules>().As<IDebugConsoleInputRules, app::ICameraBlocker>();
}

void DebugConsoleFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterDebugConsoleWidgets(templates);
  // The string is the name a template uses for the component, so renaming one means changing the
  // templates with it.
  RegisterDebugConsoleView<DebugConsoleWindowView>(templates, "DebugConsoleWindowView");
  RegisterDebugConsoleView<DebugConsolePanelView>(templates, "DebugConsolePanelView");
  RegisterDebugConsoleView<DebugConsoleNavigationButtonView>(templates, "DebugConsoleNavigationButtonView");
  RegisterDebugConsoleView<DebugConsoleInputBlockView>(templates, "DebugConsoleInputBlockView");
  RegisterDebugConsoleView<CoreDebugConsolePanelView>(templates, "CoreDebugConsolePanelView");
}

void DebugConsoleFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                           const app::FeatureContext& context) {
  RegisterDebugSceneInstaller(registry, context, "CommonDebugConsoleWindowInstaller",
                              CommonDebugConsoleWindowInstaller);
  RegisterDebugSceneInstaller(registry, context, "DebugConsoleInputBlockInstaller", DebugConsoleInputBlockInstaller);
}

}  // namespace debug
