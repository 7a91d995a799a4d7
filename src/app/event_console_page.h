#pragma once
// An event's debug console page as its kind lists it: a class in the event's debug/
// folder with its caption as `Name`, a constructor over what the scene binds and
// `void Declare(contracts::IEventDebugPage&)`.
//
//   .consolePages = {app::MakeEventConsolePage<EventFooDebugPage>("MetaDebugConsoleEventFooInstaller")},
//
// and the installer's name goes into the scene template's installer list. An event with a
// tab of its own names it last (debug::EventTabKind in its debug/ folder).

#include <functional>
#include <string_view>
#include <utility>

#include "app/event_kinds.h"
#include "contracts/debug_console/event_debug_page.h"
#include "engine/di/container.h"

namespace app {

// `bindAlso` binds what only the page uses (a debug model, a facade), before the page.
template <typename TPage>
EventConsolePage MakeEventConsolePage(std::string_view installer, std::function<void(engine::di::Scope&)> bindAlso = {},
                                      EventConsoleTab tab = {}) {
  return EventConsolePage{
      .installer = installer,
      .name = TPage::Name,
      .bind =
          [bindAlso = std::move(bindAlso)](engine::di::Scope& scope) {
            if (bindAlso) bindAlso(scope);
            scope.Bind<TPage>().AsSelf();
          },
      .declare = [](engine::di::Scope& scope,
                    contracts::IEventDebugPage& page) { scope.Resolve<TPage>().Declare(page); },
      .tab = tab,
  };
}

}  // namespace app
