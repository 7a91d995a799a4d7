#pragma once
// A mask named by a sprite: what is below its object is clipped to the mask's rectangle
// (its size around its centre, as a RectMask), the sprite naming the shape the content
// gives it. Its sprite may change while it stands (a downloaded shape replacing the
// default); an empty name means no shape has come yet.

#include <string>
#include <utility>

#include "engine/render/rect_mask.h"

namespace engine {

class SpriteMask : public RectMask {
 public:
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

 private:
  std::string sprite_;
};

}  // namespace engine
