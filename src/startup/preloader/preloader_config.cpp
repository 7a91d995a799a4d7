#include "startup/preloader/preloader_config.h"

#include "engine/core/record_codec.h"

namespace startup {

engine::Result<void> ReadConfig(const std::string& text, PreloaderData& out) {
  static const auto& codec = *new auto(codec::Record<PreloaderData>(codec::Rules::Config)
                                           .Field("_startVideoEnabled", &PreloaderData::_startVideoEnabled));
  return codec.ReadTextInto(text, out);
}

void PreloaderConfigProvider::Initialize() {
  // A chain without the record (the built-in default is missing) keeps the last one
  // read, so the answer is always defined.
  if (auto record = _configDatabase.GetConfig<PreloaderData>(config::EConfigType::Preloader)) _data = *record;
}

}  // namespace startup
