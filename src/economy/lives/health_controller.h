#pragma once
// The lives of one scene: refills the Life balance from the saved points in time, so
// the refill goes on while the game is closed, and answers the lives questions of the
// HUD, the windows and the levels. Every scene that shows lives binds its own; they all
// share the saved record and the balance.

#include <cstdint>
#include <optional>

#include "app/game_time.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "economy/currencies/currency.h"
#include "economy/lives/health.h"
#include "economy/lives/health_config.h"
#include "economy/lives/health_state_storage.h"
#include "engine/core/event.h"

namespace storage {
class IStorageTransactions;
}

namespace economy {

// Every update derives the state from the saved times and the game clock as it reads
// now; the stamps take the clock as it reads when they are written. A clock set back
// (by the player, by travel, by the debug console) leaves the saved times alone: the
// infinite lives end when their saved end comes, and stamps that lie ahead of the clock
// only lengthen the wait, never paying an interval twice.
class HealthController : public IHealthController,
                         public app::IUpdatable,
                         public app::IOrderedInitializable,
                         public engine::IDisposable {
 public:
  HealthController(IHealthConfigProvider& configProvider, IHealthStateStorage& stateStorage,
                   ICurrencyStorage& currencyStorage, app::IDateTimeProvider& dateTimeProvider,
                   storage::IStorageTransactions& transactions);

  float NextLifeSecondsLeft() const override { return _nextLifeSecondsLeft; }
  float InfiniteLifesSecondsLeft() const override { return _infiniteLifesSecondsLeft; }
  void SetInfiniteLifesSecondsLeft(float value) override;
  int CurrentLifes() const override;
  int MaxLifes() const override { return _configProvider.MaxLifes(); }
  void ReserveLife() override;
  void ReleaseLife() override;
  bool ConsumeLife() override;
  void ReturnConsumeLife() override;
  bool IsInfiniteLives() const override { return _infiniteLifesSecondsLeft > 0.0f; }
  void RestoreHealth() override;

  // Derives the countdowns and pays out the refill intervals elapsed by now.
  void CustomUpdate(float deltaTime) override;

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::HealthController; }
  // A new save starts its refill clock now.
  void Initialize() override;
  void Dispose() override;

 private:
  void OnChangeCurrency(ECurrencyType type, std::int32_t oldValue, std::int32_t newValue);
  // The later of the two stamps: where the interval now counting began.
  engine::DateTime RefillBase() const;
  void SetLifeBalance(std::int32_t value);

  IHealthConfigProvider& _configProvider;
  IHealthStateStorage& _stateStorage;
  ICurrencyStorage& _currencyStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
  engine::Subscription _currencyChange;

  float _nextLifeSecondsLeft = 0.0f;
  float _infiniteLifesSecondsLeft = 0.0f;
  int _reservedLifes = 0;
};

}  // namespace economy
