/*
 * Registers six view types with the template library and six scene installers with the registry,
 * one of each per tab. When an installer runs, it binds the page's view from its template path and
 * then the tab, under the interfaces that stand for its roles in the scene: console tab, set-up,
 * update and disposal. The application tab alone has a hand-written factory, because it takes
 * platform values that come from the feature context as well as objects from the scope.
 */
#include "debug/tabs/tabs_installer.h"

#include <memory>

#include "app/game_time.h"
#include "app/global_settings.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "board/sequences/soft_tutorial_data.h"
#include "board/tutorial/hard_tutorial_config.h"
#include "config/application_version.h"
#include "contracts/cloud_sync/data_storage_sync.h"
#include "debug/console/debug_console_gate.h"
#include "debug/tabs/application_tab.h"
#include "debug/tabs/currency_tab.h"
#include "debug/tabs/health_tab.h"
#include "debug/tabs/notifications_tab.h"
#include "debug/tabs/remote_progress_tab.h"
#include "debug/tabs/tutorial_tab.h"
#include "economy/currencies/currency.h"
#include "economy/lives/health.h"
#include "economy/lives/health_config.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "services/cloud_sync/data_sync.h"
#include "services/cloud_sync/remote_progress.h"
#include "services/notifications/notifications.h"
#include "storage/change_scope.h"
#include "storage/cloud_sync.h"
#include "storage/debug_console_storage.h"

namespace debug {

using engine::di::Scope;

// Each view type listed here is bound by an installer below, so a new tab of this kind needs an
// entry in both methods.
void DebugConsoleTabsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterDebugConsoleView<DebugConsoleApplicationControlTabView>(templates, "DebugConsoleApplicationControlTabView");
  RegisterDebugConsoleView<DebugConsoleCurrencyTabView>(templates, "DebugConsoleCurrencyTabView");
  RegisterDebugConsoleView<DebugConsoleRemoteProgressTabView>(templates, "DebugConsoleRemoteProgressTabView");
  RegisterDebugConsoleView<DebugConsoleHealthTabView>(templates, "DebugConsoleHealthTabView");
  RegisterDebugConsoleView<DebugConsoleTutorialTabView>(templates, "DebugConsoleTutorialTabView");
  RegisterDebugConsoleView<DebugConsolePushNotificationsTabView>(templates, "DebugConsolePushNotificationsTabView");
}

void DebugConsoleTabsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                               const app::FeatureContext& context) {
  // Copied out of the context by value, since the installer lambda is handed to the registry and
  // may run after this call has returned. The prefs field is not filled here, as the store is
  // resolved from the scene's scope.
  ApplicationControlPlatform platform;
  platform.application = context.application;
  platform.persistentDataPath = context.persistentDataPath;
  platform.heldDataFiles = context.heldDataFiles;
  RegisterDebugSceneInstaller(
      registry, context, "CommonDebugConsoleApplicationControlInstaller",
      [platform](Scope& scope, engine::GameObject& root) {
        BindDebugConsoleTabView<DebugConsoleApplicationControlTabView>(scope, root, "debug/application_tab");
        // The last role in this list lets the mediator bound below pick the tab up as a controller
        // of hidable elements.
        scope.Bind<DebugConsoleApplicationControlTab>()
            .As<IDebugConsoleTab, app::ICommonInitializable, app::IUpdatable, engine::IDisposable,
                IDebugConsoleHidableUiElementsController>()
            .FromFactory([platform](Scope& s) mutable {
              // The lambda is mutable because it writes into its own copy of platform. Each run of
              // the installer takes a fresh copy from the outer lambda, which is never written to,
              // so a store pointer from one scene is not carried into the next.
              platform.prefs = &s.Resolve<engine::IKeyValueStore>();
              return std::make_unique<DebugConsoleApplicationControlTab>(
                  s.Resolve<DebugConsoleApplicationControlTabView>(), s.Resolve<app::GlobalSettingsData>(),
                  s.Resolve<app::IDateTimeProvider>(), s.Resolve<app::ITimeFormatter>(),
                  s.Resolve<storage::IDebugConsoleStorage>(), s.Resolve<config::IApplicationVersionProvider>(),
                  s.Resolve<app::IContextSwitcherController>(), s.Resolve<storage::IStorageTransactions>(), platform);
            });
        // Made once the scene's installers have bound every hidable element.
        scope.Bind<DebugConsoleHidableUiElementsMediator>().As<engine::IDisposable>().NonLazy().FromFactory(
            [](Scope& s) {
              // The first list holds the elements, the second their controllers, among them the
              // application tab bound above. The mediator is exposed as IDisposable alone, so
              // NonLazy has it made without anyone asking for it by its own type.
              return std::make_unique<DebugConsoleHidableUiElementsMediator>(
                  s.ResolveOwn<IDebugConsoleHidableUiElement>(),
                  s.ResolveOwn<IDebugConsoleHidableUiElementsController>());
            });
      });
  RegisterDebugSceneInstaller(
      registry, context, "CommonDebugConsoleCurrencyInstaller", [](Scope& scope, engine::GameObject& root) {
        BindDebugConsoleTabView<DebugConsoleCurrencyTabView>(scope, root, "debug/currency_tab");
        // No factory is given for this tab or for those below, so the container has to supply
        // their constructor arguments itself; a new constructor parameter needs a binding the
        // scope can resolve.
        scope.Bind<DebugConsoleCurrencyTab>()
            .As<IDebugConsoleTab, app::ICommonInitializable, app::IUpdatable, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(
      registry, context, "CommonDebugConsoleRemotePlayerProgressInstaller", [](Scope& scope, engine::GameObject& root) {
        BindDebugConsoleTabView<DebugConsoleRemoteProgressTabView>(scope, root, "debug/remote_progress_tab");
        // ICommonInitializable is left out because this tab subscribes to its buttons in the
        // constructor.
        scope.Bind<DebugConsoleRemotePlayerProgressTab>().As<IDebugConsoleTab, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(
      registry, context, "CommonDebugConsoleHealthInstaller", [](Scope& scope, engine::GameObject& root) {
        BindDebugConsoleTabView<DebugConsoleHealthTabView>(scope, root, "debug/health_tab");
        scope.Bind<DebugConsoleHealthTab>()
            .As<IDebugConsoleTab, app::ICommonInitializable, app::IUpdatable, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(registry, context, "CommonDebugConsoleTutorialInstaller",
                              [](Scope& scope, engine::GameObject& root) {
                                BindDebugConsoleTabView<DebugConsoleTutorialTabView>(scope, root, "debug/tutorial_tab");
                                // The tutorial tab also does its set-up in the constructor, hence
                                // no initialising role.
                                scope.Bind<DebugConsoleTutorialTab>().As<IDebugConsoleTab, engine::IDisposable>();
                              });
  RegisterDebugSceneInstaller(
      registry, context, "CommonDebugConsolePushNotificationsInstaller", [](Scope& scope, engine::GameObject& root) {
        BindDebugConsoleTabView<DebugConsolePushNotificationsTabView>(scope, root, "debug/notifications_tab");
        // Initialize fills the drop-down and hooks the buttons, so without ICommonInitializable in
        // this list the page would have neither items nor handlers. IUpdatable is absent, as the
        // tab changes its rows just at set-up and on a press.
        scope.Bind<DebugConsolePushNotificationsTab>()
            .As<IDebugConsoleTab, app::ICommonInitializable, engine::IDisposable>();
      });
}

}  // namespace debug
