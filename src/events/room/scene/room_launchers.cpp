/*
 * Orders the room's launchers and supplies the step that waits for the curtains. The controller
 * sorts its launchers when built, then a fiber hands them to the runner a frame after Initialize.
 * The curtains' step polls until the animation has ended and raises OnDone. Both coroutines check
 * a lifetime token on resuming, so neither touches an owner destroyed while it was suspended.
 */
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

void EventRoomMetaLaunchersController::Initialize() { _fibers.StartFiber(WaitInitializationAndLaunch()); }

engine::Routine EventRoomMetaLaunchersController::WaitInitializationAndLaunch() {
  const auto alive = _lifetime.Watch();
  co_await engine::NextFrame{};
  if (!alive) co_return;
  // Copied pointer by pointer: the runner takes app::ILauncher pointers, and a vector of derived
  // pointers does not convert to a vector of base ones.
  _queue.assign(_orderedLaunchers.begin(), _orderedLaunchers.end());
  _launcherController.Launch(_queue, nullptr);
}

EventRoomCurtainsLauncher::EventRoomCurtainsLauncher(app::ICurtainsController& curtains, app::IFiberManager& fibers,
                                                     ui::IScreenTouchBlocker* touchBlocker)
    : _curtains(curtains), _fibers(fibers), _touchBlocker(touchBlocker) {
  if (!_touchBlocker) return;
  // _blocking keeps the calls paired: start, start, finish gives one BlockInput(true) and one
  // BlockInput(false), and a finish without a start releases nothing.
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

void EventRoomCurtainsLauncher::Launch() { _fibers.StartFiber(WaitForCurtains()); }

engine::Routine EventRoomCurtainsLauncher::WaitForCurtains() {
  const auto alive = _lifetime.Watch();
  // The pointer leads into this coroutine's own frame, which outlives the wait. Alive is tested
  // first, so _curtains is not read once the launcher is gone.
  const auto* watched = &alive;
  co_await engine::WaitWhile([this, watched] { return watched->Alive() && _curtains.IsPlaying(); });
  if (alive) OnDone.Raise();
}

void EventRoomCurtainsLauncher::Dispose() {
  _start.Reset();
  _finish.Reset();
  // With the finish subscription gone, a block taken in mid-animation has to be released here or
  // it would stay.
  if (_blocking && _touchBlocker) _touchBlocker->BlockInput(false);
  _blocking = false;
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
