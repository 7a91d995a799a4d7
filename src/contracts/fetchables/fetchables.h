#pragma once
// Sprites that live in downloadable atlases: a reference names one, the controller
// loads it asynchronously and is told when it is no longer used.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace contracts {

// One sprite of one atlas. Two references are the same sprite when both names match.
struct AssetReferenceAtlasedSprite {
  std::string AtlasName;
  std::string SpriteName;

  bool IsEmpty() const { return AtlasName.empty() || SpriteName.empty(); }
  bool operator==(const AssetReferenceAtlasedSprite&) const = default;
};

class IFetchablesAtlasedController {
 public:
  // The shared default picture handed over while a sprite loads: fully transparent.
  static constexpr const char* DefaultSprite = "sprites/content_library/transparent";

  // The sprite to draw, as the renderer names it ("sprites/hud/heart").
  using SpriteCallback = std::function<void(const std::string& sprite)>;

  virtual ~IFetchablesAtlasedController() = default;
  // Calls back on the main thread, possibly twice: at once with a shared default
  // picture while the atlas is still loading, and again with the real sprite. Each
  // Load is matched by one Unload.
  virtual void Load(const AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) = 0;
  virtual void Unload(const AssetReferenceAtlasedSprite& reference) = 0;
};

// The sprites one owner asked for: each load is given back once, when the owner
// releases them (its Dispose, or before it loads a new set).
class AtlasedSpriteLoads {
 public:
  explicit AtlasedSpriteLoads(IFetchablesAtlasedController& sprites) : _sprites(sprites) {}
  AtlasedSpriteLoads(const AtlasedSpriteLoads&) = delete;
  AtlasedSpriteLoads& operator=(const AtlasedSpriteLoads&) = delete;

  void Load(const AssetReferenceAtlasedSprite& reference, IFetchablesAtlasedController::SpriteCallback callback) {
    _loaded.push_back(reference);
    _sprites.Load(reference, std::move(callback));
  }
  // An absent or empty reference answers at once with none.
  void Load(const AssetReferenceAtlasedSprite* reference, IFetchablesAtlasedController::SpriteCallback callback) {
    if (!reference || reference->IsEmpty()) {
      if (callback) callback({});
      return;
    }
    Load(*reference, std::move(callback));
  }
  void Release() {
    // Cleared first: an unload that calls back into the owner finds nothing left to give.
    auto loaded = std::move(_loaded);
    _loaded.clear();
    for (const auto& reference : loaded) _sprites.Unload(reference);
  }

 private:
  IFetchablesAtlasedController& _sprites;
  std::vector<AssetReferenceAtlasedSprite> _loaded;
};

// A sprite mask that takes its shape from downloadable content; the view lives with the
// sprite loader, the build effects list the ones below them.
class IFetchableSpriteMaskLoaderView {
 public:
  virtual ~IFetchableSpriteMaskLoaderView() = default;
  virtual const AssetReferenceAtlasedSprite& AtlasedSprite() const = 0;
  // The mask's sprite as it stands: "" before the first answer and after the view is gone.
  virtual std::string MaskSprite() const = 0;
};

}  // namespace contracts
