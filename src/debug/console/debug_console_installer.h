#pragma once
// The entry of the debug console: its components, its window in every scene that lists
// it and the home scene's "Blockers" tab. Everything under the debug gate.

#include "app/feature_installer.h"

namespace debug {

// Any scene, under the debug gate, in this order: the window's and the floating
// button's views (DebugConsoleTemplates), DebugConsoleUiFactory, DebugConsoleWindow (over
// the scope's own IDebugConsoleTab list), DebugConsolePanel, DebugConsoleCanvasController
// (over the scope's own IDebugConsoleAttachableUiElement list), DebugConsoleAnalyticsReporter
// and DebugConsoleInputRules (an app::ICameraBlocker). Needs ICanvasFactory and
// IAnalyticsMediator.
void CommonDebugConsoleWindowInstaller(engine::di::Scope& scope, engine::GameObject& root);

class DebugConsoleFeatureInstaller : public app::FeatureInstaller {
 public:
  // The widgets and the console's views.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CommonDebugConsoleWindowInstaller" and "DebugConsoleInputBlockInstaller" (home).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace debug
