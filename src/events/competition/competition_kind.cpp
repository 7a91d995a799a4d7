// The competition as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/conditions/event_condition_reporter.h"
#include "config/config_database.h"
#include "contracts/notifications/notifications.h"
#include "events/competition/competition_installer.h"
#include "events/competition/debug/competition_debug_page.h"
#include "ui/windows/window_type.h"

namespace events {

// The function-local static is built on the first call and that one object serves later calls, so
// the console pages and the feature entry are also made just once. It is allocated with new and
// never deleted, which keeps the returned reference usable even while other statics are being
// destroyed at exit.
const app::EventKind& CompetitionEventKind() {
  // Both saved records appear twice, under `storages` and under `savedFields`, each time paired
  // with a different neighbour: EventCompetitionStorageData goes with InfinitePreBoostStorageData
  // in the first and with PatchStorageData in the second. The two lists are therefore separate
  // orders, and moving a record in one leaves the other as it was. A record's name must stay
  // spelled alike in both.
  static const auto& kind = *new app::EventKind{
      .name = "competition",
      .launchers = {{app::ELauncherType::EventCompetition, "EventCompetition"}},
      .configs = {{config::EConfigType::EventCompetition, "EventCompetition"},
                  {config::EConfigType::EventCompetitionBots, "EventCompetitionBots"}},
      .windows = {{ui::EWindowType::EventCompetition, "EventCompetition"},
                  {ui::EWindowType::EventCompetitionLeaderboards, "EventCompetitionLeaderboards"},
                  {ui::EWindowType::EventCompetitionNoInternet, "EventCompetitionNoInternet"},
                  {ui::EWindowType::EventCompetitionCalculatingScores, "EventCompetitionCalculatingScores"},
                  {ui::EWindowType::EventCompetitionTutorial, "EventCompetitionTutorial"}},
      .firstStart = {{config::EFirstStartEventType::EventCompetition, "EventCompetition"}},
      .notifications = {{contracts::ENotificationType::EventCompetitionStart, "EventCompetitionStart"},
                        {contracts::ENotificationType::EventCompetitionPlayerPlaceChange,
                         "EventCompetitionPlayerPlaceChange"},
                        {contracts::ENotificationType::EventCompetition2DaysLeft, "EventCompetition2DaysLeft"},
                        {contracts::ENotificationType::EventCompetition1DayLeft, "EventCompetition1DayLeft"},
                        {contracts::ENotificationType::EventCompetitionCalcScoreFinish,
                         "EventCompetitionCalcScoreFinish"}},
      .storages = {{"EventCompetitionStorageData", {"InfinitePreBoostStorageData", 0}},
                   {"BotsStorageData", {"RewardMemoryStorageData", 0}}},
      .savedFields = {{"EventCompetitionStorageData", {"PatchStorageData", 0}},
                      {"BotsStorageData", {"DataSyncStorageData", 0}}},
      .features = {{app::MakeEventFeature<EventCompetitionFeatureInstaller>, {"EventAnalytics", 1}}},
      .consolePages = EventCompetitionConsolePages(),
  };
  return kind;
}

}  // namespace events
