#include "economy/lives/health_config.h"

#include <exception>

#include "config/config_json.h"
#include "engine/core/log.h"

namespace economy {

namespace cj = config::config_json;

bool ReadConfig(const std::string& text, HealthControllerConfig& out) {
  const auto object = cj::ParseObject(text);
  cj::ReadMember(object, "MaxLifes", out.MaxLifes);
  cj::ReadMember(object, "RestorationDelay", out.RestorationDelay);
  cj::ReadMember(object, "LifePrice", out.LifePrice);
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
