#include "contracts/audio/audio_json.h"

#include <nlohmann/json.hpp>

namespace contracts {

engine::Result<AudioClipConfigData> ReadAudioClipConfigData(const nlohmann::json& value) {
  if (!value.is_object()) return engine::LoadError::At({}, "not an object");
  AudioClipConfigData config;
  for (auto [key, field] :
       {std::pair{"_soundOverlapping", &config.SoundOverlapping}, std::pair{"_soundVolume", &config.SoundVolume}}) {
    const auto it = value.find(key);
    if (it == value.end()) continue;
    if (!it->is_number()) return engine::LoadError::At(key, "not a number");
    *field = it->get<float>();
  }
  if (config.SoundVolume < 0) return engine::LoadError::At("_soundVolume", "below 0");
  return config;
}

}  // namespace contracts
