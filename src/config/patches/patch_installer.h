#pragma once
// Bindings of the save patches, the patch window and the saved-data monitor.

#include <string>

namespace engine::di {
class Scope;
}

namespace config {

// Project scope, at the patch record's place in the storage list: PatchStorage under
// IPatchStorage and IDataStorage.
void BindPatchStorage(engine::di::Scope& scope);
// Project scope: the installed application's version text the checks compare with.
void BindInstalledApplicationVersion(engine::di::Scope& scope, std::string version);

// Preloader scene: the start-up step, the controller and the preloader's patches in
// the order they apply. Needs the project's patch storage and installed version, the
// special-offer, buildings and content-cache services.
void PreloaderPatchInstaller(engine::di::Scope& scope);

// Home scene: the controller, the patch window, its launch step and the home scene's
// patches in the order they apply. The window's view (IPatchView) is bound by the
// window system; it is resolved only when the window first opens.
void PatchInstaller(engine::di::Scope& scope);

// Project scope, after the save layer: the shower asset and the monitor, made at once
// over every storage of the scope.
void GameDataMonitorInstaller(engine::di::Scope& scope);

}  // namespace config
