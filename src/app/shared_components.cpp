/*
 * Implements two components that scene templates can use, one copying another object's local
 * transform and one setting a camera's transparency sorting, and registers the factories that fill
 * them from template properties. The factories store object paths as text; OnEnable resolves them
 * through FindNamed, so the objects are looked up when a component is enabled and not while its
 * properties are read.
 */
#include "app/shared_components.h"

#include <algorithm>

#include "engine/scene/template_library.h"

namespace app {

namespace {

// Chooses axis by axis, and the offset counts only on a copied axis: own (1, 2, 3), target (10,
// 20, 30) and offset (7, 5, 7) with only y set give (1, 25, 3).
engine::Vec3 Pick(engine::Vec3 own, engine::Vec3 target, engine::Vec3 offset, bool x, bool y, bool z) {
  return {x ? target.x + offset.x : own.x, y ? target.y + offset.y : own.y, z ? target.z + offset.z : own.z};
}

// Below the topmost ancestor first (the template the object came with), then among the
// scene's top-level objects; "." is the object itself.
engine::GameObject* FindNamed(engine::GameObject& from, const std::string& path) {
  if (path == ".") return &from;
  engine::GameObject* root = &from;
  while (root->Parent()) root = root->Parent();
  // The root's own name is compared before the search below it, so a path can name the root
  // itself. The order matters for duplicate names: an object inside the same template wins over
  // one elsewhere in the scene.
  if (path == root->Name()) return root;
  if (engine::GameObject* found = root->Find(path)) return found;
  return from.GetScene().Find(path);
}

engine::Vec3 ReadVec3(const engine::TemplateProperties& p, std::string_view key) {
  const std::vector<float> values = p.GetFloats(key);
  // An empty list means no offset or axis was given and yields a default vector; any other count
  // than three, such as two numbers, is reported against its key.
  if (values.empty()) return {};
  if (values.size() != 3) p.Fail(key, "three numbers are needed (x, y, z)");
  return {values[0], values[1], values[2]};
}

}  // namespace

void CopyValuesComponent::OnEnable() {
  // A target that is already set and alive is kept, so one given through SetTarget wins over the
  // path. If it has been destroyed, the next enabling looks the path up again.
  if (_targetPath.empty() || _target.Get()) return;
  // A target the scene lacks leaves the component idle, silently.
  if (engine::GameObject* target = FindNamed(Owner(), _targetPath)) SetTarget(target);
}

void CopyValuesComponent::Update(float /*deltaTime*/) {
  engine::GameObject* target = _target.Get();
  // The reference is weak: once the target is destroyed, the object simply keeps the last values
  // copied.
  if (!target) return;
  const engine::Transform& from = target->GetTransform();
  engine::Transform& own = Owner().GetTransform();
  // Local values on both sides; the target's world placement is not used.
  own.localPosition = Pick(own.localPosition, from.localPosition, _offsetPos, _posX, _posY, _posZ);
  // Angles are copied one by one as Euler values, so a single axis can follow while the others
  // keep their own.
  own.localEulerAngles = Pick(own.localEulerAngles, from.localEulerAngles, _offsetRot, _rotX, _rotY, _rotZ);
  own.localScale = Pick(own.localScale, from.localScale, _offsetScale, _scaleX, _scaleY, _scaleZ);
  // Done last, so the frame that switches the object off has still copied its values. The target
  // counts as inactive when one of its ancestors is, too.
  if (_activate) Owner().SetActive(target->ActiveInHierarchy());
}

void SetTransparencySortMode::OnEnable() {
  if (_started) return;
  // Set before the lookup, so a camera that is not found now is not searched for on a later
  // enabling either.
  _started = true;
  // A camera passed in directly takes precedence over the path.
  if (!thisCamera && !_cameraPath.empty()) {
    if (engine::GameObject* object = FindNamed(Owner(), _cameraPath))
      thisCamera = object->GetComponent<engine::Camera>();
  }
  if (!thisCamera) return;
  thisCamera->SetTransparencySortMode(mode);
  // The axis has a meaning only in this mode; in the others the camera's axis is left untouched.
  if (mode == engine::TransparencySortMode::CustomAxis) thisCamera->SetTransparencySortAxis(sortAxis);
}

void RegisterSharedComponents(engine::TemplateLibrary& library) {
  // The name is the key that template data uses, so changing it here breaks templates that list
  // the component.
  library.RegisterComponent("CopyValuesComponent",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& copy = object.AddComponent<CopyValuesComponent>();
                              // Only the path is stored here; OnEnable finds the object.
                              copy.SetTargetPath(p.GetString("target"));
                              copy._posX = p.GetBool("posX");
                              copy._posY = p.GetBool("posY");
                              copy._posZ = p.GetBool("posZ");
                              copy._offsetPos = ReadVec3(p, "offsetPos");
                              copy._rotX = p.GetBool("rotX");
                              copy._rotY = p.GetBool("rotY");
                              copy._rotZ = p.GetBool("rotZ");
                              copy._offsetRot = ReadVec3(p, "offsetRot");
                              copy._scaleX = p.GetBool("scaleX");
                              copy._scaleY = p.GetBool("scaleY");
                              copy._scaleZ = p.GetBool("scaleZ");
                              copy._offsetScale = ReadVec3(p, "offsetScale");
                              copy._activate = p.GetBool("activate");
                              return copy;
                            });
  library.RegisterComponent("SetTransparencySortMode",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              // Taken as written: a mode without a name sorts as the default.
                              const int mode = p.GetInt("mode", 0);
                              auto& sort = object.AddComponent<SetTransparencySortMode>();
                              sort.mode = static_cast<engine::TransparencySortMode>(mode);
                              sort.sortAxis = ReadVec3(p, "sortAxis");
                              // Without a "camera" key the path is ".", so the component looks for
                              // a camera on its own object.
                              sort.SetCameraPath(p.GetString("camera", "."));
                              return sort;
                            });
}

}  // namespace app
