#pragma once
// A component that names the sprites it draws or may draw later (a button's pressed
// sprite, a skeleton's other skins). Releasing unused assets keeps their textures while
// the component's object lives; every other cached texture is let go.

#include <string>
#include <vector>

namespace engine {

class ITextureHolder {
 public:
  virtual ~ITextureHolder() = default;
  // Appends the sprite names; empty names are ignored.
  virtual void CollectTextures(std::vector<std::string>& spriteNames) const = 0;
};

}  // namespace engine
