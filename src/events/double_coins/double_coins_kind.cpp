// The double coins event as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/conditions/event_condition_reporter.h"
#include "config/config_database.h"
#include "events/double_coins/double_coins_installer.h"
#include "ui/windows/window_type.h"

namespace events {

const app::EventKind& DoubleCoinsEventKind() {
  static const auto& kind = *new app::EventKind{
      .name = "double_coins",
      .launchers = {{app::ELauncherType::EventDoubleCoins, "EventDoubleCoins"}},
      .configs = {{config::EConfigType::EventDoubleCoins, "EventDoubleCoins"}},
      .windows = {{ui::EWindowType::EventDoubleCoins, "EventDoubleCoins"}},
      .firstStart = {{config::EFirstStartEventType::EventDoubleCoins, "EventDoubleCoins"}},
      .storages = {{"EventDoubleCoinsStorageData", {"DataStorageProvider", 0}}},
      .savedFields = {{"EventDoubleCoinsStorageData", {"PlayerPurchaseHistoryData", 1}}},
      .features = {{app::MakeEventFeature<EventDoubleCoinsFeatureInstaller>, {"EventAnalytics", 2}}},
  };
  return kind;
}

}  // namespace events
