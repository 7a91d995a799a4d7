#pragma once
// The scene canvas as the window system sees it: the object of each attach point.

#include "ui/windows/window_type.h"

namespace engine {
class GameObject;
}

namespace ui {

class ICanvasUIProvider {
 public:
  virtual ~ICanvasUIProvider() = default;
  // nullptr when the canvas has no attach point of that type.
  virtual engine::GameObject* FindAttachPoint(EAttachableUiElementType type) = 0;
};

}  // namespace ui
