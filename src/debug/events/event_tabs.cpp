#include "debug/events/event_tabs.h"

#include <memory>
#include <string>

#include "app/event_kinds.h"
#include "debug/console/debug_console_gate.h"
#include "debug/events/event_debug_page.h"
#include "engine/di/container.h"

namespace debug {

namespace {

// The page's class and its tab, whose rows the class declares once the tab is made.
void BindEventConsolePage(engine::di::Scope& scope, engine::GameObject& root, const app::EventConsolePage& page) {
  page.bind(scope);
  scope.Bind<EventDebugPage>().As<IDebugConsoleTab, app::IUpdatable, engine::IDisposable>().FromFactory(
      [&root, &page](engine::di::Scope& s) {
        auto& view = MakeDebugConsoleView<EventDebugPageView>(s.Resolve<engine::TemplateLibrary>(),
                                                              EventDebugPageTemplate, root);
        auto tab =
            std::make_unique<EventDebugPage>(std::string(page.name), view, s.Resolve<storage::IStorageTransactions>());
        page.declare(s, *tab);
        return tab;
      });
}

}  // namespace

void DebugEventTabsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventDebugPageView(templates);
}

void DebugEventTabsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                             const app::FeatureContext& context) {
  // The kinds live for the run, so the installers keep their pages by reference.
  for (const app::EventKind* kind : app::EventKinds())
    for (const app::EventConsolePage& page : kind->consolePages)
      RegisterDebugSceneInstaller(
          registry, context, std::string(page.installer),
          [&page](engine::di::Scope& scope, engine::GameObject& root) { BindEventConsolePage(scope, root, page); });
}

}  // namespace debug
