#pragma once
// The outside services' entry: the text tables of the localization, and the desktop's
// stand-ins of the application links, cloud sync and analytics.

#include <string>

#include "app/feature_installer.h"

namespace services {

// Project scope, desktop: LoggedApplicationLinks as IApplicationLinks.
void DesktopApplicationLinksInstaller(engine::di::Scope& scope);
// Project scope: analytics written as JSON lines under the data folder
// (LocalAnalyticsMediator, LocalCommonAnalyticsHelper), and the install's device id kept
// in the preference store (LocalAnalyticsDeviceIdHolder). Needs the progress and cohort
// storages and IKeyValueStore.
void LocalAnalyticsInstaller(engine::di::Scope& scope, const std::string& persistentDataPath);

class ServicesFeatureInstaller : public app::FeatureInstaller {
 public:
  // Project scope: TextTableLocalization over "<contentDir>/localization" as
  // ILocalization, the application links and the local analytics.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace services
