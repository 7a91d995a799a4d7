#include "app/launcher.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/launcher_names.h"
#include "engine/core/log.h"
#include "engine/routines/routine.h"

namespace app {

std::string TypeName(const ILauncher& step) {
  const char* mangled = typeid(step).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  return name;
}

LauncherController::LauncherController(const GlobalSettingsData& globalSettings, IFiberProjectManager& fiberManager)
    : _globalSettings(globalSettings), _fiberManager(fiberManager) {}

LauncherController::~LauncherController() = default;

// A step of an earlier queue that is still running when a new queue is launched (or the
// queue is stopped) is detached: its later OnDone or OnDoneAll is not heard, and a
// next step it already asked for is dropped. The new queue runs from its first step,
// one step at a time.
void LauncherController::Launch(std::vector<ILauncher*>& queue, std::function<void()> callback,
                                std::function<bool()> holdWhile) {
  DetachStep();
  ++_generation;
  _queue = &queue;
  _callback = std::move(callback);
  _holdWhile = std::move(holdWhile);
  TakeNextWhenFree();
}

void LauncherController::TakeNextWhenFree() {
  if (!_holdWhile || !_holdWhile()) {
    TakeNext();
    return;
  }
  const std::uint64_t generation = _generation;
  auto alive = _alive.Watch();
  const std::function<bool()>* hold = &_holdWhile;
  _fiberManager.StartFiber([](LauncherController* self, std::uint64_t generation, engine::LifetimeToken::Handle alive,
                              const std::function<bool()>* hold) -> engine::Routine {
    co_await engine::WaitWhile([&alive, generation, self, hold] {
      return alive.Alive() && generation == self->_generation && *hold && (*hold)();
    });
    if (!alive.Alive() || generation != self->_generation) co_return;
    self->TakeNext();
  }(this, generation, alive, hold));
}

void LauncherController::StopLaunch() {
  DetachStep();
  ++_generation;
  if (_queue) _queue->clear();
  EndQueue();
}

void LauncherController::EndQueue() {
  // An ended queue is forgotten: its owner (a scene's sequence) may be gone before the
  // next Launch or StopLaunch.
  _queue = nullptr;
  _holdWhile = nullptr;
  // Taken out before the call: the callback may launch the next queue with its own callback.
  auto callback = std::exchange(_callback, nullptr);
  if (callback) callback();
}

void LauncherController::TakeNext() {
  while (true) {
    if (!_queue || _queue->empty()) {
      EndQueue();
      return;
    }
    ILauncher* step = _queue->front();
    _queue->erase(_queue->begin());
    if (!step) continue;  // an empty entry costs no frame

    if (_globalSettings.IsDebug()) engine::Log::Info("Starting: Launch " + TypeName(*step));
    _onDone = step->OnDone.Subscribe([this] { OnStepDone(); });
    _onDoneAll = step->OnDoneAll.Subscribe([this] { OnStepDoneAll(); });
    step->Launch();
    return;
  }
}

void LauncherController::OnStepDone() {
  DetachStep();
  const std::uint64_t generation = _generation;
  auto alive = _alive.Watch();
  _fiberManager.StartOnNextFrame([this, generation, alive] {
    if (!alive.Alive() || generation != _generation) return;
    TakeNextWhenFree();
  });
}

void LauncherController::OnStepDoneAll() {
  DetachStep();
  StopLaunch();
}

void LauncherController::DetachStep() {
  _onDone.Reset();
  _onDoneAll.Reset();
}

}  // namespace app
