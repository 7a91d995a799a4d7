#pragma once
// An event's own kind of console tab, a thin kind of the shared page: its view raises
// events of its own for the plain buttons its event names (force start, force end, ...),
// and its tab acts when the view raises them. The kind lives in its event's debug/
// folder with the page and is named by the page's entry in the event's kind:
//
//   app::MakeEventConsolePage<EventFooDebugPage>("MetaDebugConsoleEventFooInstaller", {},
//                                                 debug::EventTabKind<EventFooDebugConsoleTab>())
//
// The view names its template and its component: `static constexpr std::string_view
// Template = "debug/event_tabs/foo", Component = "EventFooDebugConsoleTabView";`.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/event_kinds.h"
#include "app/main_loop.h"
#include "debug/console/debug_console_gate.h"
#include "debug/events/event_debug_page.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace debug {

// A page view whose button rows of the listed names raise the listed events.
class EventDebugConsoleTabView : public EventDebugPageView {
 public:
  engine::Event<>* ButtonEvent(std::string_view row) override {
    for (const auto& [name, event] : Buttons())
      if (name == row) return event;
    return nullptr;
  }

 protected:
  using ButtonEvents = std::vector<std::pair<std::string_view, engine::Event<>*>>;
  virtual ButtonEvents Buttons() { return {}; }
};

// A tab over its own kind of view.
template <typename TView>
class EventDebugConsoleTab : public EventDebugPage {
 public:
  using ViewType = TView;
  EventDebugConsoleTab(std::string name, TView& view, storage::IStorageTransactions& transactions)
      : EventDebugPage(std::move(name), view, transactions), _tabView(view) {}
  TView& View() const { return _tabView; }

 private:
  TView& _tabView;
};

// The tab is made with its view; its rows are the page's, declared once the tab is made.
template <typename TTab, typename TView>
void BindEventDebugTab(engine::di::Scope& scope, engine::GameObject& root, const app::EventConsolePage& page,
                       std::string_view viewTemplate) {
  scope.Bind<TTab>().template As<IDebugConsoleTab, app::IUpdatable, engine::IDisposable>().FromFactory(
      [&root, &page, viewTemplate](engine::di::Scope& s) {
        auto& view = MakeDebugConsoleView<TView>(s.Resolve<engine::TemplateLibrary>(), viewTemplate, root);
        auto tab = std::make_unique<TTab>(std::string(page.name), view, s.Resolve<storage::IStorageTransactions>());
        page.declare(s, *tab);
        return tab;
      });
}

template <typename TView>
void RegisterEventDebugTabView(engine::TemplateLibrary& templates) {
  RegisterEventDebugPageViewType<TView>(templates, std::string(TView::Component));
}

template <typename TTab>
void BindEventDebugTabKind(engine::di::Scope& scope, engine::GameObject& root, const app::EventConsolePage& page) {
  using TView = typename TTab::ViewType;
  BindEventDebugTab<TTab, TView>(scope, root, page, TView::Template);
}

template <typename TTab>
app::EventConsoleTab EventTabKind() {
  return {.registerView = &RegisterEventDebugTabView<typename TTab::ViewType>, .bind = &BindEventDebugTabKind<TTab>};
}

}  // namespace debug
