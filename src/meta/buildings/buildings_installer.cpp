#include "meta/buildings/buildings_installer.h"

#include <typeinfo>

#include "config/patches/patch_installer.h"
#include "engine/di/container.h"
#include "meta/buildings/buildings_patches.h"
#include "meta/buildings/buildings_state_storage.h"
#include "storage/data_storage.h"
#include "storage/storage_installer.h"

namespace meta {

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

void BuildingsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(BuildingsStateStorage::StorageKey, [](Scope& scope) {
    BindBuildingsStateStorage(scope);
    storage::BindDefaultRecordSource(scope, BuildingsStateDefaultRecordSource());
  });
}

void BuildingsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("PreloaderInstaller", [](Scope& s, engine::GameObject&) { PreloaderBuildingsPatchesInstaller(s); });
  // The home scene's building patches join "PatchInstaller" once the buildings bind the
  // building data they read.
}

}  // namespace meta
