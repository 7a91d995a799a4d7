/*
 * Keeps the player's lives: spends, reserves and returns them, and refills them over time. The
 * Life balance lives in the currency storage and the time stamps in the state storage; only the
 * reserved count and the displayed seconds are held here. CustomUpdate works out from the stamps
 * how many lives are due, so time spent away from the game counts too. Changes to the balance come
 * back through OnChangeCurrency, which restarts the wait when the maximum is involved.
 */
#include "economy/lives/health_controller.h"

#include <algorithm>

#include "storage/change_scope.h"

namespace economy {

namespace {

// Drops the fraction: 1.9 seconds count as 1.
constexpr std::int64_t WholeSeconds(engine::TimeSpan span) { return span.Ticks() / engine::TimeSpan::TicksPerSecond; }

}  // namespace

HealthController::HealthController(IHealthConfigProvider& configProvider, IHealthStateStorage& stateStorage,
                                   ICurrencyStorage& currencyStorage, app::IDateTimeProvider& dateTimeProvider,
                                   storage::IStorageTransactions& transactions)
    : _configProvider(configProvider),
      _stateStorage(stateStorage),
      _currencyStorage(currencyStorage),
      _dateTimeProvider(dateTimeProvider),
      _transactions(transactions) {
  _currencyChange =
      _currencyStorage.OnChange.Subscribe([this](ECurrencyType type, std::int32_t oldValue, std::int32_t newValue) {
        OnChangeCurrency(type, oldValue, newValue);
      });
}

void HealthController::Initialize() {
  // MinValue marks a stamp that was never set. Left so, it could make the first refill count
  // centuries of waiting and fill the lives at once.
  if (_stateStorage.LastTimeMaxLifes() == engine::DateTime::MinValue)
    _stateStorage.SetLastTimeMaxLifes(_dateTimeProvider.GetCurrentTime());
}

void HealthController::Dispose() { _currencyChange.Reset(); }

void HealthController::SetInfiniteLifesSecondsLeft(float value) {
  _infiniteLifesSecondsLeft = value;
  const storage::ChangeScope grant = _transactions.Begin();
  _stateStorage.SetInfiniteLifesEndTime(_dateTimeProvider.GetCurrentTime().AddSeconds(value));
  // Lives are topped up as well, so the player has a full set when the infinite period ends.
  if (_currencyStorage.GetCurrency(ECurrencyType::Life) < MaxLifes()) SetLifeBalance(MaxLifes());
}

int HealthController::CurrentLifes() const {
  if (IsInfiniteLives()) return MaxLifes();
  // Reserved lives still count as owned: reserving one of 5 leaves a balance of 4 and a total of
  // 5.
  return _currencyStorage.GetCurrency(ECurrencyType::Life) + _reservedLifes;
}

// A life's change below the maximum also moves the refill stamp (OnChangeCurrency):
// both are one change.
void HealthController::ReserveLife() {
  if (IsInfiniteLives()) return;
  const storage::ChangeScope change = _transactions.Begin();
  if (_currencyStorage.SpendCurrency(ECurrencyType::Life, 1, nullptr)) ++_reservedLifes;
}

void HealthController::ReleaseLife() {
  if (_reservedLifes <= 0) return;
  // The count drops before the balance rises, so OnChangeCurrency does not see the life twice.
  // With a maximum of 5, balance 3 and one reserved, a late decrement would make 4 + 1 look full
  // and restart the wait.
  --_reservedLifes;
  const storage::ChangeScope change = _transactions.Begin();
  _currencyStorage.AddCurrency(ECurrencyType::Life, 1);
}

bool HealthController::ConsumeLife() {
  if (IsInfiniteLives()) return false;
  const storage::ChangeScope change = _transactions.Begin();
  return _currencyStorage.SpendCurrency(ECurrencyType::Life, 1, nullptr);
}

void HealthController::ReturnConsumeLife() {
  if (IsInfiniteLives()) return;
  const storage::ChangeScope change = _transactions.Begin();
  // A refill may have filled the balance meanwhile; the returned life is then dropped.
  if (_currencyStorage.GetCurrency(ECurrencyType::Life) < MaxLifes())
    _currencyStorage.AddCurrency(ECurrencyType::Life, 1);
}

void HealthController::RestoreHealth() {
  const storage::ChangeScope change = _transactions.Begin();
  if (_currencyStorage.GetCurrency(ECurrencyType::Life) < MaxLifes()) SetLifeBalance(MaxLifes());
}

void HealthController::CustomUpdate(float) {
  const std::int64_t delay = _configProvider.RestorationDelay();
  // A misconfigured negative delay must not show a negative wait.
  _nextLifeSecondsLeft = static_cast<float>(std::max<std::int64_t>(delay, 0));
  _infiniteLifesSecondsLeft = 0.0f;

  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const std::int32_t lives = _currencyStorage.GetCurrency(ECurrencyType::Life);

  const engine::DateTime infiniteEnd = _stateStorage.InfiniteLifesEndTime();
  if (infiniteEnd > now) {
    // In the last second this reads 0 although the infinite period still runs and refilling stays
    // paused.
    _infiniteLifesSecondsLeft = static_cast<float>(WholeSeconds(infiniteEnd - now));
    return;
  }

  const std::int32_t maxLifes = MaxLifes();
  if (static_cast<std::int64_t>(lives) + _reservedLifes >= maxLifes) return;

  // 64-bit seconds throughout: a clock far off in either direction must not wrap.
  // A base later than now (the clock was set back) only lengthens the wait.
  const engine::DateTime base = RefillBase();
  const std::int64_t left = delay - WholeSeconds(now - base);
  if (left >= 1) {
    _nextLifeSecondsLeft = static_cast<float>(left);
    return;
  }

  // With a delay of 1800 and 4000 seconds elapsed, left is -2200 and count is 2200 / 1800 + 1 = 2.
  // The stamp then advances 3600 seconds, and the remaining 400 shorten the next wait to 1400. A
  // delay of 0 or less gives one life per update.
  const std::int64_t count = delay > 0 ? (-left / delay) + 1 : 1;
  const std::int64_t refilled = std::min<std::int64_t>(static_cast<std::int64_t>(lives) + count, maxLifes);
  // The lives and the stamp that pays them out are one change: apart, a restart would
  // pay the same interval again.
  const storage::ChangeScope refill = _transactions.Begin();
  SetLifeBalance(static_cast<std::int32_t>(refilled));
  // The part of an interval already elapsed carries over to the next life.
  _stateStorage.SetLastTimeLifeReceived(
      base.AddTicks(count * std::max<std::int64_t>(delay, 0) * engine::TimeSpan::TicksPerSecond));
}

void HealthController::OnChangeCurrency(ECurrencyType type, std::int32_t oldValue, std::int32_t newValue) {
  if (type != ECurrencyType::Life) return;
  const std::int32_t maxLifes = MaxLifes();
  // Going from 3 to 2 of 5 keeps the running interval; going from 5 to 4 starts a new one now.
  if (oldValue + _reservedLifes < maxLifes && newValue + _reservedLifes < maxLifes) return;
  _stateStorage.SetLastTimeMaxLifes(_dateTimeProvider.GetCurrentTime());
}

// The later stamp wins, so time spent at the maximum earns no lives.
engine::DateTime HealthController::RefillBase() const {
  const engine::DateTime lastMax = _stateStorage.LastTimeMaxLifes();
  const engine::DateTime lastReceived = _stateStorage.LastTimeLifeReceived();
  return lastMax > lastReceived ? lastMax : lastReceived;
}

void HealthController::SetLifeBalance(std::int32_t value) { _currencyStorage.SetCurrency(ECurrencyType::Life, value); }

}  // namespace economy
