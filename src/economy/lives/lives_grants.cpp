/*
 * Extends infinite lives when they are granted and predicts when ordinary lives will be full. The
 * grant writes the infinite end time and may raise the Life balance; the collector reads that
 * balance and two other saved times, and changes nothing.
 */
#include "economy/lives/lives_grants.h"

#include <cstdint>

#include "contracts/localization/localization.h"

namespace economy {

void InfiniteLifeObtainBehaviour::ExecuteObtain(const CurrencyItemData& itemData, std::function<void()>) {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const engine::DateTime end = _stateStorage.InfiniteLifesEndTime();
  const engine::DateTime start = now > end ? now : end;
  _stateStorage.SetInfiniteLifesEndTime(
      start.AddTicks(static_cast<std::int64_t>(itemData.IntField()) * engine::TimeSpan::TicksPerMinute));
  // Raises the balance but never lowers it: with a maximum of 5, a balance of 7 stays 7.
  if (_currencyStorage.GetCurrency(ECurrencyType::Life) < _configProvider.MaxLifes())
    _currencyStorage.SetCurrency(ECurrencyType::Life, _configProvider.MaxLifes());
}

std::string InfiniteLifeObtainBehaviour::GetFormattedData(const CurrencyItemData& itemData) {
  return _currencyToViewFormatter.GetFormattedAmount(*this, itemData.IntField());
}

std::vector<contracts::NotificationInfo> LivesFullNotificationCollector::Collect(
    const contracts::NotificationAvailability& getNotificationAvailability) {
  if (!getNotificationAvailability) return {};
  const std::int64_t lives = _currencyStorage.GetCurrency(ECurrencyType::Life);
  const std::int64_t maxLifes = _configProvider.MaxLifes();
  if (lives >= maxLifes) return {};
  if (!getNotificationAvailability(contracts::ENotificationType::LivesFull)) return {};

  const engine::DateTime received = _stateStorage.LastTimeLifeReceived();
  const engine::DateTime lastMax = _stateStorage.LastTimeMaxLifes();
  const engine::DateTime base = received > lastMax ? received : lastMax;
  contracts::NotificationInfo info;
  info.NotificationType = contracts::ENotificationType::LivesFull;
  info.ExpireTime = engine::DateTime::MaxValue;
  // Counts one full delay for each missing life, starting from the later of the two times: with 3
  // lives of 5 and a delay of 1800 seconds, the notification is due 3600 seconds after it.
  info.EstimatedFireTime =
      base.AddTicks((maxLifes - lives) * _configProvider.RestorationDelay() * engine::TimeSpan::TicksPerSecond);
  info.Text = _localization.Get(_notificationDataProvider.GetLocalizationKey(contracts::ENotificationType::LivesFull));
  return {info};
}

}  // namespace economy
