#pragma once
// Queues of start-up and scene-start steps, run one step per frame by one project-wide
// runner, so a queue is not stopped by a scene switch.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace app {

// One step of a queue.
class ILauncher {
 public:
  virtual ~ILauncher() = default;
  // The step has finished; the queue goes on.
  engine::Event<> OnDone;
  // The whole queue shall stop.
  engine::Event<> OnDoneAll;
  virtual void Launch() = 0;
};

class ILauncherController {
 public:
  virtual ~ILauncherController() = default;
  // `queue` is the caller's own list: steps are taken out of it as they start, and it is
  // emptied when the queue is stopped. nullptr entries are skipped. `callback` may be empty.
  // While `holdWhile` answers true, the next step waits (checked each frame): a queue of
  // window steps must not open its window in the middle of another window's switch,
  // which would refuse it and leave the step waiting for a window that never came.
  virtual void Launch(std::vector<ILauncher*>& queue, std::function<void()> callback,
                      std::function<bool()> holdWhile) = 0;
  void Launch(std::vector<ILauncher*>& queue, std::function<void()> callback) {
    Launch(queue, std::move(callback), nullptr);
  }
  virtual void StopLaunch() = 0;
};

class LauncherController : public ILauncherController {
 public:
  LauncherController(const GlobalSettingsData& globalSettings, IFiberProjectManager& fiberManager);
  ~LauncherController() override;
  LauncherController(const LauncherController&) = delete;
  LauncherController& operator=(const LauncherController&) = delete;

  using ILauncherController::Launch;
  void Launch(std::vector<ILauncher*>& queue, std::function<void()> callback, std::function<bool()> holdWhile) override;
  void StopLaunch() override;

 private:
  void TakeNext();
  void TakeNextWhenFree();
  void OnStepDone();
  void OnStepDoneAll();
  void DetachStep();
  void EndQueue();

  const GlobalSettingsData& _globalSettings;
  IFiberProjectManager& _fiberManager;
  std::vector<ILauncher*>* _queue = nullptr;
  std::function<void()> _callback;
  std::function<bool()> _holdWhile;
  // The two handlers of the step that runs now.
  engine::Subscription _onDone;
  engine::Subscription _onDoneAll;
  // Advanced by every Launch and StopLaunch: a next-frame step asked for by an earlier
  // queue finds it changed and does nothing.
  std::uint64_t _generation = 0;
  engine::LifetimeToken _alive;
};

}  // namespace app
