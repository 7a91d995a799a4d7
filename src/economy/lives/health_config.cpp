#include "economy/lives/health_config.h"

#include "engine/core/record_codec.h"

namespace economy {

engine::Result<void> ReadConfig(const std::string& text, HealthControllerConfig& out) {
  static const auto& codec = *new auto(codec::Record<HealthControllerConfig>(codec::Rules::Config)
                                           .Field("MaxLifes", &HealthControllerConfig::MaxLifes)
                                           .Field("RestorationDelay", &HealthControllerConfig::RestorationDelay)
                                           .Field("LifePrice", &HealthControllerConfig::LifePrice));
  return codec.ReadTextInto(text, out);
}

void HealthConfigProvider::Reset() {
  _maxLifes = _data.MaxLifes;
  _restorationDelay = _data.RestorationDelay;
}

void HealthConfigProvider::Initialize() {
  // A record that does not read is logged by the database and leaves the values as they were.
  auto record = _configDatabase.GetConfig<HealthControllerConfig>(config::EConfigType::Health);
  if (!record) return;
  _data = *record;
  _restorationDelay = _data.RestorationDelay;
  _maxLifes = _data.MaxLifes;
}

}  // namespace economy
