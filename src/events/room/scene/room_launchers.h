#pragma once
// The room scene's start: one frame after the scope has initialised, its launchers run
// in the order of their keys; the first waits for the curtains to open.

#include <memory>
#include <vector>

#include "app/initialization.h"
#include "app/launcher.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"
#include "events/common/ports/room_event.h"

namespace app {
class ICurtainsController;
class IFiberManager;
}  // namespace app
namespace ui {
class IScreenTouchBlocker;
}

namespace events {

// Sorts the launchers once by key (stable: equal keys keep the bound order) and hands
// them to the runner one frame after the common initialisation.
class EventRoomMetaLaunchersController : public app::ICommonInitializable {
 public:
  EventRoomMetaLaunchersController(std::vector<IEventRoomMetaLauncher*> launchers,
                                   app::ILauncherController& launcherController, app::IFiberManager& fibers);
  void Initialize() override;
  const std::vector<IEventRoomMetaLauncher*>& OrderedLaunchers() const { return _orderedLaunchers; }

 private:
  // A frame later, so that every initialisable of the scope has run, the queue in order.
  engine::Routine WaitInitializationAndLaunch();
  std::vector<IEventRoomMetaLauncher*> _orderedLaunchers;
  std::vector<app::ILauncher*> _queue;
  app::ILauncherController& _launcherController;
  app::IFiberManager& _fibers;
  engine::LifetimeToken _lifetime;
};

// Done once the curtains rest; while it lives, touches are blocked whenever the curtains
// move.
class EventRoomCurtainsLauncher : public IEventRoomMetaLauncher, public engine::IDisposable {
 public:
  EventRoomCurtainsLauncher(app::ICurtainsController& curtains, app::IFiberManager& fibers,
                            ui::IScreenTouchBlocker* touchBlocker);
  EEventRoomLauncher EventRoomLauncherType() const override { return EEventRoomLauncher::EventRoomWaitCurtains; }
  void Launch() override;
  void Dispose() override;

 private:
  engine::Routine WaitForCurtains();
  app::ICurtainsController& _curtains;
  app::IFiberManager& _fibers;
  ui::IScreenTouchBlocker* _touchBlocker;
  bool _blocking = false;
  engine::Subscription _start;
  engine::Subscription _finish;
  engine::LifetimeToken _lifetime;
};

}  // namespace events
