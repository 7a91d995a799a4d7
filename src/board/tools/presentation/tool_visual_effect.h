#pragma once
// The figure a tool plays on the board while it works (a hammer striking, tongs carrying a
// block), as its holder sees it: placed, moved with what it carries, destroyed, and saying
// when its clip has ended. The figures themselves are tool_effects.h.

#include "board/model/tool_type.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace board {

class IToolVisualEffect {
 public:
  virtual ~IToolVisualEffect() = default;
  engine::Event<IToolVisualEffect&> OnFinish;

  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual void Destroy() = 0;
  // The figure's scene object, which its weak handles follow.
  virtual engine::GameObject& Object() const = 0;
};

class IToolVisualEffectFactory {
 public:
  virtual ~IToolVisualEffectFactory() = default;
  // A new figure for the tool, owned by the caller; none for NONE or a tool whose
  // template cannot be made.
  virtual IToolVisualEffect* CreateToolEffect(EToolType toolType) = 0;
};

}  // namespace board
