#pragma once
// The duck event's rules: when a run starts and ends, the time left, counted wins raising
// the streak index step by step up to its ceiling, a counted loss lowering it, the loss
// held in reserve while a level is being played, and the index fixed when a level starts.
// One instance in each scope over the one saved record; each keeps for its panels the
// index before the last change and whether the last win moved it.

#include <cstdint>

#include "app/initialization.h"
#include "engine/core/event.h"

namespace app {
class IDateTimeProvider;
}
namespace storage {
class IDebugConsoleStorage;
class IPlayerProgressStorage;
class IStorageTransactions;
}  // namespace storage

namespace events {

class IEventDuckConfigProvider;
class IEventDuckStateStorage;

class IEventDuckController {
 public:
  virtual ~IEventDuckController() = default;
  virtual bool NextStrikeProgressReached() const = 0;
  virtual void SetNextStrikeProgressReached(bool value) = 0;
  // The index the player holds: 0 once the run's time is over, and 0 in a later run while
  // the player is below the required level; never above the ceiling.
  virtual std::int32_t StreakProgress() const = 0;
  virtual std::int32_t PreviousStreakProgress() const = 0;
  virtual bool IsShowPanelAfterCompleteEvent() const = 0;
  // Seconds left, 0 while the level gate is closed.
  virtual float GetRemainingTime() const = 0;
  virtual void InitCoreReservedStreakProgress() = 0;
  virtual std::int32_t GetCoreReservedStreakProgress() const = 0;
  virtual std::int32_t PredictStreakProgressOnFail() const = 0;
  virtual void HandleLevelDefeat() = 0;
  virtual void HandleLevelVictory() = 0;
  // Ticks left in the run, never below 0; the level gate does not apply.
  virtual std::int64_t GetTimeToFinish() const = 0;
  virtual bool TryStartNewEvent(bool forceTimeSpan, bool customFirstStart) = 0;
  virtual void ReserveLevelDefeat(bool value) = 0;
  virtual void ForceStartDebug() = 0;
  virtual void ForceStop() = 0;
  virtual void SetEventFinishTimeDebug(std::int32_t eventTimeMinutes) = 0;
};

class EventDuckController : public IEventDuckController, public app::IOrderedInitializable, public engine::IDisposable {
 public:
  // Applies a loss left in reserve once the configuration is taken (the level it belongs to
  // was ended by the system, not by the player).
  EventDuckController(IEventDuckConfigProvider& config, IEventDuckStateStorage& storage,
                      storage::IPlayerProgressStorage& playerProgress, storage::IDebugConsoleStorage& debugStorage,
                      app::IDateTimeProvider& dateTimeProvider, storage::IStorageTransactions& transactions);

  bool NextStrikeProgressReached() const override { return _nextStrikeProgressReached; }
  void SetNextStrikeProgressReached(bool value) override { _nextStrikeProgressReached = value; }
  std::int32_t StreakProgress() const override;
  std::int32_t PreviousStreakProgress() const override { return _previousStrikeProgress; }
  bool IsShowPanelAfterCompleteEvent() const override;
  float GetRemainingTime() const override;
  void InitCoreReservedStreakProgress() override;
  std::int32_t GetCoreReservedStreakProgress() const override;
  std::int32_t PredictStreakProgressOnFail() const override;
  void HandleLevelDefeat() override;
  void HandleLevelVictory() override;
  std::int64_t GetTimeToFinish() const override;
  bool TryStartNewEvent(bool forceTimeSpan, bool customFirstStart) override;
  void ReserveLevelDefeat(bool value) override;
  void ForceStartDebug() override;
  void ForceStop() override;
  void SetEventFinishTimeDebug(std::int32_t eventTimeMinutes) override;

  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::EventDuckController;
  }
  void Initialize() override {}
  void Dispose() override { _configTaken.Reset(); }

 private:
  bool LevelGateClosed() const;
  void CountDefeat();
  void ApplyReservedDefeat();
  void ConvertWins();
  void StartNewEvent(bool forceTimeSpan, bool customFirstStart);

  IEventDuckConfigProvider& _config;
  IEventDuckStateStorage& _storage;
  storage::IPlayerProgressStorage& _playerProgress;
  storage::IDebugConsoleStorage& _debugStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
  engine::Subscription _configTaken;
  bool _nextStrikeProgressReached = false;
  std::int32_t _previousStrikeProgress = 0;
};

}  // namespace events
