#include "services/analytics/analytics_installer.h"

#include <memory>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/analytics/crash_reports.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/storage/key_value_store.h"
#include "services/analytics/analytics_backends.h"
#include "services/analytics/analytics_controller.h"
#include "services/analytics/analytics_mediator.h"
#include "services/analytics/debug_analytics.h"
#include "services/analytics/local_analytics.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace services {

using engine::di::Scope;

void CommonAnalyticsInstaller(Scope& scope, const std::string& contentDir, const std::string& persistentDataPath,
                              bool isDebug) {
  auto read = AnalyticsSettings::Load(contentDir + "/" + kAnalyticsSettingsFile);
  if (!read) engine::Log::Error("CommonAnalyticsInstaller: " + read.Error().Text() + "; the defaults hold");
  const AnalyticsSettings settings = read.ValueOr(AnalyticsSettings{});

  if (isDebug) {
    scope.Bind<DebugAnaltyticController>().As<IDebugAnaltyticController>().FromFactory(
        [persistentDataPath](Scope& s) {
          return std::make_unique<DebugAnaltyticController>(s.Resolve<engine::IKeyValueStore>(), persistentDataPath);
        });
    scope.Bind<DebugAnaltyticWrapper>().As<contracts::IAnalyticsWrapper>();
  }
  scope.Bind<LocalAnalyticsLog>().As<contracts::IAnalyticsWrapper>().FromFactory(
      [file = persistentDataPath + "/" + LocalAnalyticsLog::FileName, max = settings.localLogMaxBytes](Scope&) {
        return std::make_unique<LocalAnalyticsLog>(file, max);
      });
  scope.Bind<CollectorAnalyticsWrapper>().As<contracts::IAnalyticsWrapper>().FromFactory(
      [settings, queue = persistentDataPath + "/" + CollectorAnalyticsWrapper::QueueFileName](Scope& s) {
        bool isError = false;
        const std::string deviceId = s.Resolve<contracts::IAnalyticsDeviceIdHolder>().GetDeviceId(isError);
        return std::make_unique<CollectorAnalyticsWrapper>(settings, queue, deviceId);
      });
  scope.Bind<CommonAnalyticsMediator>().As<contracts::IAnalyticsMediator>().FromFactory([](Scope& s) {
    return std::make_unique<CommonAnalyticsMediator>(s.ResolveOwn<contracts::IAnalyticsWrapper>());
  });
  scope.Bind<LocalCommonAnalyticsHelper>().As<contracts::ICommonAnalyticsHelper>();
  scope.Bind<engine::FolderCrashReportStore>().As<engine::ICrashReportStore>().FromFactory(
      [folder = persistentDataPath + "/" + kCrashReportsFolder](Scope&) {
        return std::make_unique<engine::FolderCrashReportStore>(folder);
      });
  const AnalyticsControllerConfig controllerConfig{settings.enableLocationTracking, settings.reportExceptions,
                                                   settings.reportErrors, settings.reportCrashes};
  scope.Bind<AnalyticsController>().As<app::ICommonInitializable, app::IApplicationPauseListener>().FromFactory(
      [controllerConfig](Scope& s) {
        return std::make_unique<AnalyticsController>(s.Resolve<contracts::IAnalyticsMediator>(), controllerConfig,
                                                     s.Resolve<engine::ICrashReportStore>());
      });
  scope.Bind<LocalAnalyticsDeviceIdHolder>().As<contracts::IAnalyticsDeviceIdHolder>().FromFactory(
      [](Scope& s) { return std::make_unique<LocalAnalyticsDeviceIdHolder>(s.Resolve<engine::IKeyValueStore>()); });
}

}  // namespace services
