#pragma once
// The rules of a money-box cycle that the home scene's launch step and the room's both
// follow: whether the box may run now, when a new cycle starts and what it sets up, and
// how a debug start is cleared. The steps themselves decide what they show.

#include <cstdint>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "events/money_box/model/money_box_config.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class ICohortController;
class IConditionsChecker;
}  // namespace config
namespace storage {
class IStorageTransactions;
}

namespace events {

class IEventMoneyBoxStorage;

class EventMoneyBoxCycle {
 public:
  EventMoneyBoxCycle(IEventMoneyBoxStorage& storage, IEventMoneyBoxDataProvider& dataProvider,
                     config::ICohortController* cohorts, config::IConditionsChecker& conditions,
                     app::IDateTimeProvider& dateTimeProvider, storage::IStorageTransactions& transactions)
      : _storage(storage),
        _dataProvider(dataProvider),
        _cohorts(cohorts),
        _conditions(conditions),
        _dateTimeProvider(dateTimeProvider),
        _transactions(transactions) {}

  // The start rules hold (or a debug start is set) and no purchase lies within its cooldown.
  bool CheckAvailability();
  // A cycle is due: none shown yet, or the last one bought and its cooldown over.
  bool IsNewCycleDue() const;
  // Sets up a new cycle (an emptied box when the last one was bought), in one change.
  void StartCycle();
  // The milestone reached that no window showed yet moves the shown progress on; false
  // when none is.
  bool TryAdvanceShownMilestone();
  // Clears a debug start's saved state; nothing outside one.
  void TryClearDebugData();

 private:
  bool IsCooldownOver() const;

  IEventMoneyBoxStorage& _storage;
  IEventMoneyBoxDataProvider& _dataProvider;
  // None in a scene without the cohort service (the room): a new cycle keeps the last cohort.
  config::ICohortController* _cohorts;
  config::IConditionsChecker& _conditions;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
};

// The milestone already held: shown progress a new cycle starts from.
EShowedProgressType ReachedProgress(const IEventMoneyBoxStorage& storage, const IEventMoneyBoxDataProvider& data);

// Tells the condition rules whether the money box runs; it has no end of its own.
class EventMoneyBoxConditionReporter : public config::IEventConditionReporter {
 public:
  explicit EventMoneyBoxConditionReporter(IEventMoneyBoxStorage& storage) : _storage(storage) {}
  app::ELauncherType EventId() const override { return app::ELauncherType::MoneyBox; }
  bool IsActive() const override;
  engine::TimeSpan GetTimeLeft() const override;

 private:
  IEventMoneyBoxStorage& _storage;
};

}  // namespace events
