#pragma once
// Bindings of the buildings: their saved store and their save patches.

namespace engine::di {
class Scope;
}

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

}  // namespace meta
