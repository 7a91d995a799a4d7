#pragma once
// One character standing in the home scene, as every other feature sees it: its scene
// object (a billboard holding the rig, a body capsule for the trigger zones and a tap
// box), its walk, its animations and its props. Walking plays WALK, arriving goes back
// to IDLE, teleports are reported, and the animations show and put away the props.

#include <memory>

#include "contracts/characters/characters.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace meta {

class CharacterAnimatorView;
class CharacterMoveView;
class CharacterProbsView;
class CharacterView;
class IProbsStateStorage;

class CharacterController : public contracts::ICharacter {
 public:
  // The views are components of the view's object (or below it); a character may carry
  // no props.
  CharacterController(contracts::ECharacterId id, CharacterView& view, meta::CharacterAnimatorView& animatorView,
                      meta::CharacterMoveView& moveView, CharacterProbsView* probsView,
                      IProbsStateStorage* probsStorage);
  ~CharacterController() override;

  contracts::ECharacterId CharacterId() const override { return _id; }
  engine::Vec3 Position() const override;
  engine::Vec3 BubblePosition() const override;
  bool IsMoving() const override;
  bool IsSitting() const override;
  bool IsVisibleOnCamera() const override;
  contracts::ICharacterAnimatorView* CharacterAnimatorView() override;
  contracts::ICharacterMoveView* CharacterMoveView() override;
  void SetProbActive(const contracts::CharacterProbsNodeData& data) override;
  void ResetProbs() override;
  bool Equals(contracts::SceneObjectHandle object) const override;
  void SetEnabled(bool isEnabled) override;
  void RemoveCharacter() override;
  bool IsShifting() const override;

  // Nullptr once removed.
  engine::GameObject* Object() const { return _object.Get(); }

 private:
  void Dispose();

  contracts::ECharacterId _id;
  engine::WeakRef<engine::GameObject> _object;
  const engine::GameObject* _handle;
  CharacterView* _view;
  CharacterProbsView* _probsView;
  meta::CharacterMoveView* _moveView;
  meta::CharacterAnimatorView* _animatorView;
  IProbsStateStorage* _probsStorage;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace meta
