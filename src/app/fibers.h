#pragma once
// Frame-resumed routines of the game: one runner per scene scope (stops with it) and
// one of the project scope (survives every scene switch).

#include <functional>
#include <memory>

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
  // The routine's first step runs one frame later; the handle reports IsPlaying at once.
  virtual std::shared_ptr<IFiberHandle> StartFiber(Routine routine) = 0;
  virtual void StopAllFibers() = 0;
};

}  // namespace app

#include <vector>

#include "engine/scene/scene.h"

namespace app {

// The engine object a runner's routines live on.
class FiberManagerView : public engine::Behaviour {
 public:
  void Destroy();
  bool Destroyed() const { return _destroy; }

 protected:
  void OnDestroy() override;

 private:
  bool _destroy = false;
};

class AbstractFiberManager : public virtual IFiberManager {
 public:
  explicit AbstractFiberManager(engine::Scene& scene);
  RoutineHandle StartFiber(Routine routine) override;
  void StopAllFibers() override;
  void StopFiber(const RoutineHandle& handle) override;
  RoutineHandle StartAfterTimeout(float timeout, std::function<void()> callback) override;
  void StartOnNextFrame(std::function<void()> callback) override;
  std::size_t RunningCount() const;

 protected:
  FiberManagerView* View() const { return _view.Get(); }

 private:
  engine::WeakRef<FiberManagerView> _view;
};

// The scene scope's runner: torn down with the scene.
class FiberManager : public AbstractFiberManager, public engine::IDisposable {
 public:
  using AbstractFiberManager::AbstractFiberManager;
  void Dispose() override;
};

// The project scope's runner: lives for the whole run.
class FiberProjectManager : public AbstractFiberManager, public IFiberProjectManager {
 public:
  explicit FiberProjectManager(engine::Scene& scene);
};

// Handle-based routines of the level scene, whose end must be known.
class FibersController : public IFibersController {
 public:
  explicit FibersController(IFiberManager& runner) : _runner(runner) {}
  std::shared_ptr<IFiberHandle> StartFiber(Routine routine) override;
  void StopAllFibers() override;
  std::size_t LiveCount() const { return _handles.size(); }

  class Handle : public IFiberHandle, public std::enable_shared_from_this<Handle> {
   public:
    explicit Handle(IFiberManager& runner) : _runner(runner) {}
    void Start(Routine routine);
    bool IsPlaying() const override { return _running.IsRunning() || _starting; }
    void Stop() override;

   private:
    static Routine Wrap(std::shared_ptr<Handle> self, Routine inner);
    IFiberManager& _runner;
    RoutineHandle _running;
    bool _starting = false;
    bool _finished = false;
  };

 private:
  IFiberManager& _runner;
  std::vector<std::shared_ptr<IFiberHandle>> _handles;
  std::vector<engine::Subscription> _finishSubs;
};

}  // namespace app
