#pragma once
// The events' pages in the debug console: every registered event kind's pages
// (app::EventKind::consolePages), each bound by its installer under the debug gate.

#include "app/feature_installer.h"

namespace debug {

class DebugEventTabsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace debug
