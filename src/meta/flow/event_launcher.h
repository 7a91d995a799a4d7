#pragma once
// A step of the home scene's launch queue.

#include "app/launcher.h"
#include "meta/flow/launcher_type.h"

namespace meta {

class IEventLauncher : public virtual app::ILauncher {
 public:
  virtual ELauncherType LauncherType() const = 0;
};

}  // namespace meta
