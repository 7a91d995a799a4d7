/*
 * Turns one sound's JSON settings into AudioClipConfigData through a single codec that every call
 * shares.
 */
#include "contracts/audio/audio_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/record_codec.h"

namespace contracts {

engine::Result<AudioClipConfigData> ReadAudioClipConfigData(const nlohmann::json& value) {
  using A = AudioClipConfigData;
  // Built on the first call and never deleted, so a call made while other statics are being
  // destroyed still finds it.
  static const auto& clip = *new auto(codec::Record<A>(codec::Rules::Content)
                                          .NotAnObject("not an object")
                                          .Field("_soundOverlapping", &A::SoundOverlapping)
                                          // Read as written: the device takes a volume below 0 as silence.
                                          .Field("_soundVolume", &A::SoundVolume));
  return clip.ReadValue(value);
}

}  // namespace contracts
