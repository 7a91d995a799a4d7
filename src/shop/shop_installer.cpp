#include "shop/shop_installer.h"

#include <typeinfo>

#include "config/patches/patch_installer.h"
#include "engine/di/container.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers_conditions.h"
#include "shop/special_offers_patches.h"
#include "shop/special_offers_storage.h"
#include "startup/content_cache.h"
#include "storage/data_storage.h"
#include "storage/purchase_history.h"

namespace shop {

using engine::di::Scope;

void BindSpecialOffersStateStorage(Scope& scope) {
  scope.Bind<SpecialOffersStateStorage>().As<ISpecialOffersStateStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, SpecialOffersStateStorage::StorageKey, typeid(SpeciaOffersStateData));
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

void ShopFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(SpecialOffersStateStorage::StorageKey, BindSpecialOffersStateStorage);
}

void ShopFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  scope.Bind<ShopAnalyticsHelper>().As<contracts::IShopAnalyticsHelper>();
}

void ShopFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("PreloaderInstaller",
                    [](Scope& s, engine::GameObject&) { PreloaderSpecialOffersPatchesInstaller(s); });
  // The home scene's offer patches join "PatchInstaller" once the offers bind the slot
  // controller and data provider they read.
  registry.Register("MetaConditionInstaller",
                    [](Scope& s, engine::GameObject&) { SpecialOffersConditionsInstaller(s); });
}

}  // namespace shop
