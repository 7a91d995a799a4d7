#pragma once
// The preloader scene's start screen, its Play step, its loading bar and the version
// gate, each as the scene installer the preloader's template lists.

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

#include <string>

#include "engine/core/load_result.h"

namespace startup {

// {"_minLoadingTime": 1.5}: seconds, 0 or more; a missing or bad file is an error naming it.
engine::Result<float> LoadMinLoadingTime(const std::string& path);

// "PreloaderView", "PreloaderPrivacyLink", "UpdateVersionView", "PreloaderContextActivator".
void RegisterPreloaderComponents(engine::TemplateLibrary& templates);

// The scene's game camera from "ui/preloader/game_camera" under the scene root, made on
// first use, as the scene's ui::IUICamera; the start screen from
// "ui/preloader/preloader_screen" under the scene root, made on first use, and
// PreloaderController as IPreloader. Reads the intro video, its rule, the
// preloader's configuration and music, the version gate and the home scene's tutorial
// and building storages where they are bound.
void PreloaderInstaller(engine::di::Scope& scope, engine::GameObject& root);

// AllowPlayController, the last start-up step.
void PreloaderLaunchingInstaller(engine::di::Scope& scope);

// LoadingBarController as ILoadingBarController, with the imitated progress lasting
// `minLoadingTime` seconds.
void PreloaderDataLoadingInstaller(engine::di::Scope& scope, float minLoadingTime);

// The version gate: its window from "ui/preloader/update_version_window" on first use,
// ApplicationVersionController (the ApplicationVersion step), the reader of the
// UpdateVersion record and the "UIUpdate" analytics.
void PreloaderApplicationVersionInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace startup
