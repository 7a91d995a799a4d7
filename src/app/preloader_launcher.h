#pragma once
// The steps of the preloader's start-up sequence: which kind each is, and its reset. The
// preloader runs them; configuration, the board and the start-up itself provide them.

#include <cstdint>

#include "app/launcher.h"

namespace app {

enum class EPreloaderLauncherType : std::int32_t {
  RemoteConfigDatabaseLoader = 0,
  PreloaderDataSync = 1,
  ABTest = 2,
  ApplicationVersion = 3,
  Patch = 4,
  FetchablesPreloader = 5,
  NotOrderedLaunchersWait = 6,
  AllowPlay = 7,
  NotOrderedLaunchersStart = 8,
  SKUBuilder = 9,
  PatchWindow = 10,
};

// A start-up step; the preloader runs the bound steps in the order its scene data list
// their types.
class IOrderedLauncher : public virtual ILauncher {
 public:
  virtual EPreloaderLauncherType LauncherType() const = 0;
};

// Called on a start-up step when the start-up sequence is restarted.
class IPreloaderLauncher {
 public:
  virtual ~IPreloaderLauncher() = default;
  virtual void Reset() = 0;
};

}  // namespace app
