#include "startup/preloader/preloader_config.h"

#include "config/config_json.h"

namespace startup {

bool ReadConfig(const std::string& text, PreloaderData& out) {
  const auto object = config::config_json::ParseObject(text);
  config::config_json::ReadMember(object, "_startVideoEnabled", out._startVideoEnabled);
  return true;
}

void PreloaderConfigProvider::Initialize() {
  // A chain without the record (the built-in default is missing) keeps the last one
  // read, so the answer is always defined.
  if (auto record = _configDatabase.GetConfig<PreloaderData>(config::EConfigType::Preloader)) _data = *record;
}

}  // namespace startup
