#pragma once
// A step of the home scene's launch queue. The queue belongs to the home scene; its
// steps come from many features, so their contract lives with the step runner.

#include "app/event_launcher_type.h"
#include "app/launcher.h"

namespace app {

class IEventLauncher : public virtual ILauncher {
 public:
  virtual ELauncherType LauncherType() const = 0;
};

}  // namespace app
