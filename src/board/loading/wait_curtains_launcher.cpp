/*
 * Raises OnStart from a fiber, resumes each frame until the curtains stop playing, and only then
 * raises OnDone.
 */
#include "board/loading/wait_curtains_launcher.h"

namespace board {

void WaitCurtainsLauncher::Launch() { _fibers.StartFiber(Wait()); }

engine::Routine WaitCurtainsLauncher::Wait() {
  OnStart.Raise();
  while (_curtains.IsPlaying()) co_await engine::NextFrame{};
  OnDone.Raise();
}

void WaitCurtainsLauncher::Dispose() {
  OnStart.Clear();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace board
