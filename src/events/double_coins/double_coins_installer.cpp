/*
 * Wires the double-coins event into the dependency container at three levels: the saved record and
 * the configuration for the project, the shop-side parts for scenes with the shop, and the window,
 * panel and launch step for home. The feature installer hands these functions to the application,
 * the storage through the storage list and the scene installers by name. The home parts take the
 * controller that CommonDoubleCoinsInstaller binds, so a home scene needs both scene installers.
 */
#include "events/double_coins/double_coins_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/time_texts.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/audio/common_audio.h"
#include "contracts/shop/shop_analytics.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/double_coins/analytics/double_coins_analytics.h"
#include "events/double_coins/home/double_coins_home.h"
#include "events/double_coins/home/presentation/double_coins_bank_panel.h"
#include "events/double_coins/model/double_coins_config.h"
#include "events/double_coins/model/double_coins_controller.h"
#include "events/double_coins/model/double_coins_storage.h"
#include "shop/window/shop_contracts.h"
#include "shop/window/shop_offers.h"
#include "storage/data_storage.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

void BindEventDoubleCoinsStorage(Scope& scope) {
  scope.Bind<EventDoubleCoinsStorage>().As<IEventDoubleCoinsStorage, storage::IDataStorage, config::IFirstStartEvent>();
  // Ties the saved key to the type of its data. The key is the same constant that AddStorages
  // uses, so the two can't drift apart.
  config::BindGameDataFieldType(scope, EventDoubleCoinsStorage::StorageKey, typeid(EventDoubleCoinsStorageData));
}

void GlobalDoubleCoinsInstaller(Scope& scope) {
  scope.Bind<EventDoubleCoinsConfigProvider>()
      .As<IEventDoubleCoinsConfigProvider, config::IAfterConfigDatabaseInitializable>();
}

void CommonDoubleCoinsInstaller(Scope& scope, engine::GameObject& root) {
  // Component types are registered ahead of the bindings that name the templates using them.
  RegisterEventDoubleCoinsPanelComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventDoubleCoinsBankPanelView>(scope, root, "ui/double_coins/bank_panel");
  scope.Bind<EventDoubleCoinsController>()
      .As<IEventDoubleCoinsController, shop::IEventDoubleCoinsController, app::IOrderedInitializable,
          ui::IAfterWindowSwitchListener, engine::IDisposable>();
  // The panel's constructor takes the view itself while the container holds a LazyView, so a
  // factory calls Get. The view is therefore fetched when the panel is constructed, not when it is
  // first shown.
  scope.Bind<EventDoubleCoinsBankPanel>()
      .As<IEventDoubleCoinsBankPanel, ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, app::IUpdatable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventDoubleCoinsBankPanel>(
            s.Resolve<ui::LazyView<EventDoubleCoinsBankPanelView>>().Get(), s.Resolve<IEventDoubleCoinsController>(),
            s.Resolve<IEventDoubleCoinsConfigProvider>(), s.Resolve<app::ITimeFormatter>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  // Reaches the shop through the shop's own interface, so the shop needs no knowledge of this
  // event's class.
  scope.Bind<EventDoubleCoinsPurchaseModifierItem>().As<shop::IShopCompletedPurchaseModifierItem>();
  scope.Bind<EventDoubleCoinsAnalyticsHelper>()
      .As<IEventDoubleCoinsAnalyticsHelper, contracts::IPurchaseCoinsBonusAnalyticsHelper, engine::IDisposable>();
  // The factory is needed to collect all the progress helpers of other events into one list with
  // ResolveAll.
  scope.Bind<EventDoubleCoinsAnalyticsTracker>()
      .As<IEventDoubleCoinsAnalyticsTracker, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventDoubleCoinsAnalyticsTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<IEventDoubleCoinsStorage>(),
            s.Resolve<contracts::ICommonAnalyticsHelper>(), s.Resolve<app::IDateTimeProvider>(),
            s.Resolve<IEventDoubleCoinsController>(), s.ResolveAll<contracts::IEventProgressAnalyticsHelper>());
      })
      .NonLazy();
}

void MetaEventDoubleCoinsInstaller(Scope& scope, engine::GameObject& root) {
  // The feature's RegisterComponents may have done this already; the function then returns at
  // once, so calling it from both places is harmless.
  RegisterEventDoubleCoinsHomeComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventDoubleCoinsWindowView>(scope, root, "ui/double_coins/window");
  // No factory here: the window's constructor takes the LazyView and gets the view from it when it
  // opens, unlike the panel below.
  scope.Bind<EventDoubleCoinsWindow>()
      .As<IEventDoubleCoinsWindow, ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>();
  ui::BindSingleElement<EventDoubleCoinsPanelView>(scope, root, "ui/double_coins/panel");
  scope.Bind<EventDoubleCoinsPanel>()
      .As<IEventDoubleCoinsPanel, ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel,
          app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventDoubleCoinsPanel>(
            s.Resolve<ui::LazyView<EventDoubleCoinsPanelView>>().Get(), s.Resolve<IEventDoubleCoinsController>(),
            s.Resolve<app::ITimeFormatter>(), s.Resolve<contracts::ICommonAudioController>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  // The launcher takes IEventDoubleCoinsPanel, bound just above, and shows the panel itself during
  // its launch step.
  scope.Bind<EventDoubleCoinsLauncher>().As<app::IEventLauncher, app::ILauncher, engine::IDisposable>();
  scope.Bind<EventDoubleCoinsConditionReporter>().As<config::IEventConditionReporter>();
}

void EventDoubleCoinsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventDoubleCoinsHomeComponents(templates);
  RegisterEventDoubleCoinsPanelComponents(templates);
}

// The storage is handed over as a key with its binding function, so the list decides when it is
// bound. That is why InstallProject binds the configuration alone.
void EventDoubleCoinsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(EventDoubleCoinsStorage::StorageKey, BindEventDoubleCoinsStorage);
}

void EventDoubleCoinsFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalDoubleCoinsInstaller(scope);
}

// The strings are the names under which the registry holds the installers, independent of the
// function names: renaming a function is free, changing a string affects whatever looks it up.
void EventDoubleCoinsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                               const app::FeatureContext&) {
  registry.Register("CommonDoubleCoinsInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonDoubleCoinsInstaller(s, root); });
  registry.Register("MetaEventDoubleCoinsInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventDoubleCoinsInstaller(s, root); });
}

}  // namespace events
