#pragma once
// What the salver's rules ask of its picture: where its coins stand, and to show or hide it.

#include <cstdint>

#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace board {

class ILevelViewTransform;
class ISalverModel;
class IVisualEffectsFactory;

class ISalverView {
 public:
  virtual ~ISalverView() = default;
  virtual engine::GameObject& Transform() const = 0;
  virtual void Initialize(ISalverModel& salver, ILevelViewTransform& viewTransform, IVisualEffectsFactory* effects) = 0;
  // Shows or hides the whole view; the coins keep counting while it is hidden.
  virtual void SetVisible(bool visible) = 0;
  // World position of the coin that stands for the health value; the origin past the last.
  virtual engine::Vec3 GetCoinPosition(std::int32_t atHealth) const = 0;
};

class ISalverViewController {
 public:
  virtual ~ISalverViewController() = default;
  // None when the salver has no view.
  virtual ISalverView* GetSalverView(const ISalverModel& salver) const = 0;
};

}  // namespace board
