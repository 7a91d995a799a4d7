// The chest event as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/config_database.h"
#include "events/chest/debug/event_chest_debug_page.h"
#include "events/chest/event_chest_installer.h"
#include "ui/windows/window_type.h"

namespace events {

const app::EventKind& ChestEventKind() {
  static const auto& kind = *new app::EventKind{
      .name = "chest",
      .launchers = {{app::ELauncherType::SanboxEvent, "SanboxEvent"}},
      .configs = {{config::EConfigType::EventChest, "EventChest"}},
      .windows = {{ui::EWindowType::SandboxEvent, "SandboxEvent"}},
      .storages = {{"SandboxEventStorageData", {"InfinitePreBoostStorageData", 3}}},
      .savedFields = {{"EventChestStorageData", {"RewardMemoryStorageData", 0}}},
      .features = {{app::MakeEventFeature<EventChestFeatureInstaller>, {"EventAnalytics", 6}}},
      .consolePages = EventChestConsolePages(),
  };
  return kind;
}

}  // namespace events
