#include "debug/events/event_tabs.h"

#include <memory>
#include <set>
#include <string>

#include "app/event_kinds.h"
#include "debug/console/debug_console_gate.h"
#include "debug/events/event_debug_page.h"
#include "debug/events/event_tab_kind.h"
#include "engine/di/container.h"

namespace debug {

namespace {

// The page's tab: its event's own kind where the page names one, the shared page otherwise.
void BindEventConsoleTab(engine::di::Scope& scope, engine::GameObject& root, const app::EventConsolePage& page) {
  page.bind(scope);
  if (page.tab.bind) {
    page.tab.bind(scope, root, page);
    return;
  }
  BindEventDebugTab<EventDebugPage, EventDebugPageView>(scope, root, page, EventDebugPageTemplate);
}

}  // namespace

void DebugEventTabsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventDebugPageView(templates);
  // Two pages of one event may share a kind of view; it is registered once.
  std::set<void (*)(engine::TemplateLibrary&)> registered;
  for (const app::EventKind* kind : app::EventKinds())
    for (const app::EventConsolePage& page : kind->consolePages)
      if (page.tab.registerView && registered.insert(page.tab.registerView).second) page.tab.registerView(templates);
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
