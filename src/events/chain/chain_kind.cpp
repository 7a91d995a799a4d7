// The chain event as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/conditions/event_condition_reporter.h"
#include "config/config_database.h"
#include "events/chain/debug/event_chain_debug_page.h"
#include "events/chain/event_chain_installer.h"
#include "ui/windows/window_type.h"

namespace events {

// The kind is built on the first call and the same object is handed out afterwards. It is made
// with new and has no delete, so it can still be read while other static objects are being
// destroyed at exit.
const app::EventKind& ChainEventKind() {
  // The storage and field names are plain strings, so the compiler does not notice when they drift
  // from the types they name.
  static const auto& kind = *new app::EventKind{
      .name = "chain",
      .launchers = {{app::ELauncherType::EventChain, "EventChain"},
                    {app::ELauncherType::EventChainWindowTutorial, "EventChainWindowTutorial"}},
      .configs = {{config::EConfigType::EventChain, "EventChain"}},
      .windows = {{ui::EWindowType::ChainEvent, "ChainEvent"}},
      .firstStart = {{config::EFirstStartEventType::EventChain, "EventChain"}},
      .storages = {{"EventChainStorageData", {"InfinitePreBoostStorageData", 2}}},
      .savedFields = {{"EventChaintStorageData", {"RewardMemoryStorageData", 1}}},
      .features = {{app::MakeEventFeature<EventChainFeatureInstaller>, {"EventAnalytics", 5}}},
      .consolePages = EventChainConsolePages(),
  };
  return kind;
}

}  // namespace events
