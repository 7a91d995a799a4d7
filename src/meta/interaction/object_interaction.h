#pragma once
// What a tap on the home scene's world does: a tappable object (an interactable view)
// names its colliders and carries interaction models; one executor per interaction type
// acts on a model of its own kind. The touch dispatcher finds the views under the finger
// and runs their allowed interactions; buildings, characters, masked zones and windows
// bring their models and executors.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace meta {

enum class ETouchType : std::int32_t { Quick = 0, Long = 1 };

enum class EObjectInteractionType : std::int32_t {
  BuildingDesign = 1,
  LockedArea = 2,
  RedorevTalk = 3,
  PlayTapAnimation = 4,
  ActivateParticles = 5,
  Trigger = 6,
  SceneObject = 7,
  OpenWindow = 8,
};

class IObjectInteractionModel {
 public:
  virtual ~IObjectInteractionModel() = default;
  virtual EObjectInteractionType InteractionType() const = 0;
};

// The scene component every concrete model derives from; it answers one fixed type.
class AbstractObjectInteractionModel : public engine::Component, public IObjectInteractionModel {};

class IInteractableObjectView {
 public:
  virtual ~IInteractableObjectView() = default;
  // The 3D and 2D collider components that make the object tappable.
  virtual const std::vector<engine::Component*>& Colliders() const = 0;
  // In list order.
  virtual std::vector<IObjectInteractionModel*> Interactions() const = 0;
  // The view's own scene object: the key under which touches report it.
  virtual engine::GameObject& ActorObject() const = 0;
  // A disabled view is ignored by lookups.
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class IInteractableObjectViewStorage {
 public:
  virtual ~IInteractableObjectViewStorage() = default;
  virtual void AddView(IInteractableObjectView& view) = 0;
  virtual void RemoveView(IInteractableObjectView& view) = 0;
  // Null for a collider not in the storage or whose view is disabled.
  virtual IInteractableObjectView* GetView(const engine::Component* collider) const = 0;
};

class IObjectInteractionExecutor {
 public:
  virtual ~IObjectInteractionExecutor() = default;
  virtual EObjectInteractionType InteractionType() const = 0;
  // True when it acted; false at once for a model of another kind.
  virtual bool TryExecute(IObjectInteractionModel& model, engine::Vec2 touchPosition,
                          engine::GameObject& touchObject) = 0;
};

// One touch and the tappable objects under it, in the order they were found (3D hits
// before 2D hits, each object once).
struct InteractionObjectTouchInfo {
  ETouchType TouchType = ETouchType::Quick;
  engine::Vec3 TouchPosition;  // screen position of the press
  std::vector<std::pair<engine::GameObject*, IInteractableObjectView*>> TouchObjects;
};

}  // namespace meta
