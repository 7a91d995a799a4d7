/*
 * Reads a sprite reference from JSON through one shared record, which the direct reader and table
 * codecs both use, so they accept the same input.
 */
#include "contracts/fetchables/fetchables_json.h"

#include "engine/core/record_codec.h"

namespace contracts {

const codec::Record<AssetReferenceAtlasedSprite>& AtlasedSpriteReferenceCodec() {
  // Built on the first call and never freed, so the returned reference stays valid even during
  // static destruction.
  static const auto& references = *new auto(codec::Record<AssetReferenceAtlasedSprite>(codec::Rules::Content)
                                                .NotAnObject("must be an object with AtlasName and SpriteName")
                                                .Field("AtlasName", &AssetReferenceAtlasedSprite::AtlasName)
                                                .Field("SpriteName", &AssetReferenceAtlasedSprite::SpriteName));
  return references;
}

engine::Result<AssetReferenceAtlasedSprite> ReadAssetReferenceAtlasedSprite(const nlohmann::json& value) {
  return AtlasedSpriteReferenceCodec().ReadValue(value);
}

}  // namespace contracts
