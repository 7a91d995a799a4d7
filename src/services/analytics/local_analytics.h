#pragma once
// The common parameters of analytics events taken from the saved player records, and
// the install's own device id.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/device_id.h"
#include "economy/currencies/currency.h"

namespace engine {
class IKeyValueStore;
class IAttributionService;
}  // namespace engine

namespace economy {
class ICurrencyStorage;
class IHealthStateStorage;
}  // namespace economy

namespace app {
class IDateTimeProvider;
}

namespace board {
class IMainStoryLevelNameProvider;
}

namespace storage {
class IPlayerProgressStorage;
class ICohortStorage;
}  // namespace storage

namespace contracts {
class IShowOfferStorage;
}  // namespace contracts

namespace services {

// The helper's settings: the currencies whose balances an event carries, in this order.
class CommonAnalyticsConfig {
 public:
  explicit CommonAnalyticsConfig(std::vector<economy::ECurrencyType> balanceCurrency = {})
      : _balanceCurrency(std::move(balanceCurrency)) {}
  const std::vector<economy::ECurrencyType>& BalanceCurrency() const { return _balanceCurrency; }

 private:
  std::vector<economy::ECurrencyType> _balanceCurrency;
};

class CommonAnalyticsHelper : public contracts::ICommonAnalyticsHelper {
 public:
  // Without a currency storage or offer storage their keys are not written.
  CommonAnalyticsHelper(storage::IPlayerProgressStorage& progress, storage::ICohortStorage& cohort,
                        economy::ICurrencyStorage* currencies = nullptr,
                        contracts::IShowOfferStorage* showOffers = nullptr,
                        CommonAnalyticsConfig config = CommonAnalyticsConfig())
      : _progress(progress),
        _cohort(cohort),
        _currencies(currencies),
        _showOffers(showOffers),
        _config(std::move(config)) {}
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override;
  // The name the player's story level is played under, its variant drawn; asking also
  // records the level as the last one run. Empty without SetLevelNameSource.
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override;
  // The cohort's member name ("Paying"), or "Null".
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override;
  void WriteStoryLevelFailAttempt(contracts::AnalyticsParameters& data) override;
  void WriteCurrencyBalance(contracts::AnalyticsParameters& data) override;
  void WriteShowTimesOffer(const std::string& offerId, contracts::AnalyticsParameters& data) override;
  // Needs SetLivesSources; without them nothing is written.
  void WriteInifiniteLifesTime(contracts::AnalyticsParameters& data) override;
  void SetLivesSources(economy::IHealthStateStorage* health, app::IDateTimeProvider* clock) {
    _health = health;
    _clock = clock;
  }
  // Taken at the first ask: the provider's own collaborators may report analytics.
  using LevelNameSource = std::function<board::IMainStoryLevelNameProvider*()>;
  void SetLevelNameSource(LevelNameSource source) { _levelNameSource = std::move(source); }

 private:
  storage::IPlayerProgressStorage& _progress;
  storage::ICohortStorage& _cohort;
  economy::ICurrencyStorage* _currencies;
  contracts::IShowOfferStorage* _showOffers;
  CommonAnalyticsConfig _config;
  economy::IHealthStateStorage* _health = nullptr;
  app::IDateTimeProvider* _clock = nullptr;
  LevelNameSource _levelNameSource;
  board::IMainStoryLevelNameProvider* _levelName = nullptr;
};

// The local analytics service's device id, as a hosted service's client keeps its own:
// drawn at the first ask, kept in the preference store and the same in every later run.
class LocalDeviceIdProvider : public contracts::IDeviceIdProvider {
 public:
  static constexpr const char* StorageKey = "AnalyticsDeviceId";
  // 64 random bits a call; two make a new id.
  using RandomBits = std::function<std::uint64_t()>;

  // Without `randomBits`, the device's random source.
  explicit LocalDeviceIdProvider(engine::IKeyValueStore& store, RandomBits randomBits = {});
  // Answers at once with 32 lowercase hexadecimal digits and no error. A failed save is
  // logged by the store; the id then holds for this run.
  void GetDeviceId(std::function<void(const contracts::DeviceIdCallbackModel&)> callback) override;

 private:
  engine::IKeyValueStore& _store;
  RandomBits _randomBits;
  std::string _deviceId;
};

// Starts the attribution service once a run, with the analytics service's device id as
// the player's id; without an id it stays unstarted for the run.
class AttributionInitializationController : public app::ICommonInitializable {
 public:
  AttributionInitializationController(contracts::IDeviceIdProvider& deviceIds, engine::IAttributionService& attribution,
                                      std::string developerKey)
      : _deviceIds(deviceIds), _attribution(attribution), _developerKey(std::move(developerKey)) {}
  void Initialize() override;

 private:
  contracts::IDeviceIdProvider& _deviceIds;
  engine::IAttributionService& _attribution;
  std::string _developerKey;
};

// The device id of this run, asked of the analytics service at the start's
// initialisation and again a second after every answer that brought none, until one
// comes; never saved by the game.
class AnalyticsDeviceIdHolder : public contracts::IAnalyticsDeviceIdHolder, public app::ICommonInitializable {
 public:
  static constexpr float GetIdRate = 1.0f;
  static constexpr const char* UnknownDevice = "check your Internet connection";

  AnalyticsDeviceIdHolder(app::IFiberProjectManager& fibers, contracts::IDeviceIdProvider& provider)
      : _fibers(fibers), _provider(provider) {}
  // Starts the asking on the project's runner, which outlives every scene.
  void Initialize() override;
  std::string GetDeviceId(bool& isError) override;

 private:
  engine::Routine AskUntilAnswered();

  app::IFiberProjectManager& _fibers;
  contracts::IDeviceIdProvider& _provider;
  std::string _deviceId;
  bool _waiting = false;
};

}  // namespace services
