/*
 * Binds the shop's services into the dependency container, split by lifetime. The store service
 * and the purchase controller live in the project scope, and the window, offer tiles, factories
 * and store dialogs are bound anew for each scene that runs the common installer.
 * ShopFeatureInstaller passes these functions to the application, and the scene part waits in a
 * registry until it is called with a scope and a root object. Order matters in the scene part: its
 * fallback bindings look at what the scope already holds.
 */
#include "shop/shop_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/internet_check.h"
#include "app/scene_switching.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/purchase_confirmation.h"
#include "shop/catalogue/sandbox_store.h"
#include "shop/catalogue/shop_catalogue.h"
#include "shop/catalogue/store_windows.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers/shop_special_offers.h"
#include "shop/window/shop_offers.h"
#include "shop/window/shop_views.h"
#include "shop/window/shop_window.h"
#include "startup/content_cache.h"
#include "storage/change_scope.h"
#include "storage/cohort_storage.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace shop {

using engine::di::Scope;

// As adds the interface under which the storage is also known. The store's factory in
// GlobalShopInstaller resolves the concrete type, so both ways of reaching it are needed.
void BindSandboxStoreStorage(Scope& scope) { scope.Bind<SandboxStoreStorage>().As<storage::IDataStorage>(); }

// None of ShopFeatureInstaller's methods calls this, so installing the feature alone does not bind
// the SKU provider.
void BindSKUDataProvider(Scope& scope) {
  scope.Bind<SKUDataProvider>().As<ISKUDataProvider, config::IAfterConfigDatabaseInitializable>();
}

void GlobalShopInstaller(Scope& scope, const std::string& contentDir) {
  const std::string settings = contentDir + "/shop/sandbox_store.json";
  // The settings file is read when the factory runs, not while binding. The lambda owns a copy of
  // the path for that reason, and SandboxStoreStorage must be bound by the time the store is
  // built.
  scope.Bind<SandboxStore>().As<IStoreService>().FromFactory([settings](Scope& s) {
    return std::make_unique<SandboxStore>(s.Resolve<SandboxStoreStorage>(), LoadSandboxStoreSettings(settings));
  });
  scope.Bind<IAPController>().As<IIAPController, config::IAfterConfigDatabaseInitializable>();
}

void CommonShopInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir,
                         const ShopTemplates& templates) {
  auto& library = scope.Resolve<engine::TemplateLibrary>();
  RegisterShopComponents(library);
  RegisterStoreWindowComponents(library);
  // Unlike the store settings, the blueprints are loaded right here, so this file is read each
  // time a scene installs the shop.
  scope.BindInstance(std::make_unique<ShopSpecialOfferBlueprintDatabaseAsset>(
      LoadShopSpecialOfferBlueprints(contentDir + "/shop/shop_special_offer_blueprints.json")));
  // The template names come from the templates argument, so a scene can give the shop another look
  // by passing its own ShopTemplates.
  ui::BindSingleElement<ShopWindowView>(scope, root, templates._shopWindowView);
  scope.Bind<ShopContentRefill>();
  scope.Bind<ShopWindow>().As<IShopController, ui::IWindow, ui::IAttachableUiElement, app::IOrderedInitializable>();
  scope.Bind<ShopDataProvider>().As<IShopDataProvider, app::IDataInitializable>();
  scope.Bind<ShopBuyingController>().As<IShopBuyingController, app::ICommonInitializable>();
  // The check sees only bindings made so far. A scene with its own modifier item must bind it
  // before calling this installer, otherwise the item that changes nothing is bound as well.
  if (!scope.HasBinding<IShopCompletedPurchaseModifierItem>())
    scope.Bind<NoShopPurchaseModifierItem>().As<IShopCompletedPurchaseModifierItem>();
  // Checked apart from the modifier item, so a scene may supply either one and still get the
  // fallback for the other. The same order applies: the scene's binding comes first.
  if (!scope.HasBinding<IEventDoubleCoinsController>())
    scope.Bind<NoDoubleCoinsEvent>().As<IEventDoubleCoinsController>();
  scope.Bind<ShopCompletedPurchaseModifier>().As<IShopCompletedPurchaseModifier>();
  // Built by hand because the confirm controller is optional: TryResolve is used for it, while the
  // purchase controller is required.
  scope.Bind<PurchaseConfirmation>().As<app::ICommonInitializable>().FromFactory([](Scope& s) {
    return std::make_unique<PurchaseConfirmation>(s.Resolve<IIAPController>(),
                                                  s.TryResolve<economy::IConfirmPurchaseController>());
  });
  // Bank and bundle offers each bring a content view controller and a create behaviour under the
  // same two interfaces. A further kind of offer needs such a pair too.
  scope.Bind<ShopBankOfferContentViewController>().As<IShopContentViewController>();
  scope.Bind<ShopBankOfferOfferCreateBehaviour>().As<IShopOfferCreateBehaviour>();
  scope.Bind<ShopBundleOfferContentViewController>().As<IShopContentViewController>();
  scope.Bind<ShopBundleOfferCreateBehaviour>().As<IShopOfferCreateBehaviour>();
  // The icon and effect tables are one content record, which both providers read.
  scope.BindInstance(
      std::make_unique<ShopOfferIconTable>(LoadShopOfferVisuals(contentDir + "/shop/shop_offer_visuals.json")));
  scope.Bind<ShopIconProvider>().As<IShopIconProvider>();
  scope.Bind<ShopEffectProvider>().As<IShopEffectProvider>();
  scope.Bind<ShopUIFactory>().As<IShopUIFactory>();
  scope.Bind<ShopOfferEffectFactory>().As<IShopOfferEffectFactory>();
  scope.Bind<ShopOfferFactory>().As<IShopOfferFactory, app::IOrderedInitializable>();
  // The three view factories below keep this address, so the root object must still exist whenever
  // one of them is built.
  engine::GameObject* rootPtr = &root;
  // The templates are captured by value on purpose: with the default argument the parameter refers
  // to a temporary that is gone once the call to this installer ends, and a captured reference
  // would dangle.
  scope.Bind<ShopViewFactory>().FromFactory([rootPtr, templates](Scope& s) {
    return std::make_unique<ShopViewFactory>(s.Resolve<engine::TemplateLibrary>(), *rootPtr, templates._shopPanelView,
                                             templates._shopMoreOffersButtonView);
  });
  scope.Bind<ShopBankOfferViewFactory>().FromFactory([rootPtr, templates](Scope& s) {
    return std::make_unique<ShopBankOfferViewFactory>(s.Resolve<engine::TemplateLibrary>(), *rootPtr,
                                                      templates._shopBankOfferView);
  });
  scope.Bind<ShopBundleOfferViewFactory>().FromFactory([rootPtr, templates](Scope& s) {
    return std::make_unique<ShopBundleOfferViewFactory>(s.Resolve<engine::TemplateLibrary>(), *rootPtr,
                                                        templates._shopBundleOfferView);
  });
  ui::BindSingleElement<StorePurchaseWindowView>(scope, root, templates._storePurchaseWindowView);
  scope.Bind<StorePurchaseWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  // The internet check and the connection-lost tracker are optional and looked up with TryResolve.
  // The purchase controller, the UI controller and the fiber manager must be bound.
  scope.Bind<StorePurchaseSceneListener>().As<app::ICommonInitializable>().FromFactory([](Scope& s) {
    return std::make_unique<StorePurchaseSceneListener>(
        s.Resolve<IIAPController>(), s.Resolve<ui::IUiController>(), s.Resolve<app::IFiberManager>(),
        s.TryResolve<app::ICheckInternetConnection>(), s.TryResolve<contracts::IConnectionLostAnalyticsTracker>());
  });
}

void ShopFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // CommonShopInstaller makes the same two calls on its scope's library, so a new group of shop
  // components has to be added in both places.
  RegisterShopComponents(templates);
  RegisterStoreWindowComponents(templates);
}

void ShopFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(SandboxStoreStorage::StorageKey, BindSandboxStoreStorage);
}

// The shop's analytics helper is each scene's own (the analytics' scene installers bind it).
void ShopFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  GlobalShopInstaller(scope, context.contentDir);
}

void ShopFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                   const app::FeatureContext& context) {
  // Copied for the closure, which may run after the context reference has ended.
  const std::string contentDir = context.contentDir;
  // No templates are passed, so scenes installed by this name get the default ShopTemplates. Other
  // templates need a direct call to CommonShopInstaller.
  registry.Register("CommonShopInstaller",
                    [contentDir](Scope& s, engine::GameObject& root) { CommonShopInstaller(s, root, contentDir); });
}

}  // namespace shop
