#include "meta/buildings/buildings_installer.h"

#include <typeinfo>

#include "app/resource_provider.h"
#include "config/patches/patch_installer.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/di/container.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/building_quest_progress.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_patches.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/decor_storage.h"
#include "meta/buildings/item_visibility_chains.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "storage/data_storage.h"
#include "storage/save_layer.h"
#include "storage/storage_installer.h"

namespace meta {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

void BindBuildingsStateStorage(Scope& scope) {
  scope.Bind<BuildingsStateStorage>().As<IBuildingsStateStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, BuildingsStateStorage::StorageKey, typeid(BuildingsStateStorageData));
}

void PreloaderBuildingsPatchesInstaller(Scope& scope) {
  scope.Bind<Patch2045>().As<config::IPatch>().With<IBuildingsStateStorage>();
}

void BuildingsPatchesInstaller(Scope& scope) {
  scope.Bind<Path2024>().As<config::IPatch>().With<IBuildingsStateStorage>();
  scope.Bind<Patch2038>()
      .As<config::IPatch, config::IForceBuildingPatch>()
      .With<IBuildingsStateStorage, IBuildingDataProvider>();
  scope.Bind<Patch2045>().As<config::IPatch>().With<IBuildingsStateStorage>();
}

void MetaBuildingStorageInstaller(Scope& scope) {
  scope.Bind<TemporaryBuildingStateStorage>().As<ITemporaryBuildingStateStorage>().With<IBuildingsStateStorage>();
  scope.Bind<BuildingStorageSwitchMediator>()
      .As<IBuildingStorageSwitchMediator>()
      .With<All<IBuildingStorageSwitchTrigger>>();
  // Nothing asks for the switcher: it must listen from the start of the scene.
  scope.Bind<BuildingProxyStorageSwitcher>()
      .With<IProxyBuildingStateStorage, IBuildingsStateStorage, ITemporaryBuildingStateStorage,
            IBuildingStorageSwitchMediator, Optional<storage::IStorageTransactions>>()
      .NonLazy();
}

void MetaBuildingInstaller(Scope& scope) {
  scope.Bind<ProxyBuildingStateStorage>().As<IProxyBuildingStateStorage>().With<IBuildingsStateStorage>();
  scope.Bind<BuildingDataProvider>().As<IBuildingDataProvider>().FromFactory([](Scope& s) {
    auto& resources = s.Resolve<app::IAmbitResourceProvider>();
    return std::make_unique<BuildingDataProvider>(LoadBuildingDatabase(resources), LoadBuildingSeasonsIcons(resources),
                                                  s.Resolve<contracts::IFetchablesAtlasedController>(),
                                                  s.Resolve<IBuildingsStateStorage>());
  });
  scope.Bind<QuestServicesBuildingProgress>()
      .As<IBuildingQuestProgress>()
      .With<IQuestStorage, DayStateStorage, Optional<IQuestDatabase>, Optional<IQuestCompletedProvider>>();
  scope.Bind<SimpleBuildingVisibilityChain>()
      .As<IItemVisibilityChain>()
      .With<IProxyBuildingStateStorage, storage::IDataStorageMediator, IBuildingQuestProgress>();
  scope.Bind<SimpleGarbageVisibilityChain>()
      .As<IItemVisibilityChain>()
      .With<IProxyBuildingStateStorage, storage::IDataStorageMediator, IBuildingQuestProgress>();
  scope.Bind<EventGarbageVisibilityChain>()
      .As<IItemVisibilityChain>()
      .With<IProxyBuildingStateStorage, storage::IDataStorageMediator, IBuildingQuestProgress,
            Optional<IDecorStorage>>();
  scope.Bind<ItemDefaultVisibilityController>()
      .As<IItemDefaultVisibilityController>()
      .With<engine::di::Own<IItemVisibilityChain>, Optional<storage::IStorageTransactions>>();
}

void BuildingsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(BuildingsStateStorage::StorageKey, [](Scope& scope) {
    BindBuildingsStateStorage(scope);
    storage::BindDefaultRecordSource(scope, BuildingsStateDefaultRecordSource());
  });
}

void BuildingsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("PreloaderInstaller", [](Scope& s, engine::GameObject&) { PreloaderBuildingsPatchesInstaller(s); });
  registry.Register("MetaBuildingStorageInstaller",
                    [](Scope& s, engine::GameObject&) { MetaBuildingStorageInstaller(s); });
  registry.Register("MetaBuildingInstaller", [](Scope& s, engine::GameObject&) { MetaBuildingInstaller(s); });
  // The home scene's building patches join "PatchInstaller" when the scene template
  // lists "MetaBuildingInstaller", which binds the building data Patch2038 reads.
}

}  // namespace meta
