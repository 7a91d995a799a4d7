#pragma once
// Small pieces shared by several features: a component that follows another object's
// local placement, and a camera's sorting of transparent objects.

#include "engine/render/renderable.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace app {

// Each frame while active, copies the chosen components of the target's local position,
// rotation (Euler degrees) and scale, plus offsets. With _activate it also follows the
// target's active state; once inactive it gets no frame callbacks, so it does not come
// back by itself when the target reappears.
class CopyValuesComponent : public engine::Behaviour {
 public:
  void SetTarget(engine::GameObject* target) {
    _target = target ? target->Weak() : engine::WeakRef<engine::GameObject>{};
  }
  void Update(float deltaTime) override;

  engine::WeakRef<engine::GameObject> _target;
  bool _posX = false, _posY = false, _posZ = false;
  engine::Vec3 _offsetPos;
  bool _rotX = false, _rotY = false, _rotZ = false;
  engine::Vec3 _offsetRot;
  bool _scaleX = false, _scaleY = false, _scaleZ = false;
  engine::Vec3 _offsetScale;
  bool _activate = false;
};

// Sets a camera's sorting of transparent objects once, when the component starts.
class SetTransparencySortMode : public engine::Component {
 public:
  SetTransparencySortMode(engine::Camera* camera, engine::TransparencySortMode mode, engine::Vec3 axis = {})
      : thisCamera(camera), mode(mode), sortAxis(axis) {}

  engine::Camera* thisCamera;
  engine::TransparencySortMode mode;
  engine::Vec3 sortAxis;

 protected:
  void Awake() override;
};

}  // namespace app
