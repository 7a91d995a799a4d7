#pragma once
// What a live-ops event tells the rules about itself. The events implement these;
// the event kinds of rules find them by id or type among everything bound in the
// scope and its parents.

#include <cstdint>

#include "app/event_launcher_type.h"
#include "engine/core/date_time.h"

namespace config {

// Rules name the event by the member name of its id ("BattlePass").
class IEventConditionReporter {
 public:
  virtual ~IEventConditionReporter() = default;
  virtual app::ELauncherType EventId() const = 0;
  virtual bool IsActive() const = 0;
  virtual engine::TimeSpan GetTimeLeft() const = 0;
};

enum class EFirstStartEventType : std::int32_t {
  EventDuck = 0,
  EventChain = 1,
  EventCompetition = 2,
  EventStoryProgress = 3,
  EventBattlePass = 4,
  EventDoubleCoins = 5,
  EventTrain = 6,
};

// Whether an event has ever been started.
class IFirstStartEvent {
 public:
  virtual ~IFirstStartEvent() = default;
  virtual EFirstStartEventType FirstStartEventType() const = 0;
  virtual bool IsFirstStarted() const = 0;
};

enum class ECountEventType : std::int32_t {
  EventRoom = 0,
};

// How many times an event has started.
class ICountStartEvent {
 public:
  virtual ~ICountStartEvent() = default;
  virtual ECountEventType CountEventType() const = 0;
  virtual std::int32_t GetStartedEvent() const = 0;
};

}  // namespace config
