#pragma once
// The entry of the console's application and player tabs: "Application", "Currency",
// "RemoteProgress", "Health", "Tutorial" and "Notifications", each under the debug gate
// in the scenes whose templates list it (after "CommonDebugConsoleWindowInstaller").

#include "app/feature_installer.h"

namespace debug {

class DebugConsoleTabsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The tabs' page views.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CommonDebugConsoleApplicationControlInstaller" (the tab with
  // DebugConsoleHidableUiElementsMediator over the scope's own hidable elements),
  // "CommonDebugConsoleCurrencyInstaller", "CommonDebugConsoleRemotePlayerProgressInstaller",
  // "CommonDebugConsoleHealthInstaller", "CommonDebugConsoleTutorialInstaller" and
  // "CommonDebugConsolePushNotificationsInstaller": each binds its page's view from
  // "debug/<tab>_tab" and its tab.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace debug
