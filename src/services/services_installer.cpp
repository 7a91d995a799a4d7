#include "services/services_installer.h"

#include <memory>

#include "engine/di/container.h"
#include "engine/storage/key_value_store.h"
#include "services/application_links.h"
#include "services/local_analytics.h"
#include "services/localization.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace services {

using engine::di::Scope;

void DesktopApplicationLinksInstaller(Scope& scope) {
  scope.Bind<LoggedApplicationLinks>().As<contracts::IApplicationLinks>();
}

void LocalAnalyticsInstaller(Scope& scope, const std::string& persistentDataPath) {
  const std::string file = persistentDataPath + "/" + LocalAnalyticsMediator::FileName;
  scope.Bind<LocalAnalyticsMediator>().As<contracts::IAnalyticsMediator>().FromFactory(
      [file](Scope&) { return std::make_unique<LocalAnalyticsMediator>(file); });
  scope.Bind<LocalCommonAnalyticsHelper>().As<contracts::ICommonAnalyticsHelper>();
  scope.Bind<LocalAnalyticsDeviceIdHolder>().As<contracts::IAnalyticsDeviceIdHolder>().FromFactory(
      [](Scope& s) { return std::make_unique<LocalAnalyticsDeviceIdHolder>(s.Resolve<engine::IKeyValueStore>()); });
}

void ServicesFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  const std::string folder = context.contentDir + "/localization";
  scope.Bind<TextTableLocalization>().As<contracts::ILocalization>().FromFactory(
      [folder](Scope&) { return std::make_unique<TextTableLocalization>(folder, "en"); });
  DesktopApplicationLinksInstaller(scope);
  LocalAnalyticsInstaller(scope, context.persistentDataPath);
}

}  // namespace services
