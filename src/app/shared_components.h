#pragma once
// Small pieces shared by several features: a component that follows another object's
// local placement, and a camera's sorting of transparent objects.

#include <string>

#include "engine/render/renderable.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
}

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
  // The target named in scene data: a path below the template's root object ("Rig/Head"),
  // else a top-level object of the scene. Found when the component starts.
  void SetTargetPath(std::string path) { _targetPath = std::move(path); }
  void Update(float deltaTime) override;

  engine::WeakRef<engine::GameObject> _target;
  bool _posX = false, _posY = false, _posZ = false;
  engine::Vec3 _offsetPos;
  bool _rotX = false, _rotY = false, _rotZ = false;
  engine::Vec3 _offsetRot;
  bool _scaleX = false, _scaleY = false, _scaleZ = false;
  engine::Vec3 _offsetScale;
  bool _activate = false;

 protected:
  void OnEnable() override;

 private:
  std::string _targetPath;
};

// Sets a camera's sorting of transparent objects once, when the component starts.
class SetTransparencySortMode : public engine::Component {
 public:
  SetTransparencySortMode() = default;
  SetTransparencySortMode(engine::Camera* camera, engine::TransparencySortMode mode, engine::Vec3 axis = {})
      : thisCamera(camera), mode(mode), sortAxis(axis) {}
  // The camera named in scene data, found as CopyValuesComponent finds its target; "."
  // is the component's own object.
  void SetCameraPath(std::string path) { _cameraPath = std::move(path); }

  engine::Camera* thisCamera = nullptr;
  engine::TransparencySortMode mode = engine::TransparencySortMode::Default;
  engine::Vec3 sortAxis;

 protected:
  void OnEnable() override;

 private:
  std::string _cameraPath;
  bool _started = false;
};

// Template component types "CopyValuesComponent" (keys "target", "posX" ... "activate",
// "offsetPos", "offsetRot", "offsetScale" as three numbers) and "SetTransparencySortMode"
// (keys "camera", "mode" 0 to 3, "sortAxis").
void RegisterSharedComponents(engine::TemplateLibrary& library);

}  // namespace app
