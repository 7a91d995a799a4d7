#pragma once
// Clips every renderable below its object to a rectangle of the object's own space
// (centre and size, y up), drawn axis-aligned in window pixels. Masks nest: a renderable
// is clipped to all the masks above it. The board uses one so blocks dropping in from
// above stay hidden until they enter it.

#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {

class RectMask : public Component {
 public:
  Vec2 Center() const { return center_; }
  Vec2 Size() const { return size_; }
  void SetRect(Vec2 center, Vec2 size) {
    center_ = center;
    size_ = size;
  }

 private:
  Vec2 center_;
  Vec2 size_;
};

}  // namespace engine
