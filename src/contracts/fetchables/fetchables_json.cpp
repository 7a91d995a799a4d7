#include "contracts/fetchables/fetchables_json.h"

#include "engine/core/record_codec.h"

namespace contracts {

const codec::Record<AssetReferenceAtlasedSprite>& AtlasedSpriteReferenceCodec() {
  static const auto& references = *new auto(
      codec::Record<AssetReferenceAtlasedSprite>(codec::Rules::Content)
          .NotAnObject("must be an object with AtlasName and SpriteName")
          .RefuseOthers("not a field of a sprite reference")
          .Field("AtlasName", &AssetReferenceAtlasedSprite::AtlasName, codec::NotEmpty(), codec::Presence::Required)
          .Field("SpriteName", &AssetReferenceAtlasedSprite::SpriteName, codec::NotEmpty(), codec::Presence::Required));
  return references;
}

engine::Result<AssetReferenceAtlasedSprite> ReadAssetReferenceAtlasedSprite(const nlohmann::json& value) {
  return AtlasedSpriteReferenceCodec().ReadValue(value);
}

}  // namespace contracts
