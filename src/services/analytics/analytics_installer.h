#pragma once
// The project scope's analytics: the back ends, the mediator over them, the shared
// parameters, the session and error reporting and the device id.

#include <string>

namespace engine::di {
class Scope;
}

namespace services {

// Where crash reports wait for the next run, under the data folder.
inline constexpr const char* kCrashReportsFolder = "crash_reports";
// The installer's settings under the content folder.
inline constexpr const char* kAnalyticsSettingsFile = "analytics_settings.json";

// In binding order: in debug builds DebugAnaltyticController and DebugAnaltyticWrapper;
// LocalAnalyticsLog and CollectorAnalyticsWrapper as IAnalyticsWrapper;
// CommonAnalyticsMediator as IAnalyticsMediator over the scope's own back ends;
// LocalCommonAnalyticsHelper; AnalyticsController; LocalAnalyticsDeviceIdHolder. Needs
// IKeyValueStore and the progress and cohort storages.
void CommonAnalyticsInstaller(engine::di::Scope& scope, const std::string& contentDir,
                              const std::string& persistentDataPath, bool isDebug);

}  // namespace services
