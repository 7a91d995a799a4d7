/*
 * Answers sprite loads with a path built from the reference and keeps a count of open loads for
 * each atlas and sprite pair.
 */
#include "startup/builtin_atlased_sprites.h"

#include "engine/core/log.h"

namespace startup {

std::string BuiltinAtlasedSpritesController::SpritePath(const contracts::AssetReferenceAtlasedSprite& reference) {
  return "sprites/" + reference.AtlasName + "/" + reference.SpriteName;
}

void BuiltinAtlasedSpritesController::Load(const contracts::AssetReferenceAtlasedSprite& reference,
                                           SpriteCallback onLoaded) {
  // An incomplete reference is neither counted nor called back.
  if (reference.IsEmpty()) {
    engine::Log::Warning("BuiltinAtlasedSpritesController: a sprite reference without atlas or sprite name");
    return;
  }
  // Counted before the callback, so an Unload made inside it finds its load.
  ++_loads[{reference.AtlasName, reference.SpriteName}];
  if (onLoaded) onLoaded(SpritePath(reference));
}

void BuiltinAtlasedSpritesController::Unload(const contracts::AssetReferenceAtlasedSprite& reference) {
  auto it = _loads.find({reference.AtlasName, reference.SpriteName});
  if (it == _loads.end()) {
    engine::Log::Warning("BuiltinAtlasedSpritesController: " + SpritePath(reference) + " released but not loaded");
    return;
  }
  // After two loads the first release leaves 1 and the second erases the entry, so a third is
  // reported.
  if (--it->second == 0) _loads.erase(it);
}

int BuiltinAtlasedSpritesController::LoadCount(const contracts::AssetReferenceAtlasedSprite& reference) const {
  auto it = _loads.find({reference.AtlasName, reference.SpriteName});
  return it == _loads.end() ? 0 : it->second;
}

}  // namespace startup
