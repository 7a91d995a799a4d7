#pragma once
// The preloader's start-up step of the save patches.

#include "app/preloader_launcher.h"
#include "config/patches/patch.h"
#include "engine/core/event.h"

namespace config {

// Runs the preloader scope's patch check again when the start-up sequence reaches it;
// after the check made during the scope's initialisation it applies nothing.
class PreloaderPatchLauncher : public app::IOrderedLauncher,
                               public app::IPreloaderLauncher,
                               public engine::IDisposable {
 public:
  // `patchController` may be null: the step then only reports done.
  explicit PreloaderPatchLauncher(IPatchController* patchController) : _patchController(patchController) {}

  app::EPreloaderLauncherType LauncherType() const override { return app::EPreloaderLauncherType::Patch; }
  // Checks, then raises OnDone in the same call. A failing patch is logged and the
  // start-up goes on; the next start retries it.
  void Launch() override;
  void Reset() override {}
  void Dispose() override;

 private:
  IPatchController* _patchController;
};

}  // namespace config
