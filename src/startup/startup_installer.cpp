/*
 * Connects the start-up classes to the dependency container and to the installer names that scenes
 * use. The project-wide part binds the content-pack cache and the built-in sprites, while the
 * scene part only registers callbacks that bind their classes when a scene is built. File paths
 * are worked out at registration, but the files are read inside the callbacks, so a bad file stops
 * the building of that scene and not the registration.
 */
#include "startup/startup_installer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/global_settings.h"
#include "app/initialization.h"
#include "app/launcher.h"
#include "config/patches/patch.h"
#include "engine/di/container.h"
#include "startup/builtin_atlased_sprites.h"
#include "startup/content_pack_cache.h"
#include "startup/content_patches.h"
#include "startup/fetchables_conditions.h"
#include "startup/not_ordered_launchers.h"
#include "startup/preloader/preloader_installer.h"
#include "startup/preloader_launch_controller.h"

namespace startup {

using engine::di::All;
using engine::di::Scope;

void BuiltinAtlasedSpritesInstaller(Scope& scope) {
  scope.Bind<BuiltinAtlasedSpritesController>().As<contracts::IFetchablesAtlasedController>();
}

void NotOrderedLaunchersInstaller(Scope& scope) {
  // Both steps are bound under one interface, and their order here does not set the run order:
  // PreloaderLaunchController picks steps by type from its list.
  scope.Bind<NotOrderedLaunchersWaitController>().As<app::IOrderedLauncher>().FromFactory([](Scope& s) {
    return std::make_unique<NotOrderedLaunchersWaitController>(s.ResolveAll<app::INotOrderedLauncher>(),
                                                               &s.Resolve<app::GlobalSettingsData>());
  });
  scope.Bind<NotOrderedLaunchersStartController>().As<app::IOrderedLauncher>();
}

// The cache this patch needs comes from the binding made in InstallProject.
void PreloaderContentPatchesInstaller(Scope& scope) { scope.Bind<Patch2040>().As<config::IPatch>(); }

void StartupFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterPreloaderComponents(templates);
}

void StartupFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  const std::string cacheRoot = ContentPackCacheRoot(context.persistentDataPath);
  // The root path is captured by value because the factory can run after this method has returned
  // and its local string is gone.
  scope.Bind<FolderContentPackCache>().As<IContentPackCache>().FromFactory(
      [cacheRoot](Scope&) { return std::make_unique<FolderContentPackCache>(cacheRoot); });
  BuiltinAtlasedSpritesInstaller(scope);
}

void StartupFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                      const app::FeatureContext& context) {
  const std::string orderFile = context.contentDir + "/settings/preloader.json";
  registry.Register("PreloaderInstaller", [](Scope& s, engine::GameObject& root) { PreloaderInstaller(s, root); });
  registry.Register("PreloaderPatchInstaller",
                    [](Scope& s, engine::GameObject&) { PreloaderContentPatchesInstaller(s); });
  // The path is copied into the callback, which outlives this method; the context is not captured
  // for the same reason.
  registry.Register("PreloaderLaunchingInstaller", [orderFile](Scope& s, engine::GameObject&) {
    auto read = PreloaderLaunchController::LoadOrder(orderFile);
    // The preloader cannot start the game without its steps: the scene's build stops here.
    if (!read) throw std::runtime_error("PreloaderLaunchingInstaller: " + read.Error().Text());
    auto order = std::move(*read);
    // The factory keeps its own copy of the list, since the local one ends with this callback, and
    // hands a fresh copy to the controller it makes.
    s.Bind<PreloaderLaunchController>().As<app::ICommonInitializable>().FromFactory([order](Scope& scope) {
      return std::make_unique<PreloaderLaunchController>(scope.Resolve<app::ILauncherController>(),
                                                         scope.ResolveOwn<app::IOrderedLauncher>(), order,
                                                         &scope.Resolve<app::GlobalSettingsData>());
    });
    // The steps may be bound after the controller because its factory looks them up only when the
    // controller is made.
    NotOrderedLaunchersInstaller(s);
    PreloaderLaunchingInstaller(s);
  });
  const std::string loadingFile = context.contentDir + "/startup/preloader_data_loading.json";
  registry.Register("PreloaderDataLoadingInstaller", [loadingFile](Scope& s, engine::GameObject&) {
    // The minimum loading time is read here, once per scene build, and passed on as a plain value,
    // so the bindings do not depend on the file afterwards.
    auto seconds = LoadMinLoadingTime(loadingFile);
    // Like the step list: without its data the start screen is not built.
    if (!seconds) throw std::runtime_error("PreloaderDataLoadingInstaller: " + seconds.Error().Text());
    PreloaderDataLoadingInstaller(s, *seconds);
  });
  registry.Register("PreloaderApplicationVersionInstaller", PreloaderApplicationVersionInstaller);
  // The wrapper drops the scene root, which this installer does not take.
  registry.Register("MetaConditionInstaller", [](Scope& s, engine::GameObject&) { FetchablesConditionsInstaller(s); });
}

}  // namespace startup
