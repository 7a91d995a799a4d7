#pragma once
// The entry of the console's diagnostics: the log capture and the "Logs" tab, the error
// panel, the frame counter with its panel and the "FPS" tab, the performance monitor and
// the "Gauge" tab. Only the frame counter's two in-memory storages are bound in every
// build; everything else under the debug gate.

#include "app/feature_installer.h"

namespace debug {

// Project scope, debug runs only: the monitor's panel from "debug/gauge_panel" over every
// scene, GaugePanelController (itself and IGaugePanelController) and the monitor
// (IPerformanceMonitor).
void GlobalGaugeInstaller(engine::di::Scope& scope, const app::FeatureContext& context);

class DiagnosticsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // Every build: FrameCounterVirtualStorage (IFrameCounterStorage) and
  // FrameCounterMemoryVirtualStorage (IFrameCounterMemoryStorage). The project scope:
  // GlobalGaugeInstaller.
  void AddVirtualStorages(app::StorageList& virtualStorages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // Under the debug gate, each in any scene that lists it:
  //   "CommonDebugLogInterceptorInstaller"      LogInterceptorController, made at once
  //   "CommonDebugConsoleFrameCounterInstaller" the frame-rate panel, the "FPS" tab with its
  //                                             pages and row factory, the sampler and the
  //                                             switch recorder
  //   "CommonDebugConsoleLogInstaller"          the "Logs" tab and DebugConsoleLogController
  //   "GaugeDebugConsoleInstaller"              the "Gauge" tab
  //   "CommonDebugConsoleErrorPanelInstaller"   the error panel, made at once
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace debug
