/*
 * Binds the lives and infinite booster classes into the dependency container and registers the
 * scene installers by name. Configuration, grants, notifications and the booster choice go into
 * the project scope; the health controller, window, launcher and panel go into a scene's scope and
 * use what the project provides. Storages are handed over as a key with a binding function, and
 * scene installers as callbacks, so neither is bound until the receiver calls them.
 */
#include "economy/lives/lives_installer.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/time_texts.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/health_config.h"
#include "economy/lives/health_controller.h"
#include "economy/lives/health_modifier.h"
#include "economy/lives/health_panel.h"
#include "economy/lives/health_state_storage.h"
#include "economy/lives/health_window.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "economy/lives/lives_grants.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace economy {

using engine::di::Scope;

// One binding serves both interfaces, so the storage the lives code writes to is also the one
// handled as IDataStorage. The second call ties its key to the record type it holds.
void BindHealthStateStorage(Scope& scope) {
  scope.Bind<HealthStateStorage>().As<IHealthStateStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, HealthStateStorage::StorageKey, typeid(HealthStateStorageData));
}

void BindInfinitePreBoostStorage(Scope& scope) {
  scope.Bind<InfinitePreBoostStorage>().As<IInfinitePreBoostStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, InfinitePreBoostStorage::StorageKey, typeid(InfinitePreBoostStorageData));
}

void GlobalHealthInstaller(Scope& scope) {
  scope.Bind<HealthConfigProvider>().As<IHealthConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<InfiniteLifeObtainBehaviour>().As<ICurrencyBehaviourModel>();
  scope.Bind<HealthModifierModelBehaviour>().As<IHealthModifierBehaviour, ui::IModifierModelBehaviour>();
  scope.Bind<LivesFullNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable>();
}

void GlobalInfinitePreBoostInstaller(Scope& scope) {
  scope.Bind<InfinitePreBoost1ObtainBehaviour>().As<ICurrencyBehaviourModel>();
  scope.Bind<InfinitePreBoost2ObtainBehaviour>().As<ICurrencyBehaviourModel>();
  scope.Bind<InfinitePreBoost3ObtainBehaviour>().As<ICurrencyBehaviourModel>();
  scope.Bind<InfiniteBoosterTimeProvider>().As<IInfiniteBoosterTimeProvider>();
  // Needs a scope that outlives a single scene: the choice is made in the home scene and used for
  // the next level, and it exists in memory only.
  scope.Bind<PreBoostsVirtualStorage>().As<IPreBoostsVirtualStorage>();
}

void SceneHealthInstaller(Scope& scope) {
  scope.Bind<HealthController>().As<IHealthController, app::IUpdatable, app::IOrderedInitializable>();
}

// Runs from the feature's RegisterComponents and again from the scene installers, so each block
// first checks whether its type is known. One check covers both window components because they are
// registered together, and a known window type does not keep the panel type from being added.
void RegisterLivesComponents(engine::TemplateLibrary& library) {
  if (!library.HasComponentType("HealthWindowView")) RegisterHealthWindowComponents(library);
  if (library.HasComponentType("HealthPanelView")) return;
  library.RegisterComponent("HealthPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<HealthPanelView>();
                            });
}

namespace {
void BindHealthWindowAndLauncher(Scope& scope) {
  scope.Bind<HealthWindow>().As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>().FromFactory([](Scope& s) {
    return std::make_unique<HealthWindow>(
        s.Resolve<ui::LazyView<HealthWindowView>>(), s.Resolve<IHealthController>(), s.Resolve<IHealthConfigProvider>(),
        s.Resolve<ICurrencyStorage>(), s.Resolve<ui::IUiController>(), s.Resolve<app::ITimeFormatter>(),
        s.Resolve<contracts::IShopAnalyticsHelper>(), s.Resolve<storage::IStorageTransactions>());
  });
  // The interfaces have to lead to the same object: the launcher that opens the window must also
  // hear it being left before it can let the launch sequence go on.
  scope.Bind<HealthWindowLauncher>().As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>();
}
}  // namespace

// Does not bind IHealthController, which the window and the launcher resolve, so the scene also
// needs SceneHealthInstaller or another binding of it.
void HealthWindowInstaller(Scope& scope, engine::GameObject& root, std::string healthWindowView) {
  // Comes before the view is bound, so that the template's component types are known when it is
  // built.
  RegisterLivesComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<HealthWindowView>(scope, root, std::move(healthWindowView));
  BindHealthWindowAndLauncher(scope);
}

// Binds the health controller itself, so a scene using this one should not also run
// SceneHealthInstaller, which would bind the controller a second time.
void MetaHealthWindowInstaller(Scope& scope, engine::GameObject& root, std::string healthWindowView) {
  RegisterLivesComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<HealthWindowView>(scope, root, std::move(healthWindowView));
  SceneHealthInstaller(scope);
  BindHealthWindowAndLauncher(scope);
}

void CommonHealthPanelInstaller(Scope& scope, engine::GameObject& root, const std::string& healthIconsDatabase,
                                std::string healthPanelView) {
  RegisterLivesComponents(scope.Resolve<engine::TemplateLibrary>());
  // The icons are read while installing, not when the panel is built, and their ownership then
  // passes to the container.
  auto icons = std::make_unique<HealthPanelIconsDatabase>(
      engine::LoadOrDefault("CommonHealthPanelInstaller", healthIconsDatabase, HealthPanelIconsDatabase::Read));
  scope.BindInstance(std::move(icons)).As<IHealthIconsProvider>();
  ui::BindSingleElement<HealthPanelView>(scope, root, std::move(healthPanelView));
  scope.Bind<HealthPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, IRewardItemTargetPanel,
          app::IUpdatable, app::ICommonInitializable>()
      .FromFactory([](Scope& s) {
        // The panel takes the view itself, so building the panel also obtains its view through
        // Get(), whereas the window keeps the LazyView and can put that off.
        return std::make_unique<HealthPanel>(
            s.Resolve<ui::LazyView<HealthPanelView>>().Get(), s.Resolve<IHealthController>(),
            s.Resolve<contracts::ILocalization>(), s.Resolve<app::ITimeFormatter>(), s.Resolve<ui::IUiController>(),
            s.Resolve<IHealthIconsProvider>(), s.Resolve<contracts::IFetchablesAtlasedController>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
}

void MetaHealthControllerInstaller(Scope& scope, std::function<engine::Event<>&(Scope&)> onDayFinish) {
  // Bound under no interface, so no other class would ask for it by one; NonLazy() has it created
  // anyway, and only its construction subscribes to the day event. The event is looked up inside
  // the factory, so its owner need not be resolvable yet while this installer runs.
  scope.Bind<MetaHealthController>()
      .FromFactory([onDayFinish = std::move(onDayFinish)](Scope& s) {
        return std::make_unique<MetaHealthController>(onDayFinish(s), s.Resolve<IHealthController>());
      })
      .NonLazy();
}

void LivesFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterLivesComponents(templates);
}

void LivesFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(InfinitePreBoostStorage::StorageKey, BindInfinitePreBoostStorage);
  storages.Add(HealthStateStorage::StorageKey, BindHealthStateStorage);
}

void LivesFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalHealthInstaller(scope);
  GlobalInfinitePreBoostInstaller(scope);
}

void LivesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  registry.Register("SceneHealthInstaller", [](Scope& s, engine::GameObject&) { SceneHealthInstaller(s); });
  registry.Register("HealthWindowInstaller", [](Scope& s, engine::GameObject& root) {
    HealthWindowInstaller(s, root, "ui/windows/health_window");
  });
  registry.Register("MetaHealthInstaller", [](Scope& s, engine::GameObject& root) {
    MetaHealthWindowInstaller(s, root, "ui/windows/health_window");
  });
  // The path is built here and copied into the callback, so the callback does not depend on the
  // context still existing when a scene runs it.
  const std::string icons = context.contentDir + "/ui/health_panel_icons.json";
  registry.Register("CommonHealthPanelInstaller",
                    [icons](Scope& s, engine::GameObject& root) { CommonHealthPanelInstaller(s, root, icons); });
}

}  // namespace economy
