// The story progress event as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/conditions/event_condition_reporter.h"
#include "config/config_database.h"
#include "contracts/notifications/notifications.h"
#include "events/story_progress/debug/story_progress_debug_page.h"
#include "events/story_progress/story_progress_installer.h"
#include "ui/windows/window_type.h"

namespace events {

// Builds the one description of this event that game-wide lists can read: launcher, configuration,
// window, first-start and notification values, each paired with its text name, then storages,
// saved fields, the feature installer and the console pages. The installer goes in as a factory
// that is named here but not called.
const app::EventKind& StoryProgressEventKind() {
  // Built on the first call and deliberately never deleted, so the returned reference stays valid
  // even while other statics are destroyed at exit. Later calls reuse it, and the console pages
  // are collected once.
  static const auto& kind = *new app::EventKind{
      .name = "story_progress",
      .launchers = {{app::ELauncherType::EventStoryProgress, "EventStoryProgress"}},
      .configs = {{config::EConfigType::EventStoryProgress, "EventStoryProgress"}},
      .windows = {{ui::EWindowType::EventStoryProgress, "EventStoryProgress"}},
      .firstStart = {{config::EFirstStartEventType::EventStoryProgress, "EventStoryProgress"}},
      .notifications = {{contracts::ENotificationType::EventStoryProgressStart, "EventStoryProgressStart"},
                        {contracts::ENotificationType::EventStoryProgressHalfEvent, "EventStoryProgressHalfEvent"},
                        {contracts::ENotificationType::EventStoryProgressFinish, "EventStoryProgressFinish"}},
      .storages = {{"EventStoryProgressStorageData", {"InfinitePreBoostStorageData", 1}}},
      .savedFields = {{"EventStoryProgressStorageData", {"CohortStorageData", 0}}},
      .features = {{app::MakeEventFeature<EventStoryProgressFeatureInstaller>, {"EventAnalytics", 7}}},
      .consolePages = EventStoryProgressConsolePages(),
  };
  return kind;
}

}  // namespace events
