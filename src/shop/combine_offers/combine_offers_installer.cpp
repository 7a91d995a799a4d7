/*
 * Wires the combine offers into the dependency container at three levels: storage and
 * configuration for the project, the selling and showing parts for the home scene, and a small set
 * for scenes that only report purchases. The feature class at the end hands these functions to the
 * application, the scene ones under a name. Objects meet through the interfaces they are bound to,
 * so leaving one out of an As list cuts that link without a compile error here.
 */
#include "shop/combine_offers/combine_offers_installer.h"

#include <typeinfo>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/conditions_checker.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/shop_catalogue.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/combine_offers/combine_offers_purchase.h"
#include "shop/combine_offers/combine_offers_timing.h"
#include "shop/combine_offers/combine_offers_window.h"
#include "shop/special_offers/offer_selection.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace shop {

using engine::di::All;
using engine::di::Own;
using engine::di::Scope;

// One object stands behind both interfaces, so what the shop changes through ICombineOffersStorage
// is what the save layer sees through IDataStorage.
void BindCombineOffersStorage(Scope& scope) {
  scope.Bind<CombineOffersStorage>().As<ICombineOffersStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, "CombineOffersStorageData", typeid(CombineOffersStorageData));
}

// Binding the provider as IAfterConfigDatabaseInitializable is what gets its Initialize() called;
// without it GetData() would stay empty. The flag lives in the project scope so that it survives a
// change of scene.
void GlobalCombineOffersInstaller(Scope& scope) {
  scope.Bind<CombineOffersDataProvider>().As<ICombineOffersDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<CombineOffersVirtualStorage>().As<ICombineOffersVirtualStorage>();
}

void MetaCombineOffersInstaller(Scope& scope, engine::GameObject& root, const CombineOffersTemplates& templates) {
  RegisterCombineOffersComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<CombineSpecialOfferIconView>(scope, root, templates._combineSpecialOfferIconView);
  ui::BindSingleElement<CombineDoubleSpecialOfferWindowView>(scope, root,
                                                             templates._combineDoubleSpecialOfferWindowView);
  // The launcher, the panel and the start and finish controller are also bound as
  // ICombineOffersActionReporter; that is how their actions reach analytics. A new source of
  // actions needs the same binding.
  scope.Bind<CombineOffersLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, ICombineOffersActionReporter>();
  scope.Bind<CombineOffersInfoProvider>().As<ICombineOffersInfoProvider>();
  scope.Bind<CombineOffersWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  scope.Bind<CombineOfferTimeController>().As<ICombineOfferTimeController, app::IUpdatable>();
  scope.Bind<CombineOffersPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ICombineOffersActionReporter>();
  // Needs the window switch binding to notice that the cancelled purchase window has closed and to
  // open the offer window again.
  scope.Bind<CombineOfferPurchaseController>().As<ICombineOfferPurchaseController, ui::IAfterWindowSwitchListener>();
  scope.Bind<CombineOfferStartFinishController>()
      .As<ICombineOfferFinishController, app::ICommonInitializable, ICombineOffersActionReporter>();
  scope.Bind<CombineOfferEventTracker>().As<ICombineOfferEventTracker>();
  // Bound to no interface, so nothing would ask for it by one; NonLazy has it made anyway, and its
  // subscriptions exist from then on. Own limits the reporters to those of this scope.
  scope.Bind<CombineOffersAnalyticsReporter>()
      .With<ICombineOfferEventTracker, Own<ICombineOffersActionReporter>>()
      .NonLazy();
}

// The helper's constructor takes an ICombineOfferPurchaseController, so the scene also needs
// either the home or the level installer, which each bind one.
void CommonCombineOffersInstaller(Scope& scope) {
  scope.Bind<CombineOffersAnalyticsHelper>().As<ICombineOffersAnalyticsHelper>();
}

// The stub's PurchaseOffer does nothing and never raises OnPurchaseStart, so in a level the helper
// hears of no part being bought. It fills the same interface as the real controller, so a scene
// takes one of the two installers.
void CoreCombineOffersInstaller(Scope& scope) {
  scope.Bind<CombineOfferAnalyticCoreStub>().As<ICombineOfferPurchaseController>();
}

void CombineOffersFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterCombineOffersComponents(templates);
}

// Uses the constant the storage itself passes to DataStorage, so the list entry and the saved
// record cannot get different keys.
void CombineOffersFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(CombineOffersStorage::StorageKey, BindCombineOffersStorage);
}

void CombineOffersFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalCombineOffersInstaller(scope);
}

// The lambdas fit the functions to one signature: the home installer gets its default templates,
// and the other two drop the root object they do not use.
void CombineOffersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext&) {
  registry.Register("MetaCombineOffersInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaCombineOffersInstaller(s, root); });
  registry.Register("CommonCombineOffersInstaller",
                    [](Scope& s, engine::GameObject&) { CommonCombineOffersInstaller(s); });
  registry.Register("CoreCombineOffersInstaller", [](Scope& s, engine::GameObject&) { CoreCombineOffersInstaller(s); });
}

}  // namespace shop
