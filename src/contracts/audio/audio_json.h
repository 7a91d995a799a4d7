#pragma once
// The JSON form of per-sound settings, shared by every sound catalogue.

#include <nlohmann/json_fwd.hpp>

#include "contracts/audio/audio.h"
#include "engine/core/load_result.h"

namespace contracts {

// "_soundOverlapping" and "_soundVolume", numbers; an absent key keeps its default.
engine::Result<AudioClipConfigData> ReadAudioClipConfigData(const nlohmann::json& value);

}  // namespace contracts
