#include "events/room/scene/room_launchers.h"

#include <algorithm>
#include <utility>

#include "app/curtains.h"
#include "app/fibers.h"
#include "ui/windows/screen_blockers.h"

namespace events {

EventRoomMetaLaunchersController::EventRoomMetaLaunchersController(std::vector<IEventRoomMetaLauncher*> launchers,
                                                                   app::ILauncherController& launcherController,
                                                                   app::IFiberManager& fibers)
    : _orderedLaunchers(std::move(launchers)), _launcherController(launcherController), _fibers(fibers) {
  std::stable_sort(_orderedLaunchers.begin(), _orderedLaunchers.end(),
                   [](const IEventRoomMetaLauncher* a, const IEventRoomMetaLauncher* b) {
                     return static_cast<int>(a->EventRoomLauncherType()) < static_cast<int>(b->EventRoomLauncherType());
                   });
}

void EventRoomMetaLaunchersController::Initialize() {
  // A frame later, so that every initialisable of the scope has run.
  _fibers.StartOnNextFrame([this, alive = _lifetime.Watch()] {
    if (!alive) return;
    _queue.assign(_orderedLaunchers.begin(), _orderedLaunchers.end());
    _launcherController.Launch(_queue, nullptr);
  });
}

EventRoomCurtainsLauncher::EventRoomCurtainsLauncher(app::ICurtainsController& curtains, app::IFiberManager& fibers,
                                                     ui::IScreenTouchBlocker* touchBlocker)
    : _curtains(curtains), _fibers(fibers), _touchBlocker(touchBlocker) {
  if (!_touchBlocker) return;
  _start = _curtains.OnAnimationStart.Subscribe([this] {
    if (_blocking) return;
    _blocking = true;
    _touchBlocker->BlockInput(true);
  });
  _finish = _curtains.OnAnimationFinish.Subscribe([this] {
    if (!_blocking) return;
    _blocking = false;
    _touchBlocker->BlockInput(false);
  });
}

void EventRoomCurtainsLauncher::Launch() {
  _fibers.StartFiber([](EventRoomCurtainsLauncher* self, engine::LifetimeToken::Handle alive) -> engine::Routine {
    const engine::LifetimeToken::Handle* watched = &alive;
    co_await engine::WaitWhile([self, watched] { return watched->Alive() && self->_curtains.IsPlaying(); });
    if (alive) self->OnDone.Raise();
  }(this, _lifetime.Watch()));
}

void EventRoomCurtainsLauncher::Dispose() {
  _start.Reset();
  _finish.Reset();
  if (_blocking && _touchBlocker) _touchBlocker->BlockInput(false);
  _blocking = false;
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
