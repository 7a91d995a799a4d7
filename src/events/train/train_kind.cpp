// The train as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/conditions/event_condition_reporter.h"
#include "config/config_database.h"
#include "contracts/notifications/notifications.h"
#include "events/train/debug/event_train_debug_page.h"
#include "events/train/event_train_installer.h"
#include "ui/windows/window_type.h"

namespace events {

// The object is built on the first call and every call returns the same one, so callers may keep
// the reference.
const app::EventKind& TrainEventKind() {
  // Allocated once and deliberately not deleted, so it stays valid even for code that runs while
  // other statics are destroyed at exit. The designated initializers must follow the order in
  // which app::EventKind declares its fields, so a new entry can't go just anywhere. Each enum
  // value is paired with a text name; renaming one side leaves the other as it was.
  // EventTrainConsolePages() runs once, as part of this first build.
  static const auto& kind = *new app::EventKind{
      .name = "train",
      .launchers = {{app::ELauncherType::EventTrain, "EventTrain"}},
      .configs = {{config::EConfigType::EventTrain, "EventTrain"}},
      .windows = {{ui::EWindowType::EventTrainStart, "EventTrainStart"},
                  {ui::EWindowType::EventTrainTutor, "EventTrainTutor"},
                  {ui::EWindowType::EventTrainProgressBar, "EventTrainProgressBar"}},
      .firstStart = {{config::EFirstStartEventType::EventTrain, "EventTrain"}},
      .notifications = {{contracts::ENotificationType::EventTrainHalloweenStart, "EventTrainHalloweenStart"},
                        {contracts::ENotificationType::EventTrainHalloweenHalf, "EventTrainHalloweenHalf"},
                        {contracts::ENotificationType::EventTrainHalloweenEnd, "EventTrainHalloweenEnd"},
                        {contracts::ENotificationType::EventTrainStart, "EventTrainStart"},
                        {contracts::ENotificationType::EventTrainHalfDaysLeft, "EventTrainHalfDaysLeft"},
                        {contracts::ENotificationType::EventTrainNDaysLeft, "EventTrainNDaysLeft"}},
      .storages = {{"EventTrainStorageData", {"ExtendOffersStateData", 1}}},
      .savedFields = {{"EventTrainStorageData", {"ExtendOffersStateData", 1}}},
      .features = {{app::MakeEventFeature<EventTrainFeatureInstaller>, {"EventAnalytics", 4}}},
      .consolePages = EventTrainConsolePages(),
  };
  return kind;
}

}  // namespace events
