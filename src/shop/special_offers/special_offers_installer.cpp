/*
 * Wires the special offers into the dependency container at three levels: the saved state at its
 * place among the storages, the project-wide services, and the bindings of one scene.
 * SpecialOffersFeatureInstaller is the entry and registers named scene installers, whose callbacks
 * later receive a scope and a root object. The home scene goes through
 * SpecialOffersRunningInstaller with its own panel and launcher, the level scenes through
 * CoreSpecialOffersInstaller, and both share the small Bind helpers. JSON files are read while an
 * installer runs, whereas the factories resolve their arguments when an object is built, so a
 * factory may name a type that is bound further down.
 */
#include "shop/special_offers/special_offers_installer.h"

#include <functional>
#include <map>
#include <memory>
#include <typeinfo>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/time_texts.h"
#include "config/conditions/conditions_storage.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/show_offer_counts.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/collectibles/unique_content.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/catalogue/sandbox_store.h"
#include "shop/special_offers/offer_selection.h"
#include "shop/special_offers/shop_special_offers.h"
#include "shop/special_offers/special_offer_window.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "shop/special_offers/special_offers_buying.h"
#include "shop/special_offers/special_offers_conditions.h"
#include "shop/special_offers/special_offers_patches.h"
#include "shop/special_offers/special_offers_state.h"
#include "startup/content_cache.h"
#include "storage/purchase_history.h"

namespace shop {

using engine::di::Scope;

void BindSpecialOffersStateStorage(Scope& scope) {
  scope.Bind<SpecialOffersStateStorage>().As<ISpecialOffersStateStorage, storage::IDataStorage>();
  // The key comes from the storage class itself, as it does in AddStorages, so the saved-state
  // field and the storage list entry cannot drift apart.
  config::BindGameDataFieldType(scope, SpecialOffersStateStorage::StorageKey, typeid(SpeciaOffersStateData));
}

void GlobalSpecialOffersInstaller(Scope& scope, const std::string& contentDir) {
  // The file is read right here, during installation, and the unique_ptr hands the database over
  // to the scope.
  scope.BindInstance(std::make_unique<SpecialOffersItemsDatabase>(
      LoadSpecialOffersItemsDatabase(contentDir + "/shop/special_offers_items.json")));
  // The counter is bound as a pause and quit listener too; dropping either interface from the list
  // would cut it off from that event.
  scope.Bind<ActivitySinceLastOfferCounter>()
      .As<IActivitySinceLastOfferCounter, config::IAfterConfigDatabaseInitializable, app::IApplicationPauseListener,
          app::IApplicationQuitListener>();
  scope.Bind<SpecialOffersDataProvider>().As<ISpecialOffersDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<SpecialOfferSessionShowStateModel>().As<ISpecialOfferSessionShowStateModel>();
  scope.Bind<OfferTypeCooldownController>().As<IOfferTypeCooldownController>();
}

namespace {

// The diner's saved building state, where a bought offer's object appears whatever scene
// sold it: a scene (the room's) may bind its own building state over it.
meta::IBuildingsStateStorage& DinerBuildingsState(Scope& scope) {
  // Climbs until Parent() gives null: from a room scope under a home scope under the project that
  // is two steps, and a scope without a parent is used itself.
  Scope* project = &scope;
  while (project->Parent()) project = project->Parent();
  return project->Resolve<meta::IBuildingsStateStorage>();
}

// Reads the settings file on each call and returns a copy of the locale.
// SpecialOffersRunningInstaller reaches it twice, once for the window builder and once through
// BindShopSpecialOfferContent.
std::string StoreLocale(const std::string& contentDir) {
  return LoadSandboxStoreSettings(contentDir + "/shop/sandbox_store.json").Locale;
}

void BindSpecialOffersDatabase(Scope& scope, const std::string& contentDir) {
  scope.BindInstance(std::make_unique<SpecialOffersDatabaseAsset>(
      LoadSpecialOffersDatabaseAsset(contentDir + "/shop/special_offers_database.json")));
}

void BindOfferBuyingController(Scope& scope) {
  scope.Bind<SpecialOfferBuyingController>().As<IOfferBuyingController>().NonLazy();
}

// The object a bought offer comes with, and the collectibles' view of the purchases.
void BindBoughtItemVisibility(Scope& scope) {
  scope.Bind<SpecialOffersBuyController>()
      .AsSelf()
      .FromFactory([](Scope& s) {
        // The factory is written by hand for the sake of the third argument: the building state
        // has to come from the project scope, while resolving it from s could give the scene's own
        // one.
        return std::make_unique<SpecialOffersBuyController>(
            s.Resolve<IOfferBuyingController>(), s.Resolve<SpecialOffersItemsDatabase>(), DinerBuildingsState(s));
      })
      .NonLazy();
  scope.Bind<SpecialOfferPurchasesForCollectibles>().As<meta::ISpecialOfferPurchases, engine::IDisposable>();
}

void BindSpecialOffersTriggersDataProvider(Scope& scope) {
  scope.Bind<SpecialOffersTriggersDataProvider>().As<ISpecialOffersTriggersDataProvider, app::IDataInitializable>();
}

void BindSpecialOffersProvidersFacade(Scope& scope) {
  scope.Bind<SpecialOffersProvidersFacade>().As<ISpecialOffersProvidersFacade>();
}

// The shop's content kind of the running offers and its tile maker.
void BindShopSpecialOfferContent(Scope& scope, const std::string& contentDir) {
  const std::string locale = StoreLocale(contentDir);
  // The locale is captured by value because the factory can run after this function has returned;
  // a reference to the local string would then dangle.
  scope.Bind<ShopSpecialOffersContentViewController>().As<IShopContentViewController>().FromFactory([locale](Scope& s) {
    return std::make_unique<ShopSpecialOffersContentViewController>(
        s.Resolve<IOfferBuyingController>(), s.Resolve<IShopOfferFactory>(), s.Resolve<IIAPController>(),
        s.Resolve<ISpecialOffersCurrentInfoProvider>(), s.Resolve<ISpecialOffersSlotController>(),
        s.Resolve<contracts::ICommonAudioController>(), s.Resolve<contracts::IShopAnalyticsHelper>(), locale);
  });
  // Both scene installers bind ShopSpecialOfferViewFactory after calling this helper. That works
  // because the lookup happens when the tile maker is built, not while it is being bound.
  scope.Bind<ShopSpecialOfferCreateBehaviour>().As<IShopOfferCreateBehaviour>().FromFactory([](Scope& s) {
    return std::make_unique<ShopSpecialOfferCreateBehaviour>(
        s.Resolve<ISpecialOffersDataProvider>(), s.Resolve<ShopSpecialOfferViewFactory>(),
        s.Resolve<ShopSpecialOfferBlueprintDatabaseAsset>(), s.Resolve<IShopIconProvider>(),
        s.Resolve<economy::ICurrencyIconProvider>(), s.Resolve<economy::ICurrencyAmountFormatter>(),
        s.Resolve<economy::ICurrencyBehaviourModelProvider>(), s.Resolve<IIAPController>(),
        s.Resolve<IShopOfferEffectFactory>());
  });
}

void BindShopSpecialOfferViewFactory(Scope& scope, engine::GameObject& root) {
  // The lambda copies a pointer, so it does not depend on the reference parameter, but the root
  // object itself must stay alive for as long as the view factory can be built or used.
  engine::GameObject* rootPtr = &root;
  scope.Bind<ShopSpecialOfferViewFactory>().FromFactory([rootPtr](Scope& s) {
    return std::make_unique<ShopSpecialOfferViewFactory>(s.Resolve<engine::TemplateLibrary>(), *rootPtr);
  });
}

}  // namespace

// The two callbacks run inside this call and are not kept, so they may capture locals of the
// caller. Both must hold a function: calling an empty std::function throws std::bad_function_call,
// and the bindings made before that point would already be in the scope.
void SpecialOffersRunningInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir,
                                   const std::function<void(Scope&)>& bindPanel,
                                   const std::function<void(Scope&)>& bindLauncher) {
  // Resolved at once, so the template library must be bound before this installer runs. The
  // component types are registered ahead of the alert's view, which is bound by its template path
  // just below.
  auto& library = scope.Resolve<engine::TemplateLibrary>();
  RegisterSpecialOfferComponents(library);
  RegisterShopSpecialOfferComponents(library);
  ui::BindSingleElement<SpecialOfferAlertWindowView>(scope, root, "ui/special_offers/special_offer_alert");
  scope.BindInstance(std::make_unique<SpecialOfferVisualDatabaseAsset>(
      LoadSpecialOfferVisuals(contentDir + "/shop/special_offer_visuals.json")));
  BindSpecialOffersDatabase(scope, contentDir);
  scope.Bind<SpecialOfferWindow>().As<ISpecialOfferWindow, ui::IWindow, ui::IAttachableUiElement>();
  bindPanel(scope);
  const std::string locale = StoreLocale(contentDir);
  // Localization and the pets database are looked up with TryResolve, so a scene may leave them
  // out and the builder has to cope without them. The other services are required.
  scope.Bind<SpecialOfferWindowViewBuilder>().As<ISpecialOfferWindowViewBuilder>().FromFactory([locale](Scope& s) {
    return std::make_unique<SpecialOfferWindowViewBuilder>(
        s.Resolve<SpecialOfferWindowViewFactory>(), s.Resolve<ISpecialOfferVisualDataProvider>(),
        s.Resolve<IIAPController>(), s.Resolve<ISpecialOffersDataProvider>(), s.Resolve<ISpecialOffersStateStorage>(),
        s.Resolve<app::IDateTimeProvider>(), s.Resolve<app::ITimeFormatter>(),
        s.Resolve<economy::ICurrencyIconProvider>(), s.Resolve<economy::ICurrencyBehaviourModelProvider>(), locale,
        s.TryResolve<contracts::ILocalization>(), s.TryResolve<meta::IPetsDatabase>());
  });
  // Listens to the panel's clicks before the wiring does, so an expired block-close
  // offer is finished before its window opens.
  scope.Bind<SpecialOffersController>().As<ISpecialOffersController, app::ICommonInitializable>();
  BindOfferBuyingController(scope);
  engine::GameObject* iconsRoot = &root;
  scope.Bind<SpecialOfferUiFactory>().As<ISpecialOffersUiFactory>().FromFactory([iconsRoot](Scope& s) {
    return std::make_unique<SpecialOfferUiFactory>(s.Resolve<engine::TemplateLibrary>(),
                                                   s.Resolve<SpecialOfferVisualDatabaseAsset>(), *iconsRoot);
  });
  // MaxCheckCondition, AverageCheckCondition and MinutesActivitySinceLastOfferCondition take this
  // provider, so a scope that installs those rules needs it. CoreSpecialOffersInstaller binds the
  // trigger settings but not this.
  scope.Bind<SpecialOffersDebuggedDataProvider>().As<ISpecialOffersDebuggedDataProvider>();
  scope.Bind<ShopOffersBuilder>().As<app::ICommonInitializable>();
  scope.Bind<SpecialOfferVisualDataProvider>().As<ISpecialOfferVisualDataProvider>();
  BindSpecialOffersTriggersDataProvider(scope);
  scope.Bind<SpecialOfferAlertWindowController>()
      .As<ISpecialOfferAlertWindowController, ui::IWindow, ui::IAttachableUiElement>();
  BindBoughtItemVisibility(scope);
  bindLauncher(scope);
  scope.Bind<SpecialOffersSlotController>().As<ISpecialOffersSlotController>();
  scope.Bind<SpecialOffersCurrentInfoProvider>().As<ISpecialOffersCurrentInfoProvider>();
  scope.Bind<ReadyToStartOffersProvider>().As<IReadyToStartOffersProvider>();
  scope.Bind<ContinueShowOffersProvider>().As<IContinueShowOffersProvider>();
  BindSpecialOffersProvidersFacade(scope);
  // The handlers are bound as themselves, and nothing in this installer asks for them by that
  // type. NonLazy gets them built anyway; without it they might never exist to react to a
  // purchase.
  scope.Bind<SpecialOfferPurchaseHandler>().AsSelf().NonLazy();
  scope.Bind<LoseStreakOfferHandler>().AsSelf().NonLazy();
  // Heard inside every purchase's change, before its grant: a matching trigger opens
  // slot 0, and the buy cooldown a special offer's purchase then sets still holds.
  scope.Bind<ResetSlotCooldownAfterPurchaseHandler>().AsSelf().NonLazy();
  scope.Bind<SpecialOffersAnalyticsTracker>().As<ISpecialOffersAnalyticsTracker>();
  // Bound under IDisposable alone, which lets the scope dispose it but gives no other code a
  // reason to ask for it by name, hence NonLazy.
  scope.Bind<CommonSpecialOfferEventTracker>().As<engine::IDisposable>().NonLazy();
  // The IUpdatable interface is what brings the clock its updates. The level scenes' installer has
  // no such binding.
  scope.Bind<SpecialOfferTimeController>().As<ISpecialOfferTimeController, app::IUpdatable>();
  BindShopSpecialOfferContent(scope, contentDir);
  scope.Bind<SpecialOfferContentPreviewNotifier>()
      .As<ISpecialOfferContentPreviewNotifier, economy::IContentPreviewNotifier, engine::IDisposable>();
  engine::GameObject* rootPtr = &root;
  // Bound under its own type, because the window builder's factory above resolves it by that type.
  scope.Bind<SpecialOfferWindowViewFactory>().FromFactory([rootPtr](Scope& s) {
    return std::make_unique<SpecialOfferWindowViewFactory>(s.Resolve<engine::TemplateLibrary>(), *rootPtr);
  });
  BindShopSpecialOfferViewFactory(scope, root);
}

void MetaSpecialOffersInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  // Both lambdas capture nothing and bind into the scope they are handed, which is the one passed
  // as the first argument.
  SpecialOffersRunningInstaller(
      scope, root, contentDir,
      [](Scope& s) {
        // One binding serves five interfaces. SpecialOffersRunningInstaller does not name the
        // panel's class, so another scene can supply a different one as long as it is bound as
        // ISpecialOffersPanel.
        s.Bind<SpecialOffersPanel>()
            .As<ISpecialOffersPanel, ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel>();
      },
      [](Scope& s) {
        s.Bind<SpecialOffersLauncher>().As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>();
      });
}

void CoreSpecialOffersInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  // The shop tiles' components are enough here, as this installer binds neither the offer window
  // nor the closing alert nor a panel.
  RegisterShopSpecialOfferComponents(scope.Resolve<engine::TemplateLibrary>());
  BindSpecialOffersDatabase(scope, contentDir);
  BindOfferBuyingController(scope);
  BindBoughtItemVisibility(scope);
  scope.Bind<SpecialOffersAnalyticsTracker>().As<ISpecialOffersAnalyticsTracker>();
  scope.Bind<SpecialOffersSlotController>().As<ISpecialOffersSlotController>();
  scope.Bind<SpecialOffersCurrentInfoProvider>().As<ISpecialOffersCurrentInfoProvider>();
  scope.Bind<ContinueShowOffersProvider>().As<IContinueShowOffersProvider>();
  // Stands behind the same interface as SpecialOffersController, so code that resolves
  // ISpecialOffersController gets an object in a level too.
  scope.Bind<SpecialOffersControllerAnalyticStub>().As<ISpecialOffersController>();
  BindShopSpecialOfferContent(scope, contentDir);
  // Purchases made in a level are followed by the same two handlers as in the home scene. The lose
  // streak handler is bound in SpecialOffersRunningInstaller alone.
  scope.Bind<SpecialOfferPurchaseHandler>().AsSelf().NonLazy();
  scope.Bind<ResetSlotCooldownAfterPurchaseHandler>().AsSelf().NonLazy();
  scope.Bind<ReadyToStartOffersProvider>().As<IReadyToStartOffersProvider>();
  BindSpecialOffersTriggersDataProvider(scope);
  BindShopSpecialOfferViewFactory(scope, root);
  BindSpecialOffersProvidersFacade(scope);
}

void PreloaderSpecialOffersPatchesInstaller(Scope& scope) {
  // The patches are bound under the shared interface config::IPatch, so a new patch class has no
  // effect until it is bound in one of these two installers. The three here get by without the
  // slot controller, which the scene installers bind and GlobalSpecialOffersInstaller does not.
  scope.Bind<Patch2041>().As<config::IPatch>();
  scope.Bind<Patch2043>().As<config::IPatch>();
  scope.Bind<Patch2044>().As<config::IPatch>();
}

void SpecialOffersPatchesInstaller(Scope& scope) {
  // Patch2023 and Patch2035 take ISpecialOffersSlotController, so they belong in a scope where a
  // scene installer has bound it.
  scope.Bind<Patch2023>().As<config::IPatch>();
  scope.Bind<Patch2035>().As<config::IPatch>();
  scope.Bind<Patch20351>().As<config::IPatch>();
  scope.Bind<Patch2036>().As<config::IPatch>();
  scope.Bind<Patch2037>().As<config::IPatch>();
}

void SpecialOffersFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The binder is passed, not called: the binding is made when the storage list runs it, which
  // keeps the storage at its place in the list.
  storages.Add(SpecialOffersStateStorage::StorageKey, BindSpecialOffersStateStorage);
}

void SpecialOffersFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // SpecialOffersRunningInstaller makes the same two calls on the library it resolves, so a
  // library that goes through both receives these registrations twice.
  RegisterSpecialOfferComponents(templates);
  RegisterShopSpecialOfferComponents(templates);
}

void SpecialOffersFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  GlobalSpecialOffersInstaller(scope, context.contentDir);
}

void SpecialOffersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext& context) {
  // Copied here and then by value into the lambdas, since context is a reference that may be gone
  // by the time a scene runs a callback.
  const std::string contentDir = context.contentDir;
  // The string is the key and is independent of the C++ name: renaming the function leaves the key
  // as it is, and changing the key breaks the scenes that ask for it.
  registry.Register("MetaSpecialOffersInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    MetaSpecialOffersInstaller(s, root, contentDir);
  });
  registry.Register("CoreSpecialOffersInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    CoreSpecialOffersInstaller(s, root, contentDir);
  });
  // This key is more general than the function behind it, as is PreloaderPatchInstaller below;
  // search by key, not by function name, to find what a scene runs.
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject&) { SpecialOffersPatchesInstaller(s); });
  registry.Register("SpecialOffersTriggerConditionsInstaller",
                    [](Scope& s, engine::GameObject&) { SpecialOffersTriggerConditionsInstaller(s); });
  registry.Register("PreloaderPatchInstaller",
                    [](Scope& s, engine::GameObject&) { PreloaderSpecialOffersPatchesInstaller(s); });
  // Includes the trigger rules, so a scene that names this installer should not name
  // SpecialOffersTriggerConditionsInstaller as well, or the three trigger rules would be bound
  // twice.
  registry.Register("MetaConditionInstaller", [](Scope& s, engine::GameObject&) {
    SpecialOffersConditionsInstaller(s);
    SpecialOffersTriggerConditionsInstaller(s);
  });
}

}  // namespace shop
