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
// Home scene, "MetaBuildingInstaller", in this order: the design window's view (made
// from `buildingWindowView` under `root` on first use) and the long-press icon's (from
// `buildingIconView`), the building data and the season badges (the slot files of
// content/meta/buildings/slots), ProxyBuildingStateStorage over the saved store, the
// clutter views of the home world (BuildingGarbageViewStorage), BuildingWindow,
// BuildingFactory, BuildingController (made at once), ItemDefaultVisibilityController,
// BuildingDesignInteractionExecutor, BuildingDataProvider, the icon's controller (made at
// once) and the three visibility chains in their order. The home world's lists
// (LocationObjectsSceneInstaller) and MetaBuildingSceneInstaller's bindings are read when
// the scene is built. Takes IMetaCameraController, IInteractableObjectViewStorage,
// IHideItemsRelativeToZoomController, IMaskedMaterialProvider, IQuestBuilder,
// IDecorStorage, ITouchController and ICanvasUIProvider where the scene binds them.
void MetaBuildingInstaller(engine::di::Scope& scope, engine::GameObject& root,
                           std::string buildingWindowView = "meta/ui/building_window",
                           std::string buildingIconView = "meta/buildings/long_press_icon");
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
// Home scene, "MetaBuildingSceneInstaller" (after "LocationObjectsSceneInstaller"): what
// the buildings' controllers take besides their own bindings: a stand-in camera under the
// home world where the scene has no meta camera view, the quest gates of the visibility
// chains over the journal's storages, the icon's picker over the tappable objects (where
// the scene has touches and a camera view), the design window's first edits and the
// local template factory of the variants.
void MetaBuildingSceneInstaller(engine::di::Scope& scope, engine::GameObject& sceneRoot);

class BuildingsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The windows' views and the slot, variant, clutter, effect and tap components of the
  // home world.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The buildings' store at its place ("BuildingsStateStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "PreloaderPatchInstaller": Patch2045; "PatchInstaller": the home scene's building patches;
  // "MetaBuildingStorageInstaller", "MetaBuildingInstaller", "MetaPreviewInstaller",
  // "LocationObjectsSceneInstaller" and "MetaBuildingSceneInstaller" as above.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
