#pragma once
// Sprites of "downloadable" atlases served from the sprites built with the game: the
// reference {AtlasName "hud", SpriteName "heart"} is the built-in "sprites/hud/heart".
// It stands in until the content download delivers atlases; it loads at once, so it
// calls back once per Load, and counts loads so a release without a load is reported.

#include <map>
#include <string>
#include <utility>

#include "contracts/fetchables/fetchables.h"

namespace startup {

class BuiltinAtlasedSpritesController : public contracts::IFetchablesAtlasedController {
 public:
  static std::string SpritePath(const contracts::AssetReferenceAtlasedSprite& reference);

  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override;
  void Unload(const contracts::AssetReferenceAtlasedSprite& reference) override;

  // Loads not yet released (tests, the debug console).
  int LoadCount(const contracts::AssetReferenceAtlasedSprite& reference) const;

 private:
  std::map<std::pair<std::string, std::string>, int> _loads;
};

}  // namespace startup
