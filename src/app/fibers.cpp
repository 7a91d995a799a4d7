/*
 * Runs routines on a hidden engine object and hands out handles that tell when a routine ends. The
 * managers reach that object through a weak reference, so their calls do nothing once it is gone.
 * The controller sits on top of a manager: it wraps each routine, keeps its handle while it plays
 * and drops it on finish, on stop, or at the next start.
 */
#include "app/fibers.h"

#include <algorithm>

namespace app {

void FiberManagerView::Destroy() {
  if (_destroy) return;
  StopAllRoutines();
  Owner().Destroy();
}

void FiberManagerView::OnDestroy() {
  _destroy = true;
  StopAllRoutines();
}

AbstractFiberManager::AbstractFiberManager(engine::Scene& scene) {
  auto& obj = scene.CreateObject("FiberManager");
  obj.SetHideInHierarchy(true);
  auto& view = obj.AddComponent<FiberManagerView>();
  _view = obj.Weak(&view);
}

RoutineHandle AbstractFiberManager::StartFiber(Routine routine) {
  auto* v = _view.Get();
  // With the view gone or already destroyed, the routine is not started and the caller gets an
  // empty handle.
  if (!v || v->Destroyed()) return {};
  return v->StartRoutine(std::move(routine));
}

void AbstractFiberManager::StopAllFibers() {
  if (auto* v = _view.Get()) v->StopAllRoutines();
}

void AbstractFiberManager::StopFiber(const RoutineHandle& handle) {
  if (auto* v = _view.Get()) v->StopRoutine(handle);
}

RoutineHandle AbstractFiberManager::StartAfterTimeout(float timeout, std::function<void()> callback) {
  return StartFiber(engine::DelayedCall(timeout, std::move(callback)));
}

void AbstractFiberManager::StartOnNextFrame(std::function<void()> callback) {
  StartFiber(engine::DelayedCall(0.0f, std::move(callback)));
}

std::size_t AbstractFiberManager::RunningCount() const {
  auto* v = _view.Get();
  return v ? v->RoutineCount() : 0;
}

void FiberManager::Dispose() {
  if (auto* v = View()) {
    v->StopAllRoutines();
    v->Destroy();
  }
}

FiberProjectManager::FiberProjectManager(engine::Scene& scene) : AbstractFiberManager(scene) {
  if (auto* v = View()) v->Owner().SetDontDestroy();
}

Routine FibersController::Handle::Wrap(std::shared_ptr<Handle> self, Routine inner) {
  // This one-frame wait lets the caller receive the handle and subscribe to OnFinish before even
  // an instantly ending routine can raise it.
  co_await engine::NextFrame{};
  co_await std::move(inner);
  self->_finished = true;
  // Cleared before the event, because this wrapper is still executing while subscribers ask
  // IsPlaying.
  self->_running = {};
  self->OnFinish.Raise(*self);
}

void FibersController::Handle::Start(Routine routine) {
  // The wrapper holds the handle alive until its OnFinish has been raised.
  _starting = true;
  // The wrapper runs up to its first wait inside this call, before _running is assigned; _starting
  // covers that gap.
  _running = _runner.StartFiber(Wrap(shared_from_this(), std::move(routine)));
  _starting = false;
}

void FibersController::Handle::Stop() {
  if (!_running.IsRunning()) return;
  _runner.StopFiber(_running);
  _running = {};
}

std::shared_ptr<IFiberHandle> FibersController::StartFiber(Routine routine) {
  // A handle stopped before its end never raises OnFinish: it is dropped here instead, so
  // a scene that keeps stopping fibers (a tip shown again at every idle) holds none of them.
  for (std::size_t i = _handles.size(); i-- > 0;) {
    // Walking from the end keeps the indexes still to visit valid after an erase. Handle and
    // subscription share an index, so both vectors must always be erased at the same position.
    if (_handles[i]->IsPlaying()) continue;
    _handles.erase(_handles.begin() + static_cast<std::ptrdiff_t>(i));
    _finishSubs.erase(_finishSubs.begin() + static_cast<std::ptrdiff_t>(i));
  }
  auto handle = std::make_shared<Handle>(_runner);
  _handles.push_back(handle);
  IFiberHandle* raw = handle.get();
  _finishSubs.push_back(handle->OnFinish.Subscribe([this, raw](IFiberHandle&) {
    for (std::size_t i = 0; i < _handles.size(); ++i) {
      if (_handles[i].get() != raw) continue;
      // The handle's wrapper keeps it alive while this runs.
      _handles.erase(_handles.begin() + static_cast<std::ptrdiff_t>(i));
      _finishSubs.erase(_finishSubs.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }));
  handle->Start(std::move(routine));
  return handle;
}

void FibersController::StopAllFibers() {
  // The list is emptied before any handle stops, so a fiber started during a stop joins the new
  // list and is not stopped by this loop.
  auto handles = std::move(_handles);
  _finishSubs.clear();
  _handles.clear();
  for (auto& h : handles) h->Stop();
}

}  // namespace app
