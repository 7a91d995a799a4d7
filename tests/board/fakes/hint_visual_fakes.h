#pragma once
// A sprite loader for the move hint's drawing that answers at once or holds the answers
// back until told.

#include <functional>
#include <string>
#include <vector>

#include "contracts/fetchables/fetchables.h"

namespace board::testing {

// Serves "sprites/<atlas>/<sprite>"; with `hold` set the answers wait in `held` until
// Release, which may first hand the empty placeholder.
class HeldSprites : public contracts::IFetchablesAtlasedController {
 public:
  void Load(const contracts::AssetReferenceAtlasedSprite& r, SpriteCallback onLoaded) override {
    std::string sprite = "sprites/" + r.AtlasName + "/" + r.SpriteName;
    if (!hold) return onLoaded(sprite);
    held.push_back([onLoaded, sprite](bool placeholderFirst) {
      if (placeholderFirst) onLoaded(std::string());
      onLoaded(sprite);
    });
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
  void Release(bool placeholderFirst = false) {
    auto answers = std::move(held);
    held.clear();
    for (auto& answer : answers) answer(placeholderFirst);
  }

  bool hold = false;
  std::vector<std::function<void(bool)>> held;
};

}  // namespace board::testing
