// The money box as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/config_database.h"
#include "events/money_box/debug/money_box_debug_page.h"
#include "events/money_box/money_box_installer.h"
#include "ui/windows/window_type.h"

namespace events {

// Callers get a reference to one shared record, so they may keep it and compare it by address.
const app::EventKind& MoneyBoxEventKind() {
  // The record is built on the first call, once even if several threads arrive together, and the
  // heap object is never deleted. References to it therefore stay valid while other statics are
  // torn down at exit, whatever their order.
  static const auto& kind = *new app::EventKind{
      .name = "money_box",
      .launchers = {{app::ELauncherType::MoneyBox, "MoneyBox"}},
      .configs = {{config::EConfigType::MoneyBox, "MoneyBox"}},
      .windows = {{ui::EWindowType::MoneyBox, "MoneyBox"},
                  {ui::EWindowType::TutorialMoneyBox, "TutorialMoneyBox"},
                  {ui::EWindowType::CoreMoneyBox, "CoreMoneyBox"}},
      .storages = {{"MoneyBoxStorageData", {"CharacterJobData", 0}}},
      .savedFields = {{"MoneyBoxStorageData", {"HealthStateStorageData", 0}}},
      .features = {{app::MakeEventFeature<EventMoneyBoxFeatureInstaller>, {"EventAnalytics", 3}}},
      .consolePages = EventMoneyBoxConsolePages(),
      .homeAnalyticsRows = {{&BindMetaMoneyBoxEventTracker, {"MetaSpecialOfferEventTracker", 0}}},
  };
  return kind;
}

}  // namespace events
