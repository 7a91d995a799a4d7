#pragma once
// The JSON form of a sprite reference, shared by every table that names atlased sprites:
// {"AtlasName": "hud", "SpriteName": "heart"}.

#include <nlohmann/json_fwd.hpp>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/load_result.h"
#include "engine/core/record_codec_fwd.h"

namespace contracts {

// Both names are texts, taken as written: an absent or empty one reads as empty, and the
// loader answers it with its stand-in. A failure names the member ("SpriteName") for the
// caller to place under its own field.
engine::Result<AssetReferenceAtlasedSprite> ReadAssetReferenceAtlasedSprite(const nlohmann::json& value);
// The same reader as a field's kind in a table (Rules::Content).
const codec::Record<AssetReferenceAtlasedSprite>& AtlasedSpriteReferenceCodec();

}  // namespace contracts
