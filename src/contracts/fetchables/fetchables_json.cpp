#include "contracts/fetchables/fetchables_json.h"

#include <nlohmann/json.hpp>

namespace contracts {

engine::Result<AssetReferenceAtlasedSprite> ReadAssetReferenceAtlasedSprite(const nlohmann::json& value) {
  if (!value.is_object()) return engine::LoadError::At({}, "must be an object with AtlasName and SpriteName");
  AssetReferenceAtlasedSprite reference;
  for (const auto& [key, field] : value.items())
    if (key != "AtlasName" && key != "SpriteName")
      return engine::LoadError::At(key, "not a field of a sprite reference");
  for (auto [key, out] :
       {std::pair{"AtlasName", &reference.AtlasName}, std::pair{"SpriteName", &reference.SpriteName}}) {
    const auto it = value.find(key);
    if (it == value.end()) return engine::LoadError::At(key, "missing");
    if (!it->is_string()) return engine::LoadError::At(key, "must be a text");
    *out = it->get<std::string>();
    if (out->empty()) return engine::LoadError::At(key, "must not be empty");
  }
  return reference;
}

}  // namespace contracts
