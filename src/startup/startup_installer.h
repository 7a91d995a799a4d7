#pragma once
// The start-up's entry: the content-pack cache and the built-in atlased sprites for the
// whole run; in the preloader scene the steps that start and wait for the jobs beside
// the ordered steps, the controller that runs the listed steps, and the save patch of
// the content packs; the rule over the downloaded packs.

#include "app/feature_installer.h"

namespace startup {

// Project scope, until the content download serves atlases:
// BuiltinAtlasedSpritesController as IFetchablesAtlasedController.
void BuiltinAtlasedSpritesInstaller(engine::di::Scope& scope);

// Preloader scope: NotOrderedLaunchersWaitController and
// NotOrderedLaunchersStartController as IOrderedLauncher, over every INotOrderedLauncher
// of the scope chain.
void NotOrderedLaunchersInstaller(engine::di::Scope& scope);

// Preloader scene: Patch2040. Needs IContentPackCache.
void PreloaderContentPatchesInstaller(engine::di::Scope& scope);

class StartupFeatureInstaller : public app::FeatureInstaller {
 public:
  // The start screen's and the update window's views, the preloader's activator.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // FolderContentPackCache under "<persistentDataPath>/ContentCache" as
  // IContentPackCache, and the built-in atlased sprites.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PreloaderInstaller": the start screen; "PreloaderPatchInstaller": Patch2040;
  // "PreloaderLaunchingInstaller": PreloaderLaunchController over the step list of
  // "<contentDir>/settings/preloader.json", the not-ordered launchers' steps and the Play step;
  // "PreloaderDataLoadingInstaller": the loading bar, timed by
  // "<contentDir>/startup/preloader_data_loading.json"; "PreloaderApplicationVersionInstaller":
  // the version gate. The content-pack rule joins "MetaConditionInstaller" once the
  // content download binds the controller it reads.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace startup
