#pragma once
// The JSON form of a sprite reference, shared by every table that names atlased sprites:
// {"AtlasName": "hud", "SpriteName": "heart"}.

#include <nlohmann/json_fwd.hpp>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/load_result.h"
#include "engine/core/record_codec_fwd.h"

namespace contracts {

// Both names are required texts, not empty; any other member is refused, so a misspelt
// key is caught rather than read as a missing sprite. A failure names the member
// ("SpriteName") for the caller to place under its own field.
engine::Result<AssetReferenceAtlasedSprite> ReadAssetReferenceAtlasedSprite(const nlohmann::json& value);
// The same reader as a field's kind in a table (Rules::Content).
const codec::Record<AssetReferenceAtlasedSprite>& AtlasedSpriteReferenceCodec();

}  // namespace contracts
