#pragma once
// An event's own lives, apart from the game's ordinary lives: a count in the event's
// saved record, all of it refilled after a delay or bought, one taken at the first move
// of an attempt in the event's level scene and given back when that level is won. The
// train and the chain each keep the count in their own record and answer this port; the
// rules here are theirs both.

#include <cstdint>

#include "board/goals/core_health_controller.h"
#include "economy/lives/health.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace app {
class IDateTimeProvider;
}
namespace board {
class ILevelGoalModel;
class IVictoryController;
}  // namespace board
namespace storage {
class IStorageTransactions;
}

namespace events {

// Where an event keeps its lives.
class IEventLivesRecord {
 public:
  virtual ~IEventLivesRecord() = default;
  virtual std::int32_t Lives() const = 0;
  virtual void SetLives(std::int32_t value) = 0;
  virtual void SetLastLoseLiveTime(engine::DateTime value) = 0;
  // One life taken at an attempt's first move; false when the record had none to give.
  virtual bool TakeOne() {
    SetLives(Lives() - 1);
    return true;
  }
  // Lives after a refill or a purchase.
  virtual std::int32_t MaxLives() const = 0;
};

// The IHealthController of an event's scenes. The count is not clamped: the callers gate
// level starts on CurrentLifes() > 0. Event lives have no infinite mode.
class EventHealthController : public economy::IHealthController {
 public:
  EventHealthController(IEventLivesRecord& record, app::IDateTimeProvider& dateTimeProvider,
                        storage::IStorageTransactions& transactions)
      : _record(record), _dateTimeProvider(dateTimeProvider), _transactions(transactions) {}

  float NextLifeSecondsLeft() const override { return 0.0f; }
  float InfiniteLifesSecondsLeft() const override { return _infiniteLifeTimeS; }
  // Any value reads back as -1: there is no infinite mode to grant.
  void SetInfiniteLifesSecondsLeft(float) override { _infiniteLifeTimeS = -1.0f; }
  int CurrentLifes() const override { return _record.Lives(); }
  int MaxLifes() const override { return _record.MaxLives(); }
  void ReserveLife() override;
  void ReleaseLife() override;
  // True when a life was taken (the train's always, its count going below 0; the chain's
  // only from a token it has). The count and the time of the loss are saved together, so a
  // refill is never counted from an older loss.
  bool ConsumeLife() override;
  void ReturnConsumeLife() override { _record.SetLives(_record.Lives() + 1); }
  bool IsInfiniteLives() const override { return _infiniteLifeTimeS > 0.0f; }
  void RestoreHealth() override { _record.SetLives(MaxLifes()); }

 private:
  bool TakeLife();

  IEventLivesRecord& _record;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
  std::int32_t _reservedLifes = 0;
  float _infiniteLifeTimeS = 0.0f;
};

// The level scene's lives of an event level: a life taken at the attempt's first move,
// given back on its win. A quit or a loss after the first move keeps it taken.
class CoreEventHealthController : public board::ICoreHealthController, public engine::IDisposable {
 public:
  CoreEventHealthController(economy::IHealthController& health, board::ILevelGoalModel& goals,
                            board::IVictoryController& victory);

  bool IsInfiniteLives() const override { return _health.InfiniteLifesSecondsLeft() > 0.0f; }
  std::int32_t CurrentLifes() const override { return _health.CurrentLifes(); }
  bool CanPlayCore() const override { return IsInfiniteLives() || _health.CurrentLifes() > 0; }
  bool CheckLifeLostRecently() const override { return _lifeConsumed; }
  void ResetLifeLost() override { _lifeConsumed = false; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  economy::IHealthController& _health;
  engine::SubscriptionBag _subscriptions;
  bool _lifeConsumed = false;
};

}  // namespace events
