/*
 * Binding starts in BindEventConsoleTab, which runs the page's own bind and then looks its
 * installer up in a fixed table of tab kinds. A match supplies a tab type, a view type and a
 * template; a miss falls back to the shared page. Both paths end in BindTab, which leaves a
 * factory in the scope that builds the view, then the tab, then its rows.
 * RegisterEventTabKindViews is the other half: it tells the template library about the view types
 * the table uses.
 */
#include "debug/events/event_tab_kinds.h"

#include <map>
#include <memory>

#include "app/event_kinds.h"
#include "app/main_loop.h"
#include "debug/console/debug_console_gate.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace debug {

// Buttons() builds a new list on each call, but its pointers lead to members of the view, so the
// returned event stays valid as long as the view does. Names must match exactly, and the first
// match wins.
engine::Event<>* EventDebugConsoleTabView::ButtonEvent(std::string_view row) {
  for (const auto& [name, event] : Buttons())
    if (name == row) return event;
  return nullptr;
}

namespace {

using TabBinder = void (*)(engine::di::Scope&, engine::GameObject&, const app::EventConsolePage&, std::string_view);

// The tab is made with its view; its rows are the page's, declared once the tab is made.
template <typename TTab, typename TView>
void BindTab(engine::di::Scope& scope, engine::GameObject& root, const app::EventConsolePage& page,
             std::string_view viewTemplate) {
  // The factory holds root and page by reference, so both must outlive it. The template name is a
  // view over characters it does not own, which is enough for the literals in TabKinds.
  scope.Bind<TTab>().template As<IDebugConsoleTab, app::IUpdatable, engine::IDisposable>().FromFactory(
      [&root, &page, viewTemplate](engine::di::Scope& s) {
        auto& view = MakeDebugConsoleView<TView>(s.Resolve<engine::TemplateLibrary>(), viewTemplate, root);
        auto tab = std::make_unique<TTab>(std::string(page.name), view, s.Resolve<storage::IStorageTransactions>());
        page.declare(s, *tab);
        return tab;
      });
}

// The tab and view types are fixed inside the BindTab instance, so kinds with unrelated types fit
// one table as plain function pointers.
struct TabKind {
  std::string_view viewTemplate;
  TabBinder bind;
};

// By the installer that binds the page.
const std::map<std::string_view, TabKind>& TabKinds() {
  // Built on the first call and shared afterwards. The two chain installers map to the same kind.
  // A key that matches no installer raises no error: that page just gets the shared tab.
  static const std::map<std::string_view, TabKind> kinds{
      {"MetaDebugConsoleEventStoryProgressInstaller",
       {"debug/event_tabs/story_progress",
        &BindTab<EventStoryProgressDebugConsoleTab, EventStoryProgressDebugConsoleTabView>}},
      {"MetaDebugConsoleEventCompetitionInstaller",
       {"debug/event_tabs/competition",
        &BindTab<EventCompetitionDebugConsoleTab, EventCompetitionDebugConsoleTabView>}},
      {"MetaDebugConsoleEventChainInstaller",
       {"debug/event_tabs/chain", &BindTab<EventChainDebugConsoleTab, EventChainDebugConsoleTabView>}},
      {"MetaChainDebugConsoleEventChainInstaller",
       {"debug/event_tabs/chain", &BindTab<EventChainDebugConsoleTab, EventChainDebugConsoleTabView>}},
      {"MetaDebugConsoleEventMoneyBoxInstaller",
       {"debug/event_tabs/money_box", &BindTab<EventMoneyBoxDebugConsoleTab, EventMoneyBoxDebugConsoleTabView>}},
      {"MetaDebugConsoleEventChestInstaller",
       {"debug/event_tabs/chest", &BindTab<DebugConsoleEventChestTab, DebugConsoleEventChestTabView>}},
      {"MetaDebugConsoleEventDuckInstaller",
       {"debug/event_tabs/duck", &BindTab<EventDuckDebugConsoleTab, EventDuckDebugConsoleTabView>}},
      {"MetaDebugConsoleEventTrainInstaller",
       {"debug/event_tabs/train", &BindTab<EventTrainDebugConsoleTab, DebugConsoleEventTrainTabView>}},
      {"MetaBattlePassDebugConsoleInstaller",
       {"debug/event_tabs/battle_pass",
        &BindTab<EventDebugConsoleTab<BattlePassDebugConsoleTabView>, BattlePassDebugConsoleTabView>}},
      {"EventRoomMetaDebugConsoleInstaller",
       {"debug/event_tabs/room", &BindTab<DebugConsoleEventRoomTab, DebugConsoleEventRoomTabView>}},
  };
  return kinds;
}

}  // namespace

void BindEventConsoleTab(engine::di::Scope& scope, engine::GameObject& root, const app::EventConsolePage& page) {
  page.bind(scope);
  // For example, "MetaDebugConsoleEventDuckInstaller" finds the "debug/event_tabs/duck" template
  // with the duck tab and view.
  if (auto kind = TabKinds().find(page.installer); kind != TabKinds().end()) {
    kind->second.bind(scope, root, page, kind->second.viewTemplate);
    return;
  }
  BindTab<EventDebugPage, EventDebugPageView>(scope, root, page, EventDebugPageTemplate);
}

// Ten installers need nine registrations here, because the chain's two share a view. A new view
// type in TabKinds needs its own line here as well.
void RegisterEventTabKindViews(engine::TemplateLibrary& templates) {
  RegisterDebugConsoleView<EventStoryProgressDebugConsoleTabView>(templates, "EventStoryProgressDebugConsoleTabView");
  RegisterDebugConsoleView<EventCompetitionDebugConsoleTabView>(templates, "EventCompetitionDebugConsoleTabView");
  RegisterDebugConsoleView<EventChainDebugConsoleTabView>(templates, "EventChainDebugConsoleTabView");
  RegisterDebugConsoleView<EventMoneyBoxDebugConsoleTabView>(templates, "EventMoneyBoxDebugConsoleTabView");
  RegisterDebugConsoleView<DebugConsoleEventChestTabView>(templates, "DebugConsoleEventChestTabView");
  RegisterDebugConsoleView<EventDuckDebugConsoleTabView>(templates, "EventDuckDebugConsoleTabView");
  RegisterDebugConsoleView<DebugConsoleEventTrainTabView>(templates, "DebugConsoleEventTrainTabView");
  RegisterDebugConsoleView<DebugConsoleEventRoomTabView>(templates, "DebugConsoleEventRoomTabView");
  RegisterDebugConsoleView<BattlePassDebugConsoleTabView>(templates, "BattlePassDebugConsoleTabView");
}

}  // namespace debug
