#pragma once
// What the other events ask of the room event: its clock in a scene that shows it (the
// chest's and the money box's panels in the room follow it), and the steps of the room
// scene's start, one of which the money box brings.

#include "app/launcher.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace events {

// One per scene that shows the event's time (home scene, room scene).
class IEventRoomTimerController {
 public:
  virtual ~IEventRoomTimerController() = default;
  // Finish time minus now, every 0.5 s of frame time while started; zero or negative
  // once the time is over (it keeps reporting until stopped).
  engine::Event<engine::TimeSpan> OnTimeLeft;
  // Replaces the finish time; neither reports at once nor resets the time gathered.
  virtual void Start(engine::DateTime finishTime) = 0;
  // Reports a zero span, then stops.
  virtual void Stop() = 0;
  // The room the scene shows is the running event's own room.
  virtual bool ShowsRunningRoom() const = 0;
  // The running event has started and its finish has passed.
  virtual bool TimeIsOver() const = 0;
};

// Launch-order keys of the room scene's start.
enum class EEventRoomLauncher : int {
  EventRoomWaitCurtains = 1,
  EventRoomMeta = 2,
  EventRoomMoneyBox = 3,
  EventRoomSpecialOffers = 4,
};

// A step of the room scene's start, run in the order of its key; the money box brings
// its own.
class IEventRoomMetaLauncher : public virtual app::ILauncher {
 public:
  virtual EEventRoomLauncher EventRoomLauncherType() const = 0;
};

}  // namespace events
