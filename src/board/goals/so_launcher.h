#pragma once
// The end sequence of a level (least form: what the level finish starts and listens
// to). End launchers are sorted by Order once, stable, and run as one launcher queue.

#include <cstdint>

#include "app/launcher.h"
#include "engine/core/event.h"

namespace board {

// One step of the end sequence.
class ICoreEndLauncher : public app::ILauncher {
 public:
  virtual std::int32_t Order() const = 0;
};

class ISOLauncherStorage {
 public:
  virtual ~ISOLauncherStorage() = default;
  // The end launcher with the highest Order; nullptr in a scene without end launchers.
  virtual ICoreEndLauncher* GetLastLauncher() = 0;
};

class ISOLauncherSequenceExecutor {
 public:
  virtual ~ISOLauncherSequenceExecutor() = default;
  // Raised when the queue started by ExecuteEnd is done.
  engine::Event<> OnFinishEnd;
  // Runs every end launcher in Order, one step per frame, each after the previous
  // one's OnDone.
  virtual void ExecuteEnd() = 0;
};

}  // namespace board
