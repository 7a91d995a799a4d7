/*
 * Runs the sorted mechanics in each fixed step, then asks the busy components once and moves the
 * board state by the answer. Nothing runs until loading has ended and the run switch is on. The
 * state lives in the interaction context, so this class holds just the start flag and the two
 * component lists.
 */
#include "board/loop/mechanic_controller.h"

#include <algorithm>

namespace board {

MechanicController::MechanicController(std::vector<IMechanic*> mechanics,
                                       std::vector<IStateContextMechanic*> stateContextMechanics,
                                       IInteractionContext& interactionContext,
                                       IStateMechanicController& stateMechanicController)
    : _mechanics(std::move(mechanics)),
      _stateContextMechanics(std::move(stateContextMechanics)),
      _interactionContext(interactionContext),
      _stateMechanicController(stateMechanicController) {
  // The places are read here and not again, so a mechanic must not change its OrderExecute later.
  std::stable_sort(_mechanics.begin(), _mechanics.end(),
                   [](const IMechanic* a, const IMechanic* b) { return a->OrderExecute() < b->OrderExecute(); });
}

void MechanicController::CustomFixedUpdate(float) {
  // Loading start turns both switches off, so both must be set again before the next level runs.
  if (!_start || !_stateMechanicController.IsRun()) return;
  for (IMechanic* mechanic : _mechanics) mechanic->Execute();

  // Asked after the mechanics, so work they began in this step already counts.
  const bool busy = IsBusy();
  switch (_interactionContext.StateMechanic()) {
    case EStateMechanic::Not:
      if (busy) _interactionContext.SetStateMechanic(EStateMechanic::RunContext);
      break;
    case EStateMechanic::RunContext:
      if (busy) break;
      if (!_stateMechanicController.IsFreeContextDisable()) {
        // Leaving the switch here gives the mechanics at least one full step in FreeContext. If
        // work ends in step 5, the board settles in step 6 at the earliest.
        _interactionContext.SetStateMechanic(EStateMechanic::FreeContext);
        break;
      }
      _interactionContext.SetStateMechanic(EStateMechanic::FreeMechanics);
      _interactionContext.SetStateMechanic(EStateMechanic::Not);
      break;
    case EStateMechanic::FreeContext:
      // A new action in this phase does not return the board to RunContext: it settles once.
      if (busy) break;
      _interactionContext.SetStateMechanic(EStateMechanic::FreeMechanics);
      _interactionContext.SetStateMechanic(EStateMechanic::Not);
      break;
    case EStateMechanic::FreeMechanics: break;
  }
}

void MechanicController::OnLevelLoadingStart() {
  _interactionContext.Clear();
  _start = false;
  // The second false also brings the after-move phase back for the next level.
  _stateMechanicController.SetStateMechanicController(false, false);
  _interactionContext.SetStateMechanic(EStateMechanic::Not);
}

// Stops at the first busy component, so IsWorkContext must not be relied on to be called for every
// one.
bool MechanicController::IsBusy() const {
  return std::any_of(_stateContextMechanics.begin(), _stateContextMechanics.end(),
                     [](const IStateContextMechanic* c) { return c->IsWorkContext(); });
}

}  // namespace board
