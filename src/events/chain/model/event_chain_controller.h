#pragma once
// The chain event's run: whether one is running, how long it has left, starting one from
// the configured launches, and the event's answer to the rules' event conditions.

#include <string>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class IConditionsChecker;
}
namespace storage {
class IStorageTransactions;
}

namespace events {

struct EventChainLaunchData;
class IEventChainConfigProvider;
class IEventChainStorage;

class IEventChainController {
 public:
  virtual ~IEventChainController() = default;
  // A run started, or the run under way was announced again.
  engine::Event<> OnEventStarted;

  virtual bool IsEventRunning() const = 0;
  virtual bool IsWindowNeedShow() const = 0;
  virtual bool TryStartChain() = 0;
  // Seconds left; 0 before the start, after the finish and once every level is won.
  virtual double GetRemainingTime() const = 0;
  // Debug: a run of the launch at that index, `EventTimeH` hours from now.
  virtual void ForceStartDebugChain(int launchParamsId) = 0;
  virtual void ForceEndCurrentChain() = 0;
  virtual const EventChainLaunchData* GetCurrentChainLaunchData() const = 0;
};

class EventChainController : public IEventChainController, public engine::IDisposable {
 public:
  EventChainController(IEventChainStorage& storage, IEventChainConfigProvider& config,
                       app::IDateTimeProvider& dateTimeProvider, config::IConditionsChecker& conditionsChecker,
                       storage::IStorageTransactions* transactions = nullptr)
      : _storage(storage),
        _config(config),
        _dateTimeProvider(dateTimeProvider),
        _conditionsChecker(conditionsChecker),
        _transactions(transactions) {}

  bool IsEventRunning() const override;
  bool IsWindowNeedShow() const override;
  bool TryStartChain() override;
  double GetRemainingTime() const override;
  void ForceStartDebugChain(int launchParamsId) override;
  void ForceEndCurrentChain() override;
  const EventChainLaunchData* GetCurrentChainLaunchData() const override;
  void Dispose() override { OnEventStarted.Clear(); }

 private:
  // A new run when none is saved or the saved one has ended; the run under way announced
  // again once it has begun.
  void StartEventChain();
  void StartNewChain(const EventChainLaunchData* launch, bool forceTimeSpan);
  // The first launch whose groups hold (and, with `otherThan`, of another run id).
  const EventChainLaunchData* GetCheckedLaunchData(const std::string* otherThan) const;
  // The first qualifying launch of another run than the saved one.
  const EventChainLaunchData* GetNextChainConfig() const;

  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  app::IDateTimeProvider& _dateTimeProvider;
  config::IConditionsChecker& _conditionsChecker;
  storage::IStorageTransactions* _transactions;
};

class EventChainConditionReporter : public config::IEventConditionReporter {
 public:
  EventChainConditionReporter(IEventChainStorage& storage, app::IDateTimeProvider& dateTimeProvider)
      : _storage(storage), _dateTimeProvider(dateTimeProvider) {}
  app::ELauncherType EventId() const override { return app::ELauncherType::EventChain; }
  bool IsActive() const override { return GetTimeLeft() > engine::TimeSpan::Zero; }
  engine::TimeSpan GetTimeLeft() const override;

 private:
  IEventChainStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
};

}  // namespace events
