#pragma once
// The turn of a mechanic that acts once the board has settled from the player's move (the
// collectors, the conveyors): an action outside the settling phase waits for the next one;
// a second action meanwhile, or one during it, grants a turn whatever the board state.

#include "board/loop/interaction_context.h"

namespace board {

class SettledTurn {
 public:
  // Follows the context's actions and settling phases into `subscriptions`.
  void Follow(IInteractionContext& context, engine::SubscriptionBag& subscriptions) {
    _context = &context;
    subscriptions += context.OnActionInput.Subscribe([this](bool) {
      if (_waiteFreeContext || _context->StateMechanic() == EStateMechanic::FreeContext) {
        _isNeedExecute = true;
        _action = true;
      } else {
        _waiteFreeContext = true;
      }
    });
    subscriptions += context.OnFreeContext.Subscribe([this](bool) {
      _isNeedExecute = true;
      _waiteFreeContext = false;
    });
  }

  // Work to look at in the next turn.
  void Wake() { _isNeedExecute = true; }
  bool IsAwake() const { return _isNeedExecute; }
  // The next settling phase is awaited before acting again.
  void WaitForFreeContext() { _waiteFreeContext = true; }
  // Called once per step: whether the mechanic acts now (it clears the wake-up either way).
  bool TakeTurn() {
    if (!_isNeedExecute) return false;
    _isNeedExecute = false;
    if (!_action && (_context == nullptr || _context->StateMechanic() != EStateMechanic::FreeContext)) return false;
    _action = false;
    return true;
  }
  void Reset() { _isNeedExecute = _waiteFreeContext = _action = false; }

 private:
  IInteractionContext* _context = nullptr;
  bool _isNeedExecute = false;
  bool _waiteFreeContext = false;
  bool _action = false;
};

}  // namespace board
