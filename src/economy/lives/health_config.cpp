#include "economy/lives/health_config.h"

#include <exception>

#include "config/config_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace economy {

// Still thrown: the provider reports a record that does not read under its own name
// when a database hands the failure on.
bool ReadConfig(const std::string& text, HealthControllerConfig& out) {
  namespace rc = engine::record_codec;
  static const auto& codec = *new auto(rc::Record<HealthControllerConfig>(rc::Rules::Config)
                                           .Field("MaxLifes", &HealthControllerConfig::MaxLifes)
                                           .Field("RestorationDelay", &HealthControllerConfig::RestorationDelay)
                                           .Field("LifePrice", &HealthControllerConfig::LifePrice));
  if (auto read = codec.ReadTextInto(text, out); !read)
    throw config::config_json::ConfigReadError(rc::ConfigText(read.Error()));
  return true;
}

void HealthConfigProvider::Reset() {
  _maxLifes = _data.MaxLifes;
  _restorationDelay = _data.RestorationDelay;
}

void HealthConfigProvider::Initialize() {
  try {
    auto record = _configDatabase.GetConfig<HealthControllerConfig>(config::EConfigType::Health);
    if (!record) return;
    _data = *record;
    _restorationDelay = _data.RestorationDelay;
    _maxLifes = _data.MaxLifes;
  } catch (const std::exception& error) {
    engine::Log::Exception(std::string("HealthConfigProvider: ") + error.what());
  }
}

}  // namespace economy
