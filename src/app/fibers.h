#pragma once
// Frame-resumed routines of the game: one runner per scene scope (stops with it) and
// one of the project scope (survives every scene switch).

#include <functional>

#include "engine/core/event.h"
#include "engine/routines/routine.h"

namespace app {

using engine::Routine;
using engine::RoutineHandle;

class IFiberManager {
 public:
  virtual ~IFiberManager() = default;
  // The routine's first step runs inside the call.
  virtual RoutineHandle StartFiber(Routine routine) = 0;
  virtual void StopAllFibers() = 0;
  virtual void StopFiber(const RoutineHandle& handle) = 0;
  // Calls back after `timeout` seconds of scaled frame time; never inside the call.
  virtual RoutineHandle StartAfterTimeout(float timeout, std::function<void()> callback) = 0;
  virtual void StartOnNextFrame(std::function<void()> callback) = 0;
};

class IFiberProjectManager : public virtual IFiberManager {};

class IFiberHandle {
 public:
  virtual ~IFiberHandle() = default;
  engine::Event<IFiberHandle&> OnFinish;
  virtual bool IsPlaying() const = 0;
  virtual void Stop() = 0;
};

class IFibersController {
 public:
  virtual ~IFibersController() = default;
  virtual IFiberHandle& StartFiber(Routine routine) = 0;
  virtual void StopAllFibers() = 0;
};

}  // namespace app
