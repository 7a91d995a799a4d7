#pragma once
// What the other events ask of the room event: its clock in a scene that shows it (the
// chest's and the money box's panels in the room follow it), and the money box's part in
// the room scene's start, which the money box answers.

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

// The money-box event inside the room (the money box's own controller answers it); in a
// scene without it, the money box's step passes at once.
class IEventRoomMoneyBox {
 public:
  virtual ~IEventRoomMoneyBox() = default;
  // Its conditions hold (or a debug start is set) and no purchase lies within its
  // cool-down.
  virtual bool MayRun() const = 0;
  // Starts a new run when the first one was not shown yet or the last purchase lies
  // beyond the cool-down, then marks the money box started.
  virtual void StartRun() = 0;
};

}  // namespace events
