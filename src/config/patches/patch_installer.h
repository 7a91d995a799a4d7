#pragma once
// Bindings of the save patches' framework and the saved-data monitor. The patches
// themselves are bound by the features whose records they repair, each into the scene
// that applies it; the controller of a scene applies the scene's patches in version
// order whatever order they were bound in.

#include <string>
#include <typeindex>

#include "app/feature_installer.h"

namespace config {

// Project scope, at the patch record's place in the storage list: PatchStorage under
// IPatchStorage and IDataStorage.
void BindPatchStorage(engine::di::Scope& scope);
// Project scope: the installed application's version text the checks compare with.
void BindInstalledApplicationVersion(engine::di::Scope& scope, std::string version);

// Project scope: the record type of the saved-state view's field `name`, named by the
// feature that owns the record.
void BindGameDataFieldType(engine::di::Scope& scope, std::string name, std::type_index type);

// Preloader scene: the start-up step and the controller over the scene's patches. Needs
// the project's patch storage and installed version.
void PreloaderPatchInstaller(engine::di::Scope& scope);

// Home scene: the controller over the scene's patches and the patch that touches no
// feature's records (Patch209). The patch window and its launch step are the home
// scene's own (meta/patch_window).
void PatchInstaller(engine::di::Scope& scope);

// Project scope: the shower asset, with every field type the features name at their
// storages' places (read when first asked for) ...
void BindGameDataShowerAsset(engine::di::Scope& scope);
// ... and, after the save layer, the monitor, made at once over every storage of the scope.
void BindGameDataMonitor(engine::di::Scope& scope);

class PatchesFeatureInstaller : public app::FeatureInstaller {
 public:
  // The last checked version at its place ("PatchStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // The installed version read from "<contentDir>/config/application_version.json".
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PreloaderPatchInstaller": the start-up step and the controller; "PatchInstaller": the
  // controller and Patch209. The features that own the other patches add them to the
  // same names.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace config
