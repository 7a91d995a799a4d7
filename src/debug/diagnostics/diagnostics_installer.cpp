/*
 * Registers the diagnostics' view components and describes to the containers how their controllers
 * are made. The project part builds one gauge panel that outlasts scene changes, while the scene
 * part registers named installers that bind tabs, panels and controllers into a scene's scope.
 * Controllers meet through the interfaces they are bound under, so dropping one from an As list
 * can break another class that takes it. Objects that work by listening, and that nothing has to
 * ask for, are bound NonLazy so that they exist from the start.
 */
#include "debug/diagnostics/diagnostics_installer.h"

#include <memory>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "debug/console/debug_console_gate.h"
#include "debug/diagnostics/error_panel.h"
#include "debug/diagnostics/fps_tab.h"
#include "debug/diagnostics/frame_counter.h"
#include "debug/diagnostics/frame_rate_panel.h"
#include "debug/diagnostics/gauge.h"
#include "debug/diagnostics/log_capture.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "services/analytics/debug_analytics.h"
#include "storage/debug_console_storage.h"

namespace debug {

using engine::di::Scope;

namespace {

constexpr const char* kGaugePanel = "debug/gauge_panel";

void CommonDebugLogInterceptorInstaller(Scope& scope) {
  // From the scene's start: it keeps what was logged since.
  scope.Bind<LogInterceptorController>().As<ILogInterceptorController>().NonLazy();
}

void CommonDebugConsoleLogInstaller(Scope& scope, engine::GameObject& root, const std::string& persistentDataPath) {
  BindDebugConsoleTabView<DebugConsoleLogsTabView>(scope, root, "debug/logs_tab");
  scope.Bind<DebugConsoleLogTab>().As<IDebugConsoleTab>();
  // The path is captured by value because the factory can run after this installer has returned,
  // when the `persistentDataPath` reference may no longer be valid.
  scope.Bind<DebugConsoleLogController>().As<IDebugConsoleLogController>().FromFactory([persistentDataPath](Scope& s) {
    // The clock function lives on inside the controller, so it captures a plain pointer to the
    // application and not the scope reference `s`. The time is read anew at each call, not fixed
    // when the controller is made.
    engine::Application* application = &s.Resolve<engine::Application>();
    return std::make_unique<DebugConsoleLogController>(s.Resolve<ILogInterceptorController>(),
                                                       s.Resolve<services::IDebugAnaltyticController>(),
                                                       s.Resolve<app::GlobalSettingsData>(), persistentDataPath,
                                                       [application] { return application->WallClockNow(); });
  });
}

void CommonDebugConsoleErrorPanelInstaller(Scope& scope, engine::GameObject& root) {
  BindDebugConsoleTabView<ErrorPanelView>(scope, root, "debug/error_panel");
  // ErrorLogPanel subscribes to the engine's log and hides its view in its constructor. Without
  // NonLazy, errors logged before something first resolved it would not pop up.
  scope.Bind<ErrorLogPanel>()
      .As<IErrorLogPanel, IDebugConsoleAttachableUiElement, IDebugConsoleHidableUiElement>()
      .NonLazy();
}

void CommonDebugConsoleFrameCounterInstaller(Scope& scope, engine::GameObject& root) {
  BindDebugConsoleTabView<FrameCounterPanelView>(scope, root, "debug/frame_rate_panel");
  BindDebugConsoleTabView<FrameCounterTabView>(scope, root, "debug/fps_tab");
  scope.Bind<FrameCounterPanel>()
      .As<IDebugConsoleAttachableUiElement, IDebugConsoleHidableUiElement, app::IUpdatable,
          app::ICommonInitializable>();
  // IFrameCounterTab is in the list because FrameCounterTabSceneLoadingTime takes the tab through
  // it, to hear of the first opening. IUpdatable and ICommonInitializable expose CustomUpdate,
  // which refreshes the memory figures, and Initialize, which connects the button.
  scope.Bind<FrameCounterTab>().As<IDebugConsoleTab, IFrameCounterTab, app::IUpdatable, app::ICommonInitializable>();
  scope.Bind<FrameCounterTabSceneFrameRate>().As<app::ICommonInitializable>();
  scope.Bind<FrameRateSampleGenerator>().As<IFrameRateSampleGenerator, app::IUpdatable>();
  // The factory keeps using `root` for each row it makes, so the capture is by reference and the
  // object has to outlive the factory.
  scope.Bind<FrameCounterUiFactory>().As<IFrameCounterUiFactory>().FromFactory([&root](Scope& s) {
    return std::make_unique<FrameCounterUiFactory>(s.Resolve<engine::TemplateLibrary>(), root,
                                                   FrameCounterUiFactoryData{});
  });
  // This binding and the next name no interface, so NonLazy is what brings the objects into being.
  // FrameCounterTabSceneLoadingTime in particular must be constructed before the tab is first
  // shown: the event it waits for is raised once, and a late subscriber would never build its
  // rows.
  scope.Bind<FrameCounterSceneSwitchHandler>().NonLazy();
  scope.Bind<FrameCounterTabSceneLoadingTime>().NonLazy();
}

void GaugeDebugConsoleInstaller(Scope& scope, engine::GameObject& root) {
  BindDebugConsoleTabView<GaugeDebugConsoleTabView>(scope, root, "debug/gauge_tab");
  scope.Bind<GaugeDebugConsoleTab>().As<IDebugConsoleTab, app::ICommonInitializable>();
}

}  // namespace

void DiagnosticsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // Views that need nothing from the template's properties go through the shared helper.
  // FrameCounterPanelView and GaugeConsoleDraggableView are registered by hand because they read
  // properties while being created.
  RegisterDebugConsoleView<DebugConsoleLogsTabView>(templates, "DebugConsoleLogsTabView");
  RegisterDebugConsoleView<ErrorPanelView>(templates, "ErrorPanelView");
  // The two text colours are the template's to set.
  templates.RegisterComponent(
      "FrameCounterPanelView", [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = o.AddComponent<FrameCounterPanelView>();
        view.SetColors(p.GetColor("normalTextColor", FrameCounterPanelView::DefaultNormalTextColor),
                       p.GetColor("pressedTextColor", FrameCounterPanelView::DefaultPressedTextColor));
        return view;
      });
  RegisterDebugConsoleView<FrameCounterTabView>(templates, "FrameCounterTabView");
  RegisterDebugConsoleView<FrameCounterSceneFPSView>(templates, "FrameCounterSceneFPSView");
  RegisterDebugConsoleView<FrameCounterSceneLoadingTimeView>(templates, "FrameCounterSceneLoadingTimeView");
  RegisterDebugConsoleView<GaugeDebugConsoleTabView>(templates, "GaugeDebugConsoleTabView");
  RegisterDebugConsoleView<GaugePanelView>(templates, "GaugePanelView");
  RegisterDebugConsoleView<PerformanceMonitor>(templates, "PerformanceMonitor");
  templates.RegisterComponent("GaugeConsoleDraggableView",
                              [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = o.AddComponent<GaugeConsoleDraggableView>();
                                // A template that leaves out "dragEnabled" gets a view with
                                // dragging off.
                                view.SetDragEnabled(p.GetBool("dragEnabled", false));
                                return view;
                              });
}

// The context is left unnamed because no gate is consulted here, unlike in GlobalGaugeInstaller.
void DiagnosticsFeatureInstaller::AddVirtualStorages(app::StorageList& virtualStorages, const app::FeatureContext&) {
  virtualStorages.Add("FrameCounterVirtualStorage",
                      [](Scope& scope) { scope.Bind<FrameCounterVirtualStorage>().As<IFrameCounterStorage>(); });
  virtualStorages.Add("FrameCounterMemoryVirtualStorage", [](Scope& scope) {
    scope.Bind<FrameCounterMemoryVirtualStorage>().As<IFrameCounterMemoryStorage>();
  });
}

void GlobalGaugeInstaller(Scope& scope, const app::FeatureContext& context) {
  // Leaving here means that neither IPerformanceMonitor nor IGaugePanelController is bound by this
  // function outside a debug run, so code that runs there can't count on them.
  if (!IsDebugConsoleOn(context)) return;
  // The monitor lives for the whole run, over every scene, and keeps its state.
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  engine::GameObject& holder = scope.Resolve<engine::Scene>().CreateObject("DebugGauge");
  // The panel is created under this holder, so marking the holder is what carries the panel along
  // when scenes change.
  holder.SetDontDestroy();
  GaugePanelView& panel = MakeDebugConsoleView<GaugePanelView>(templates, kGaugePanel, holder);
  // The monitor gets its time source before it is bound, so whoever resolves IPerformanceMonitor
  // finds it already set.
  panel.Monitor().SetTimeSource(context.application);
  // The panel was built from a template above and its monitor comes with it, so both are bound as
  // existing instances; a plain Bind would have the scope construct others.
  scope.BindInstance(panel);
  scope.BindInstance(panel.Monitor()).As<IPerformanceMonitor>();
  scope.Bind<GaugePanelController>().As<GaugePanelController, IGaugePanelController>();
}

void DiagnosticsFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  GlobalGaugeInstaller(scope, context);
}

void DiagnosticsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                          const app::FeatureContext& context) {
  // The registry's installers take a scope and a root object. The log interceptor puts nothing in
  // the scene, so this wrapper drops the root.
  RegisterDebugSceneInstaller(registry, context, "CommonDebugLogInterceptorInstaller",
                              [](Scope& s, engine::GameObject&) { CommonDebugLogInterceptorInstaller(s); });
  RegisterDebugSceneInstaller(registry, context, "CommonDebugConsoleFrameCounterInstaller",
                              CommonDebugConsoleFrameCounterInstaller);
  RegisterDebugSceneInstaller(registry, context, "CommonDebugConsoleLogInstaller",
                              [path = context.persistentDataPath](Scope& s, engine::GameObject& root) {
                                CommonDebugConsoleLogInstaller(s, root, path);
                              });
  RegisterDebugSceneInstaller(registry, context, "GaugeDebugConsoleInstaller", GaugeDebugConsoleInstaller);
  RegisterDebugSceneInstaller(registry, context, "CommonDebugConsoleErrorPanelInstaller",
                              CommonDebugConsoleErrorPanelInstaller);
}

}  // namespace debug
