#pragma once
// Sprites that live in downloadable atlases: a reference names one, the controller
// loads it asynchronously and is told when it is no longer used.

#include <functional>
#include <string>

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
  // The sprite to draw, as the renderer names it ("sprites/hud/heart").
  using SpriteCallback = std::function<void(const std::string& sprite)>;

  virtual ~IFetchablesAtlasedController() = default;
  // Calls back on the main thread, possibly twice: at once with a shared default
  // picture while the atlas is still loading, and again with the real sprite. Each
  // Load is matched by one Unload.
  virtual void Load(const AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) = 0;
  virtual void Unload(const AssetReferenceAtlasedSprite& reference) = 0;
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
