/*
 * Runs the save-patch check as one start-up step and raises OnDone in the same call, even when the
 * check throws a std::exception or there is no controller.
 */
#include "config/patches/preloader_patch_launcher.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace config {

void PreloaderPatchLauncher::Launch() {
  if (_patchController) {
    try {
      _patchController->Check();
    } catch (const std::exception& error) {
      engine::Log::Exception(std::string("PreloaderPatchLauncher: a patch failed: ") + error.what());
    }
  }
  OnDone.Raise();
}

void PreloaderPatchLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace config
