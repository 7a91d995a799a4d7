/*
 * Joins a character's views into the one object that other features hold. The animator's prop
 * events switch props, the movement events start and end the walk animation, and teleports are
 * passed on. A weak reference to the scene object guards the raw view pointers: once it is empty,
 * queries answer false, zero or null and commands do nothing. Disposal empties that reference and
 * ends the subscriptions.
 */
#include "meta/characters/presentation/character_controller.h"

#include "engine/render/renderable.h"
#include "engine/world/world_camera.h"
#include "engine/world/world_space.h"
#include "meta/characters/presentation/character_animator_view.h"
#include "meta/characters/presentation/character_move_view.h"
#include "meta/characters/presentation/character_views.h"
#include "meta/characters/probs_state_storage.h"

namespace meta {

using contracts::EAnimName;

CharacterController::CharacterController(contracts::ECharacterId id, CharacterView& view,
                                         meta::CharacterAnimatorView& animatorView, meta::CharacterMoveView& moveView,
                                         CharacterProbsView* probsView, IProbsStateStorage* probsStorage)
    : _id(id),
      _object(view.Owner().Weak()),
      _handle(&view.Owner()),
      _view(&view),
      _probsView(probsView),
      _moveView(&moveView),
      _animatorView(&animatorView),
      _probsStorage(probsStorage) {
  // Relies on the initializers above having set the object, the props view and the storage; it
  // brings the props to their saved state before any event can change them.
  ResetProbs();
  // Builds one handler per prop event from a member function and a flag. Both are copied into the
  // returned handler, which outlives this local, and the object is checked at each event because
  // the character may be gone by then.
  const auto enable = [this](void (CharacterProbsView::*show)(bool), bool value) {
    return [this, show, value] {
      if (_object && _probsView) (_probsView->*show)(value);
    };
  };
  _subscriptions += animatorView.OnHideProbs.Subscribe(enable(&CharacterProbsView::EnableActiveProbs, false));
  _subscriptions += animatorView.OnShowProbs.Subscribe(enable(&CharacterProbsView::EnableActiveProbs, true));
  _subscriptions += animatorView.OnShowCachedProbs.Subscribe(enable(&CharacterProbsView::EnableCachedProbs, true));
  _subscriptions += animatorView.OnHideCachedProbs.Subscribe(enable(&CharacterProbsView::EnableCachedProbs, false));
  _subscriptions += moveView.OnTeleport.Subscribe([this] { OnTeleport.Raise(*this); });
  _subscriptions +=
      moveView.OnMovementStarted.Subscribe([this](std::optional<float> speed, std::optional<float> index) {
        // Forced, so a new walk restarts WALK with its own speed even when WALK is already the
        // current animation.
        if (_object) _animatorView->PlayAnimation(EAnimName::WALK, speed, index, true);
      });
  _subscriptions += moveView.OnMovementStopped.Subscribe([this] {
    // Whatever else was started during the walk goes on.
    if (_object && _animatorView->CurrentAnimation() == EAnimName::WALK)
      _animatorView->PlayAnimation(EAnimName::IDLE, std::nullopt, std::nullopt, false);
  });
}

// This may follow RemoveCharacter, which has already disposed; the second run finds the fields
// emptied.
CharacterController::~CharacterController() { Dispose(); }

engine::Vec3 CharacterController::Position() const {
  auto* object = _object.Get();
  return object ? engine::WorldPoint(*object) : engine::Vec3{};
}

engine::Vec3 CharacterController::BubblePosition() const {
  auto* object = _object.Get();
  if (!object) return {};
  auto* anchor = _view->BubbleParent();
  // A missing anchor and a removed character both give the zero point, which a caller cannot tell
  // from a real position at the origin.
  return anchor ? engine::WorldPoint(*anchor) : engine::Vec3{};
}

bool CharacterController::IsMoving() const { return _object && _moveView->IsMoving(); }
bool CharacterController::IsSitting() const { return _object && _animatorView->IsSitting(); }

bool CharacterController::IsVisibleOnCamera() const {
  auto* object = _object.Get();
  const auto* renderer = object ? object->GetComponentInChildren<engine::Renderable>() : nullptr;
  if (!renderer || !renderer->Enabled() || !renderer->Owner().ActiveInHierarchy()) return false;
  // Seen when the world's camera has the renderer's point on its screen.
  const engine::WorldCamera* camera = engine::FindWorldCamera(object->GetScene());
  if (!camera) return false;
  const engine::Vec2 size = camera->ScreenSize();
  const engine::Vec3 screen = camera->WorldToScreen(engine::WorldPoint(renderer->Owner()));
  // One point is tested, not the renderer's extent, and the edges count as inside: on a 1920 by
  // 1080 screen x = 1920 is seen and x = -1 is not.
  return screen.x >= 0.0f && screen.x <= size.x && screen.y >= 0.0f && screen.y <= size.y;
}

contracts::ICharacterAnimatorView* CharacterController::CharacterAnimatorView() {
  // Null after removal, so callers must check it and should ask again rather than keep the
  // pointer.
  return _object ? _animatorView : nullptr;
}
contracts::ICharacterMoveView* CharacterController::CharacterMoveView() { return _object ? _moveView : nullptr; }

void CharacterController::SetProbActive(const contracts::CharacterProbsNodeData& data) {
  if (!_object || !_probsView) return;
  // Without Save the change reaches only the view, neither its cache nor the storage, so a later
  // ResetProbs goes back to the stored value.
  if (!data.Save) {
    _probsView->SetProbsActive(data.Probs, data.Active, data.Immediately);
    return;
  }
  _probsView->SetProbsActiveAndCache(data.Probs, data.Active, data.Immediately);
  // Kept for good even by a character that does not carry the prop.
  if (_probsStorage) _probsStorage->SetProbsActive(_id, data.Probs, data.Active);
}

void CharacterController::ResetProbs() {
  if (!_object || !_probsView) return;
  // Copied: a change may not reorder what is walked.
  const std::vector<CharacterProbsData> probs = _probsView->Probs();
  for (const CharacterProbsData& prob : probs) {
    // A stored entry wins, whether on or off, and is cached in the view as well. A prop with no
    // entry, or a character without storage, is switched off and not cached.
    const auto* saved = _probsStorage ? _probsStorage->GetProbsData(_id, prob.Probs) : nullptr;
    if (saved)
      _probsView->SetProbsActiveAndCache(prob.Probs, saved->Active, false);
    else
      _probsView->SetProbsActive(prob.Probs, false, false);
  }
}

bool CharacterController::Equals(contracts::SceneObjectHandle object) const {
  // The handle is a bare address that a later object could be given, so it counts only while the
  // weak reference still holds.
  return object != nullptr && _object && object == _handle;
}

void CharacterController::SetEnabled(bool isEnabled) {
  if (auto* object = _object.Get()) object->SetActive(isEnabled);
}

void CharacterController::RemoveCharacter() {
  // The view has to go first, since Dispose empties the reference that this check reads.
  if (_object) _view->RemoveCharacter();
  Dispose();
}

bool CharacterController::IsShifting() const { return _object && _moveView->IsShifting(); }

void CharacterController::Dispose() {
  // Subscriptions end first, so no view event reaches a half-cleared controller. The other view
  // pointers keep their values and are not to be used without checking the object.
  _subscriptions.Clear();
  _object = {};
  _probsView = nullptr;
  OnTeleport.Clear();
}

}  // namespace meta
