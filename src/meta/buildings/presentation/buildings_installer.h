#pragma once
// The buildings' entry: their saved store, the cutscene overlay and the proxy over
// both, the designers' building data, the default visibility rules, the design and
// preview windows and the save patches.

#include <string>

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

// Home scene, "MetaBuildingStorageInstaller": TemporaryBuildingStateStorage as
// ITemporaryBuildingStateStorage, BuildingStorageSwitchMediator (over every
// IBuildingStorageSwitchTrigger) and BuildingProxyStorageSwitcher, made at once.
// Needs IProxyBuildingStateStorage (MetaBuildingInstaller).
void MetaBuildingStorageInstaller(engine::di::Scope& scope);
// Home scene, "MetaBuildingInstaller": ProxyBuildingStateStorage as
// IProxyBuildingStateStorage over the saved store; BuildingDataProvider (the slot files
// of content/meta/buildings/slots and the season badges) as IBuildingDataProvider; the
// quest gates over the journal's storages; the three visibility chains in their order
// and ItemDefaultVisibilityController. Takes IQuestDatabase, IQuestComplitedProvider
// and IDecorStorage where the scene binds them.
void MetaBuildingInstaller(engine::di::Scope& scope);
// Home scene, with "MetaBuildingInstaller": the design window's view (made from
// `buildingWindowView` under `root` on first use), BuildingWindow as IBuildingWindow
// and a window, TouchUiBlocker as ITouchBlocker and before-switch listener, and
// BuildingDesignInteractionExecutor as IObjectInteractionExecutor. Needs the proxy
// store and the building data (MetaBuildingInstaller), ILocalization and
// ICommonAudioController; takes the home-scene tutorials' configuration and state.
void MetaBuildingWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                 std::string buildingWindowView = "meta/ui/building_window");
// Home scene, "MetaPreviewInstaller": the preview window's view (from `previewWindowView`)
// and PreviewWindow as IPreviewWindow and a window. Needs ILocalization.
void MetaPreviewInstaller(engine::di::Scope& scope, engine::GameObject& root,
                          std::string previewWindowView = "meta/ui/preview_window");
// Template component types of the windows: "BuildingWindowView",
// "BuildingWindowSlotView", "PreviewWindowView".
void RegisterBuildingsComponents(engine::TemplateLibrary& templates);

// Home scene, "LocationObjectsSceneInstaller": the home world ("meta/home_world") made
// under the scene's root (LocationRoot), the lists of its slot views and of its clutter
// views (plain, then skeletal), its LocationObjectsDatabaseAsset and LocationObjectsController
// as ILocationObjectsController, made at once. A world that does not build binds empty lists.
void LocationObjectsSceneInstaller(engine::di::Scope& scope, engine::GameObject& sceneRoot);
// Home scene, "MetaBuildingSceneInstaller" (after "MetaBuildingInstaller" and
// "LocationObjectsSceneInstaller"): the clutter views of the world
// (BuildingGarbageViewStorage as IBuildingGarbageViewStorage), BuildingFactory as
// IBuildingFactory over the game's templates, and BuildingController as
// IBuildingController, made at once. Takes IMetaCameraController,
// IInteractableObjectViewStorage, IHideItemsRelativeToZoomController, IDecorStorage and
// IBuildingFirstEditSource where the scene binds them.
void MetaBuildingSceneInstaller(engine::di::Scope& scope, engine::GameObject& sceneRoot);

class BuildingsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The windows' views and the slot, variant, clutter, effect and tap components of the
  // home world.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The buildings' store at its place ("BuildingsStateStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "PreloaderPatchInstaller": Patch2045; "PatchInstaller": the home scene's building patches;
  // "MetaBuildingStorageInstaller",
  // "MetaBuildingInstaller" (with MetaBuildingWindowInstaller) and
  // "MetaPreviewInstaller" as above.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
