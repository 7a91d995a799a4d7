#include "shop/special_offers/special_offers_installer.h"

#include <memory>
#include <typeinfo>

#include "config/patches/patch_installer.h"
#include "engine/di/container.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/special_offers/offer_selection.h"
#include "shop/special_offers/special_offers_conditions.h"
#include "shop/special_offers/special_offers_patches.h"
#include "shop/special_offers/special_offers_state.h"
#include "startup/content_cache.h"
#include "storage/purchase_history.h"

namespace shop {

using engine::di::Scope;

void BindSpecialOffersStateStorage(Scope& scope) {
  scope.Bind<SpecialOffersStateStorage>().As<ISpecialOffersStateStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, SpecialOffersStateStorage::StorageKey, typeid(SpeciaOffersStateData));
}

void GlobalSpecialOffersInstaller(Scope& scope) {
  scope.Bind<SpecialOffersDataProvider>().As<ISpecialOffersDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<SpecialOfferSessionShowStateModel>().As<ISpecialOfferSessionShowStateModel>();
  scope.Bind<OfferTypeCooldownController>().As<IOfferTypeCooldownController>();
}

void SpecialOffersSelectionInstaller(Scope& scope, const std::string& contentDir) {
  scope.BindInstance(std::make_unique<SpecialOffersDatabaseAsset>(
      LoadSpecialOffersDatabaseAsset(contentDir + "/shop/special_offers_database.json")));
  scope.Bind<SpecialOffersTriggersDataProvider>().As<ISpecialOffersTriggersDataProvider, app::IDataInitializable>();
  scope.Bind<SpecialOffersSlotController>().As<ISpecialOffersSlotController>();
  scope.Bind<SpecialOffersCurrentInfoProvider>().As<ISpecialOffersCurrentInfoProvider>();
  scope.Bind<ReadyToStartOffersProvider>().As<IReadyToStartOffersProvider>();
  scope.Bind<ContinueShowOffersProvider>().As<IContinueShowOffersProvider>();
  scope.Bind<SpecialOffersProvidersFacade>().As<ISpecialOffersProvidersFacade>();
}

void PreloaderSpecialOffersPatchesInstaller(Scope& scope) {
  scope.Bind<Patch2041>().As<config::IPatch>();
  scope.Bind<Patch2043>().As<config::IPatch>();
  scope.Bind<Patch2044>().As<config::IPatch>();
}

void SpecialOffersPatchesInstaller(Scope& scope) {
  scope.Bind<Patch2023>().As<config::IPatch>();
  scope.Bind<Patch2035>().As<config::IPatch>();
  scope.Bind<Patch20351>().As<config::IPatch>();
  scope.Bind<Patch2036>().As<config::IPatch>();
  scope.Bind<Patch2037>().As<config::IPatch>();
}

void SpecialOffersFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(SpecialOffersStateStorage::StorageKey, BindSpecialOffersStateStorage);
}

void SpecialOffersFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalSpecialOffersInstaller(scope);
}

void SpecialOffersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext&) {
  registry.Register("PreloaderInstaller",
                    [](Scope& s, engine::GameObject&) { PreloaderSpecialOffersPatchesInstaller(s); });
  registry.Register("MetaConditionInstaller",
                    [](Scope& s, engine::GameObject&) { SpecialOffersConditionsInstaller(s); });
}

}  // namespace shop
