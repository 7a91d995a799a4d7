#pragma once
// The lives tuning: how many lives refill, how fast, and what filling them costs. The
// maximum and the delay may be changed at run time by the lives modifier; the price
// never is.

#include <cstdint>
#include <string>

#include "config/config_database.h"

namespace economy {

// Configuration record of EConfigType::Health; JSON keys are the field names.
struct HealthControllerConfig {
  std::int32_t MaxLifes = 0;
  std::int32_t RestorationDelay = 0;
  std::int32_t LifePrice = 0;
};

engine::Result<void> ReadConfig(const std::string& text, HealthControllerConfig& out);

class IHealthConfigProvider {
 public:
  virtual ~IHealthConfigProvider() = default;
  virtual std::int32_t MaxLifes() const = 0;
  virtual void SetMaxLifes(std::int32_t value) = 0;
  // Seconds for one life to come back.
  virtual std::int32_t RestorationDelay() const = 0;
  virtual void SetRestorationDelay(std::int32_t value) = 0;
  // Coins for filling the lives up to the maximum; always the configured value.
  virtual std::int32_t LifePrice() const = 0;
  // Back to the configured maximum and delay.
  virtual void Reset() = 0;
};

class HealthConfigProvider : public IHealthConfigProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit HealthConfigProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  std::int32_t MaxLifes() const override { return _maxLifes; }
  void SetMaxLifes(std::int32_t value) override { _maxLifes = value; }
  std::int32_t RestorationDelay() const override { return _restorationDelay; }
  void SetRestorationDelay(std::int32_t value) override { _restorationDelay = value; }
  std::int32_t LifePrice() const override { return _data.LifePrice; }
  void Reset() override;

  // Reads the record; a missing or unreadable one leaves the previous values.
  void Initialize() override;

 private:
  config::IConfigDatabase& _configDatabase;
  HealthControllerConfig _data;
  std::int32_t _maxLifes = 0;
  std::int32_t _restorationDelay = 0;
};

}  // namespace economy
