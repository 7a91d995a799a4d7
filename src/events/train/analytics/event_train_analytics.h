#pragma once
// The train's analytics: the helper whose keys the train's reports carry (in the chain
// event's words: "ChainName", "ChainLevelName", "RestartCount" ...), and the report of the
// run's state changes ("ChainAvailable").

#include <cstdint>

#include "contracts/analytics/analytics.h"
#include "engine/core/lifetime.h"

namespace app {
class IDateTimeProvider;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace events {

class IEventTrainLevelNameProvider;
class IEventTrainStateMediator;
class IEventTrainStorage;

class IEventTrainAnalyticsHelper {
 public:
  virtual ~IEventTrainAnalyticsHelper() = default;
  // The train's attempt record's attempt; 1 without a record.
  virtual std::int32_t LevelAttempt() const = 0;
  virtual void TryWriteChainLevelName(contracts::AnalyticsParameters& data) = 0;
  virtual void TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) = 0;
  virtual void TryWriteChainName(contracts::AnalyticsParameters& data) = 0;
  // Nothing without an attempt record.
  virtual void TryWriteLevelAttempt(contracts::AnalyticsParameters& data) = 0;
  virtual void TryWriteChainAttempt(contracts::AnalyticsParameters& data) = 0;
  // Nothing once the run's end has passed.
  virtual void TryWriteChainTimer(contracts::AnalyticsParameters& data) = 0;
};

// Answers from the saved run at the moment of the call.
class EventTrainAnalyticsHelper : public IEventTrainAnalyticsHelper {
 public:
  EventTrainAnalyticsHelper(IEventTrainLevelNameProvider& chainLevelNameProvider, IEventTrainStorage& storage,
                            app::IDateTimeProvider& dateTimeProvider, storage::IPlayerProgressStorage& playerProgress)
      : _chainLevelNameProvider(chainLevelNameProvider),
        _eventStorage(storage),
        _dateTimeProvider(dateTimeProvider),
        _playerProgressStorage(playerProgress) {}

  std::int32_t LevelAttempt() const override;
  void TryWriteChainLevelName(contracts::AnalyticsParameters& data) override;
  void TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) override;
  void TryWriteChainName(contracts::AnalyticsParameters& data) override;
  void TryWriteLevelAttempt(contracts::AnalyticsParameters& data) override;
  void TryWriteChainAttempt(contracts::AnalyticsParameters& data) override;
  void TryWriteChainTimer(contracts::AnalyticsParameters& data) override;

 private:
  IEventTrainLevelNameProvider& _chainLevelNameProvider;
  IEventTrainStorage& _eventStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IPlayerProgressStorage& _playerProgressStorage;
};

// "ChainAvailable" for every state the scene's mediator reports.
class EventTrainActivityTracker : public engine::IDisposable {
 public:
  EventTrainActivityTracker(contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& analytics,
                            IEventTrainAnalyticsHelper& train, IEventTrainStateMediator& states);
  void Dispose() override { _stateChanged.Reset(); }

 private:
  engine::Subscription _stateChanged;
};

}  // namespace events
