#include "board/loop/interaction_context.h"

#include <algorithm>

namespace board {

void InteractionContext::SetStateMechanic(EStateMechanic value) {
  if (value == _stateMechanic) return;
  _stateMechanic = value;
  // Each test reads the state again: a listener may have written it meanwhile.
  if (_stateMechanic == EStateMechanic::FreeContext) OnFreeContext.Raise(_runActivation);
  if (_stateMechanic == EStateMechanic::FreeMechanics) OnFreeMechanics.Raise(_runActivation);
  if (_stateMechanic == EStateMechanic::Not) _runActivation = false;
}

EModelState InteractionContext::GetFrameState(Vector2Int position) const {
  auto it = _lockedFrames.find(position);
  return it == _lockedFrames.end() ? EModelState::Free : it->second.State;
}

void InteractionContext::SetFrameState(Vector2Int position, EModelState state, IContextClient* ContextClient) {
  if (state != EModelState::Free) {
    if (!_lockedFrames.try_emplace(position, position, state, ContextClient).second) return;
    OnChangeStateFrame.Raise(position, state);
    return;
  }
  auto it = _lockedFrames.find(position);
  if (it == _lockedFrames.end()) return;
  if (it->second.RunTimeUnlock >= 0.0f) Unlist(position);
  _lockedFrames.erase(it);
  OnChangeStateFrame.Raise(position, EModelState::Free);
}

const DataLockedFrame* InteractionContext::GetFrameStateFull(Vector2Int position) const {
  auto it = _lockedFrames.find(position);
  return it == _lockedFrames.end() ? nullptr : &it->second;
}

void InteractionContext::LockFrameOnTime(Vector2Int position, float timeUnlock, IContextClient* contextClient) {
  SetFrameState(position, EModelState::Lock, contextClient);
  // A handler of the lock event may have freed the cell again.
  auto it = _lockedFrames.find(position);
  if (it == _lockedFrames.end()) return;
  if (it->second.RunTimeUnlock < 0.0f) _timedFrames.push_back(position);
  // A negative length would read as "no timer" and leave the cell locked for good.
  it->second.SetTimeUnlock(std::max(timeUnlock, 0.0f));
}

bool InteractionContext::IsLockFrameOnTime(Vector2Int position) const {
  auto it = _lockedFrames.find(position);
  return it != _lockedFrames.end() && it->second.RunTimeUnlock >= 0.0f;
}

void InteractionContext::SetActionInput(bool action) {
  OnActionInput.Raise(action);
  if (action) _runActivation = true;
}

void InteractionContext::SetActionData(const ActionData& data) { OnActionData.Raise(data); }

void InteractionContext::CallOnBlocksExplodeStart(const std::shared_ptr<StartExplosionData>& explosion, bool start) {
  OnBlocksExplodeStart.Raise(explosion, start);
}

void InteractionContext::Clear() {
  _lockedFrames.clear();
  _timedFrames.clear();
  _runActivation = false;
  _stateMechanic = EStateMechanic::Not;
}

void InteractionContext::CustomFixedUpdate(float deltaTime) {
  if (_timedFrames.empty()) return;
  _expired.clear();
  for (Vector2Int cell : _timedFrames) {
    DataLockedFrame& frame = _lockedFrames.at(cell);
    frame.TimeUnlock -= deltaTime;
    if (frame.TimeUnlock < 0.0f) _expired.push_back(cell);
  }
  if (_expired.empty()) return;
  std::stable_sort(_expired.begin(), _expired.end(), [this](Vector2Int a, Vector2Int b) {
    return _lockedFrames.at(a).RunTimeUnlock < _lockedFrames.at(b).RunTimeUnlock;
  });
  // Copied: the free handlers may lock and time other cells, which reuses the scratch list.
  const std::vector<Vector2Int> expired = _expired;
  for (Vector2Int cell : expired) {
    // A handler of an earlier free may have freed this cell, locked it anew or restarted its
    // timer; only a lock whose timer is still spent is freed, so no fresh lock is dropped.
    const DataLockedFrame* frame = GetFrameStateFull(cell);
    if (frame == nullptr || frame->RunTimeUnlock < 0.0f || frame->TimeUnlock >= 0.0f) continue;
    SetFrameState(cell, EModelState::Free, nullptr);
  }
}

void InteractionContext::Dispose() {
  OnChangeStateFrame.Clear();
  OnFreeContext.Clear();
  OnActionInput.Clear();
  OnActionData.Clear();
  OnFreeMechanics.Clear();
  OnBlocksExplodeStart.Clear();
}

void InteractionContext::Unlist(Vector2Int position) {
  auto it = std::find(_timedFrames.begin(), _timedFrames.end(), position);
  if (it != _timedFrames.end()) _timedFrames.erase(it);
}

}  // namespace board
