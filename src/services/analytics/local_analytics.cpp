/*
 * Fills common event parameters from the saved player records and supplies the device id that
 * identifies the install. The id provider answers through a callback, from memory, from the store
 * or by drawing a new id. The attribution controller asks its provider once and starts the service
 * on an answer without error, while the id holder keeps asking in a fiber until it has an id to
 * hand out.
 */
#include "services/analytics/local_analytics.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "app/game_time.h"
#include "board/loading/level_data_sources.h"
#include "economy/lives/health_state_storage.h"
#include "engine/analytics/attribution.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "services/analytics/show_offer_storage.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace services {

void CommonAnalyticsHelper::WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) {
  data["Level_id"] = static_cast<std::int64_t>(_progress.Level());
}

void CommonAnalyticsHelper::WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) {
  // The source is asked again on later calls until it returns a provider; from then on that
  // pointer is kept and must stay valid.
  if (!_levelName && _levelNameSource) _levelName = _levelNameSource();
  data["LevelName"] = _levelName ? _levelName->PeekLevelName() : std::string();
}

void CommonAnalyticsHelper::WritePlayerCohort(contracts::AnalyticsParameters& data) {
  const auto cohort = _cohort.Current();
  // An enumeration reaches the back ends by its member name.
  data["Cohort"] = std::string(cohort ? storage::CohortName(*cohort) : "Null");
}

void CommonAnalyticsHelper::WriteStoryLevelFailAttempt(contracts::AnalyticsParameters& data) {
  const auto attempt = _progress.GetAttemptData(storage::ECoreType::Story);
  // The attempt is reported as at least 1, so a stored 0 is sent as 1. Without attempt data the
  // key is left out.
  if (attempt) data["Attempt"] = static_cast<std::int64_t>(std::max(attempt->LevelAttempt, 1));
}

void CommonAnalyticsHelper::WriteCurrencyBalance(contracts::AnalyticsParameters& data) {
  if (!_currencies) return;
  for (const auto currency : _config.BalanceCurrency())
    data[std::string(economy::CurrencyName(currency))] = static_cast<std::int64_t>(_currencies->GetCurrency(currency));
}

void CommonAnalyticsHelper::WriteShowTimesOffer(const std::string& offerId, contracts::AnalyticsParameters& data) {
  if (_showOffers) data["ShowtimesOffer"] = static_cast<std::int64_t>(_showOffers->GetShowCount(offerId));
}

void CommonAnalyticsHelper::WriteInifiniteLifesTime(contracts::AnalyticsParameters& data) {
  if (!_health || !_clock) return;
  const auto now = _clock->GetCurrentTime();
  const auto end = _health->InfiniteLifesEndTime();
  // An end that has passed gives 0 rather than a negative number. Integer division drops the part
  // second, so 59.9 seconds is sent as 59.
  const std::int64_t left = end > now ? (end - now).Ticks() / engine::TimeSpan::TicksPerSecond : 0;
  data["InfiniteLifes"] = left;
}

LocalDeviceIdProvider::LocalDeviceIdProvider(engine::IKeyValueStore& store, RandomBits randomBits)
    : _store(store), _randomBits(std::move(randomBits)) {
  // std::function needs a copyable callable and std::random_device cannot be copied, hence the
  // shared pointer.
  if (!_randomBits)
    _randomBits = [device = std::make_shared<std::random_device>()] {
      return (static_cast<std::uint64_t>((*device)()) << 32) | (*device)();
    };
}

// Looks in memory first, then in the store, and draws a new id when both are empty. The id is
// created and saved even if the callback is empty.
void LocalDeviceIdProvider::GetDeviceId(std::function<void(const contracts::DeviceIdCallbackModel&)> callback) {
  if (_deviceId.empty()) _deviceId = _store.GetString(StorageKey);
  if (_deviceId.empty()) {
    // Drawn in turn: the order of a call's arguments is not fixed.
    const auto high = static_cast<unsigned long long>(_randomBits());
    const auto low = static_cast<unsigned long long>(_randomBits());
    // Two numbers of 16 digits and the terminating zero. The zero padding keeps the length at 32
    // even when a number is small.
    char digits[33];
    std::snprintf(digits, sizeof digits, "%016llx%016llx", high, low);
    _deviceId = digits;
    _store.SetString(StorageKey, _deviceId);
  }
  if (callback) callback(contracts::DeviceIdCallbackModel(_deviceId, ""));
}

void AttributionInitializationController::Initialize() {
  _deviceIds.GetDeviceId([this](const contracts::DeviceIdCallbackModel& answer) {
    if (!answer.Error.empty()) return;
    // The player's id is set before Start so that the service already has it when it begins
    // running.
    _attribution.SetCustomerUserId(answer.DeviceId);
    _attribution.Init(_developerKey, "");
    _attribution.Start();
  });
}

void AnalyticsDeviceIdHolder::Initialize() { _fibers.StartFiber(AskUntilAnswered()); }

engine::Routine AnalyticsDeviceIdHolder::AskUntilAnswered() {
  while (_deviceId.empty()) {
    // Set before the request because the provider may answer inside the call. Setting it
    // afterwards would overwrite the answer's false and leave the routine waiting forever.
    _waiting = true;
    _provider.GetDeviceId([this](const contracts::DeviceIdCallbackModel& answer) {
      // An answer without error but with an empty id counts as no answer, and the loop asks again.
      if (answer.Error.empty() && !answer.DeviceId.empty()) _deviceId = answer.DeviceId;
      _waiting = false;
    });
    // An unanswered request keeps the routine waiting.
    while (_waiting) co_await engine::NextFrame{};
    if (!_deviceId.empty()) co_return;
    co_await engine::WaitForSeconds{GetIdRate};
  }
}

// Until an id arrives, isError is true and the returned text is a placeholder. It is not empty, so
// callers have to check the flag.
std::string AnalyticsDeviceIdHolder::GetDeviceId(bool& isError) {
  isError = _deviceId.empty();
  return isError ? std::string(UnknownDevice) : _deviceId;
}

}  // namespace services
