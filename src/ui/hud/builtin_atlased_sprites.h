#pragma once
// Sprites of "downloadable" atlases served from the sprites built with the game: the
// reference {AtlasName "hud", SpriteName "heart"} is the built-in "sprites/hud/heart".
// It stands in until the content download delivers atlases; it loads at once, so it
// calls back once per Load, and counts loads so a release without a load is reported.

#include <map>
#include <string>
#include <utility>

#include "startup/fetchables.h"

namespace ui {

class BuiltinAtlasedSpritesController : public startup::IFetchablesAtlasedController {
 public:
  static std::string SpritePath(const startup::AssetReferenceAtlasedSprite& reference);

  void Load(const startup::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override;
  void Unload(const startup::AssetReferenceAtlasedSprite& reference) override;

  // Loads not yet released (tests, the debug console).
  int LoadCount(const startup::AssetReferenceAtlasedSprite& reference) const;

 private:
  std::map<std::pair<std::string, std::string>, int> _loads;
};

}  // namespace ui
