#pragma once
// The buildings' entry: their saved store and their save patches.

#include "app/feature_installer.h"

namespace meta {

// Project scope, at its place in the storage list: BuildingsStateStorage
// ("BuildingsStateStorageData") as IBuildingsStateStorage and IDataStorage, and its
// field of the saved-state view.
void BindBuildingsStateStorage(engine::di::Scope& scope);
// Preloader scene: Patch2045. Needs IBuildingsStateStorage.
void PreloaderBuildingsPatchesInstaller(engine::di::Scope& scope);
// Home scene: Path2024, Patch2038 (also as IForceBuildingPatch) and Patch2045. Needs
// IBuildingsStateStorage and IBuildingDataProvider.
void BuildingsPatchesInstaller(engine::di::Scope& scope);

class BuildingsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The buildings' store at its place ("BuildingsStateStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "PreloaderInstaller": Patch2045; "PatchInstaller": Path2024, Patch2038, Patch2045.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
