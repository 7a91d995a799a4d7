/*
 * Wires the extend offers into the dependency container in two stages. The saved state and the
 * offer data provider go into the project scope, while the visuals, window, panel, buying and
 * launch objects go into a scene scope once that scene's installer runs.
 * ExtendOffersFeatureInstaller only hands these functions on: one to the storage list, one called
 * directly and one registered under a name. The scene stage reads its JSON content while it binds,
 * so the content directory must be valid by then.
 */
#include "shop/extend_offers/extend_offers_installer.h"

#include <memory>
#include <typeinfo>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/conditions_checker.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/show_offer_counts.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/shop_catalogue.h"
#include "shop/extend_offers/extend_offer_analytics.h"
#include "shop/extend_offers/extend_offer_buying.h"
#include "shop/extend_offers/extend_offer_controller.h"
#include "shop/extend_offers/extend_offer_window.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/purchase_history.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace shop {

using engine::di::Scope;

void BindExtendOffersStateStorage(Scope& scope) {
  scope.Bind<ExtendOffersStateStorage>().As<IExtendOffersStateStorage, storage::IDataStorage>();
  // Ties the storage key to the type of the state record. AddStorages lists the storage under the
  // same constant, so both uses must change together.
  config::BindGameDataFieldType(scope, ExtendOffersStateStorage::StorageKey, typeid(ExtendOffersStateData));
}

void GlobalExtendOffersInstaller(Scope& scope) {
  scope.Bind<ExtendOffersDataProvider>().As<IExtendOffersDataProvider, config::IAfterConfigDatabaseInitializable>();
}

void MetaExtendOffersInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  // Resolved at once and not inside a factory, so the template library must already be reachable
  // from this scope.
  RegisterExtendOfferComponents(scope.Resolve<engine::TemplateLibrary>());
  scope.BindInstance(std::make_unique<ExtendOfferBlueprintDatabaseAsset>(
      LoadExtendOfferBlueprints(contentDir + "/shop/extend_offer_blueprints.json")));
  auto visuals = std::make_unique<ExtendOfferVisualDatabaseAsset>(
      LoadExtendOfferVisuals(contentDir + "/shop/extend_offer_visuals.json"));
  // The name is copied before the asset moves into the container. After the move the local pointer
  // is null, and reading IconTemplate through it would be undefined behaviour.
  const std::string iconTemplate = visuals->IconTemplate;
  scope.BindInstance(std::move(visuals));
  ui::BindSingleElement<ExtendOfferIconView>(scope, root, iconTemplate);
  // Made before the controller subscribes to purchases: the window goes back first.
  scope.Bind<ExtendOfferWindow>().As<IExtendOfferWindow, ui::IWindow, ui::IAttachableUiElement>().NonLazy();
  scope.Bind<ExtendOfferController>().As<IExtendOfferController, app::ICommonInitializable>();
  scope.Bind<ExtendOfferPanel>()
      .As<IExtendOfferPanel, ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, app::IUpdatable>();
  scope.Bind<ExtendOfferAnalyticsTracker>().As<IExtendOfferAnalyticsTracker>();
  scope.Bind<ExtendOffersLauncher>().As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>();
  scope.Bind<ExtendOfferVisualDataProvider>().As<IExtendOfferVisualDataProvider>();
  // The factory below keeps this address and may run after this function has returned, so the root
  // object must outlive the scope's use of the factory.
  engine::GameObject* rootPtr = &root;
  scope.Bind<ExtendOfferWindowViewBuilder>().As<IExtendOfferWindowViewBuilder>();
  scope.Bind<ExtendOfferBuyingController>().As<IExtendOfferBuyingController>();
  scope.Bind<ExtendOfferWindowFactory>().FromFactory([rootPtr](Scope& s) {
    return std::make_unique<ExtendOfferWindowFactory>(s.Resolve<engine::TemplateLibrary>(), *rootPtr);
  });
}

void ExtendOffersFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterExtendOfferComponents(templates);
}

void ExtendOffersFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // Passes the function itself and does not call it, so the storage is bound when the list is
  // worked through, not here.
  storages.Add(ExtendOffersStateStorage::StorageKey, BindExtendOffersStateStorage);
}

void ExtendOffersFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalExtendOffersInstaller(scope);
}

void ExtendOffersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                           const app::FeatureContext& context) {
  // The closure takes its own copy of the path, because context is only a reference and need not
  // exist any more when the scene installer is run.
  const std::string contentDir = context.contentDir;
  registry.Register("MetaExtendOffersInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    MetaExtendOffersInstaller(s, root, contentDir);
  });
}

}  // namespace shop
