#pragma once
// The chest event's rules as the other events see them (the competition's window hands the
// player's levels to a running chest event at the end of the story's content).

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/currencies/currency.h"
#include "engine/core/event.h"

namespace events {

class IEventChestController {
 public:
  virtual ~IEventChestController() = default;
  engine::Event<> OnEventStart;
  engine::Event<> OnEventFinish;
  engine::Event<bool> OnEventChangeState;

  virtual bool IsEventActive() const = 0;
  virtual bool IsEventTimerActive() const = 0;
  // Seconds until the stored end time, never below zero, whether a timer runs or not.
  virtual double EventTimerValue() const = 0;
  virtual bool CheckRewardAvailable() const = 0;
  // Marks the ready chest opened and gives its items; nothing when none is ready or its
  // recipe is missing (then nothing changes).
  virtual std::optional<std::vector<economy::CurrencyItemData>> ConsumeAvailableReward() = 0;
  // After a chest: a finished chain is followed by the next one, or the event ends.
  virtual void CompleteOrRestartEvent() = 0;
  // 0-based index of the chain's next chest not yet opened; -1 when none.
  virtual std::int32_t GetNextRewardIndex() const = 0;
  // The items the next chest will hold, drawn from the stored seed; empty without one.
  virtual std::vector<economy::CurrencyItemData> PreviewNextReward() const = 0;
  virtual void ForceStartEvent() = 0;
  virtual void ForceStopEvent() = 0;
};

}  // namespace events
