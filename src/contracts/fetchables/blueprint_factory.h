#pragma once
// Scene objects made from object templates of downloadable content; the handles are
// kept until the scene scope ends.

#include <functional>
#include <string>

#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace contracts {

class IFetchableBlueprintFactory {
 public:
  // The new object, or nullptr when the template could not be made.
  using Callback = std::function<void(engine::GameObject* object)>;
  virtual ~IFetchableBlueprintFactory() = default;
  // A top-level object, keeping the template's own placement.
  virtual void Create(const std::string& assetReference, Callback callback) = 0;
  // Placed at the world position with the rotation (degrees) under the parent (may be
  // nullptr).
  virtual void Create(const std::string& assetReference, engine::Vec3 position, float rotation,
                      engine::GameObject* parent, Callback callback) = 0;
};

}  // namespace contracts
