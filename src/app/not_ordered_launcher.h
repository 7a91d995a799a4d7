#pragma once
// A start-up job that runs beside the ordered steps: one step starts every job, a later
// step waits until each reports ready.

#include "app/launcher.h"
#include "app/preloader_launcher.h"

namespace app {

class INotOrderedLauncher : public virtual ILauncher, public IPreloaderLauncher {
 public:
  virtual bool IsReady() const = 0;
};

}  // namespace app
