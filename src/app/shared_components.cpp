#include "app/shared_components.h"

namespace app {

namespace {

engine::Vec3 Pick(engine::Vec3 own, engine::Vec3 target, engine::Vec3 offset, bool x, bool y, bool z) {
  return {x ? target.x + offset.x : own.x, y ? target.y + offset.y : own.y, z ? target.z + offset.z : own.z};
}

}  // namespace

void CopyValuesComponent::Update(float /*deltaTime*/) {
  engine::GameObject* target = _target.Get();
  if (!target) return;
  const engine::Transform& from = target->GetTransform();
  engine::Transform& own = Owner().GetTransform();
  // Local values on both sides; the target's world placement is not used.
  own.localPosition = Pick(own.localPosition, from.localPosition, _offsetPos, _posX, _posY, _posZ);
  own.localEulerAngles = Pick(own.localEulerAngles, from.localEulerAngles, _offsetRot, _rotX, _rotY, _rotZ);
  own.localScale = Pick(own.localScale, from.localScale, _offsetScale, _scaleX, _scaleY, _scaleZ);
  if (_activate) Owner().SetActive(target->ActiveInHierarchy());
}

void SetTransparencySortMode::Awake() {
  if (!thisCamera) return;
  thisCamera->SetTransparencySortMode(mode);
  if (mode == engine::TransparencySortMode::CustomAxis) thisCamera->SetTransparencySortAxis(sortAxis);
}

}  // namespace app
