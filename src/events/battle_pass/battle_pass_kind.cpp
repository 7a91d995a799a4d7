// The battle pass as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/conditions/event_condition_reporter.h"
#include "config/config_database.h"
#include "contracts/notifications/notifications.h"
#include "events/battle_pass/battle_pass_installer.h"
#include "events/battle_pass/debug/battle_pass_debug_page.h"
#include "ui/windows/window_type.h"

namespace events {

// Describes the battle pass to the lists that span the game. The text beside each enum value
// repeats the enumerator's spelling, and nothing here checks one against the other, so a rename
// that touches only one half still compiles. The key in storages and savedFields is the same text
// as BattlePassStorage::StorageKey, written out by hand, and has to change together with it.
const app::EventKind& BattlePassEventKind() {
  // Built on the first call, so BattlePassConsolePages() runs then and not during static
  // initialization. The object is never deleted, which keeps the returned reference valid even for
  // code that runs while statics are being destroyed.
  static const auto& kind = *new app::EventKind{
      .name = "battle_pass",
      .launchers = {{app::ELauncherType::BattlePass, "BattlePass"}},
      .configs = {{config::EConfigType::BattlePass, "BattlePass"},
                  {config::EConfigType::BattlePassPremium, "BattlePassPremium"},
                  {config::EConfigType::BattlePassTutorial, "BattlePassTutorial"}},
      .windows = {{ui::EWindowType::BattlePassBegin, "BattlePassBegin"},
                  {ui::EWindowType::BattlePassEnd, "BattlePassEnd"},
                  {ui::EWindowType::BattlePassMainScreen, "BattlePassMainScreen"},
                  {ui::EWindowType::BattlePassInfoGeneralScreen, "BattlePassInfoGeneralScreen"},
                  {ui::EWindowType::BattlePassInfoProgressScreen, "BattlePassInfoProgressScreen"},
                  {ui::EWindowType::BattlePassCoreReward, "BattlePassCoreReward"},
                  {ui::EWindowType::BattlePassBuyPremium, "BattlePassBuyPremium"},
                  {ui::EWindowType::BattlePassShowRewards, "BattlePassShowRewards"}},
      .firstStart = {{config::EFirstStartEventType::EventBattlePass, "EventBattlePass"}},
      .notifications = {{contracts::ENotificationType::EventBattlePassStart, "EventBattlePassStart"},
                        {contracts::ENotificationType::EventBattlePassHalfDaysLeft, "EventBattlePassHalfDaysLeft"},
                        {contracts::ENotificationType::EventBattlePassNDayLeft, "EventBattlePassNDayLeft"},
                        {contracts::ENotificationType::EventBattlePassFinish, "EventBattlePassFinish"}},
      .storages = {{"BattlePassStorageData", {"DebugConsoleStorageData", 0}}},
      .savedFields = {{"BattlePassStorageData", {"ExtendOffersStateData", 0}}},
      .features = {{app::MakeEventFeature<BattlePassFeatureInstaller>, {"CloudSync", 0}}},
      .consolePages = BattlePassConsolePages(),
  };
  // Later calls return this same object, so callers may keep the reference.
  return kind;
}

}  // namespace events
