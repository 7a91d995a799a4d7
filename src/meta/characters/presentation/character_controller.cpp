#include "meta/characters/presentation/character_controller.h"

#include "engine/render/renderable.h"
#include "engine/world/world_space.h"
#include "meta/characters/presentation/character_animator_view.h"
#include "meta/characters/presentation/character_move_view.h"
#include "meta/characters/probs_state_storage.h"

namespace meta {

using contracts::EAnimName;

CharacterController::CharacterController(contracts::ECharacterId id, engine::GameObject& object,
                                         meta::CharacterMoveView& moveView, meta::CharacterAnimatorView& animatorView,
                                         IProbsStateStorage* probsStorage)
    : _id(id),
      _object(object.Weak()),
      _handle(&object),
      _moveView(&moveView),
      _animatorView(&animatorView),
      _probsStorage(probsStorage) {
  _subscriptions += moveView.OnTeleport.Subscribe([this] { OnTeleport.Raise(*this); });
  _subscriptions += moveView.OnMovementStarted.Subscribe([this](std::optional<float> speed, std::optional<float> index) {
    if (_object) _animatorView->PlayAnimation(EAnimName::WALK, speed, index, true);
  });
  _subscriptions += moveView.OnMovementStopped.Subscribe([this] {
    // Whatever else was started during the walk goes on.
    if (_object && _animatorView->CurrentAnimation() == EAnimName::WALK)
      _animatorView->PlayAnimation(EAnimName::IDLE, std::nullopt, std::nullopt, false);
  });
}

CharacterController::~CharacterController() { Dispose(); }

engine::Vec3 CharacterController::Position() const {
  auto* object = _object.Get();
  return object ? engine::WorldPoint(*object) : engine::Vec3{};
}

engine::Vec3 CharacterController::BubblePosition() const {
  auto* object = _object.Get();
  if (!object) return {};
  auto* anchor = object->Find("BubbleAnchor");
  return anchor ? engine::WorldPoint(*anchor) : engine::Vec3{};
}

bool CharacterController::IsMoving() const { return _object && _moveView->IsMoving(); }
bool CharacterController::IsSitting() const { return _object && _animatorView->IsSitting(); }

bool CharacterController::IsVisibleOnCamera() const {
  auto* object = _object.Get();
  return object && object->ActiveInHierarchy() && object->GetComponentInChildren<engine::Renderable>() != nullptr;
}

contracts::ICharacterAnimatorView* CharacterController::CharacterAnimatorView() {
  return _object ? _animatorView : nullptr;
}
contracts::ICharacterMoveView* CharacterController::CharacterMoveView() { return _object ? _moveView : nullptr; }

void CharacterController::SetProbActive(const contracts::CharacterProbsNodeData& data) {
  // The rigs carry no props yet: a kept state is saved all the same.
  if (data.Save && _probsStorage) _probsStorage->SetProbsActive(_id, data.Probs, data.Active);
}

bool CharacterController::Equals(contracts::SceneObjectHandle object) const {
  return object != nullptr && _object && object == _handle;
}

void CharacterController::SetEnabled(bool isEnabled) {
  if (auto* object = _object.Get()) object->SetActive(isEnabled);
}

void CharacterController::RemoveCharacter() {
  if (auto* object = _object.Get()) object->Destroy();
  Dispose();
}

bool CharacterController::IsShifting() const { return _object && _moveView->IsShifting(); }

void CharacterController::Dispose() {
  _subscriptions.Clear();
  _object = {};
  OnTeleport.Clear();
}

}  // namespace meta
