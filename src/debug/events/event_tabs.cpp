#include "debug/events/event_tabs.h"

#include <memory>
#include <string>

#include "app/event_kinds.h"
#include "debug/console/debug_console_gate.h"
#include "debug/events/event_debug_page.h"
#include "debug/events/event_tab_kinds.h"
#include "engine/di/container.h"

namespace debug {

void DebugEventTabsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventDebugPageView(templates);
  RegisterEventTabKindViews(templates);
}

void DebugEventTabsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                             const app::FeatureContext& context) {
  // The kinds live for the run, so the installers keep their pages by reference.
  for (const app::EventKind* kind : app::EventKinds())
    for (const app::EventConsolePage& page : kind->consolePages)
      RegisterDebugSceneInstaller(
          registry, context, std::string(page.installer),
          [&page](engine::di::Scope& scope, engine::GameObject& root) { BindEventConsoleTab(scope, root, page); });
}

}  // namespace debug
