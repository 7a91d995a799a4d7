#pragma once
// A HUD panel that flying reward icons land on.

#include "engine/scene/math.h"
#include "ui/windows/window_type.h"

namespace engine {
class GameObject;
}

namespace economy {

class IRewardItemTargetPanel {
 public:
  virtual ~IRewardItemTargetPanel() = default;
  virtual ui::EPanelType Type() const = 0;
  // World position of the panel's currency icon.
  virtual engine::Vec3 RewardTargetPosition() const = 0;
  // The icon object itself; nullptr when the view is gone.
  virtual engine::GameObject* RewardTargetTransform() const = 0;
  // Width and height of the icon's rectangle.
  virtual engine::Vec2 RewardTargetSize() const = 0;
  virtual void Show() = 0;
};

}  // namespace economy
