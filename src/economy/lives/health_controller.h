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

// The game clock may be set back (by the player, by travel, by the debug console).
// The saved stamps then lie ahead of it: nothing is paid out until the clock has caught
// up, the countdown is never negative, and no stamp is ever moved behind the latest
// clock this controller has seen, so moving the clock back and forth pays no life and
// no interval twice. The infinite-lives end moves back with the clock while a scene
// runs, so their remaining time does not grow either.
class HealthController : public IHealthController,
                         public app::IUpdatable,
                         public app::IOrderedInitializable,
                         public app::IApplicationPauseListener,
                         public app::IApplicationQuitListener,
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

  // Going to the background or quitting at the maximum records that moment, so a clock
  // set back while the game is closed cannot date the next lost life earlier.
  void OnApplicationPause(bool isPaused) override;
  void OnApplicationQuit() override;

 private:
  void OnChangeCurrency(ECurrencyType type, std::int32_t oldValue, std::int32_t newValue);
  // The later of the two stamps: where the interval now counting began.
  engine::DateTime RefillBase() const;
  void SetLifeBalance(std::int32_t value);
  // Now, also taken as the latest clock seen; with the clock set back, the end of
  // running infinite lives moves back by as much.
  engine::DateTime ObserveNow();
  // Now, but never behind the stamps or the latest clock seen.
  engine::DateTime StampTime();

  IHealthConfigProvider& _configProvider;
  IHealthStateStorage& _stateStorage;
  ICurrencyStorage& _currencyStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
  engine::Subscription _currencyChange;

  float _nextLifeSecondsLeft = 0.0f;
  float _infiniteLifesSecondsLeft = 0.0f;
  int _reservedLifes = 0;
  // The game clock when this controller last read it, and the latest it ever read.
  std::optional<engine::DateTime> _lastSeenTime;
  engine::DateTime _latestSeenTime = engine::DateTime::MinValue;
};

}  // namespace economy
