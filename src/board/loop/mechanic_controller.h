#pragma once
// The mechanic loop: once per fixed step every mechanic runs in its fixed order, then the
// busy test moves the board through its states (Not, RunContext, FreeContext, FreeMechanics).

#include <cstdint>
#include <vector>

#include "app/main_loop.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"

namespace board {

class MechanicController : public app::IOrderUpdatable,
                           public ILevelLoadingStart,
                           public ILevelLoadingEnd,
                           public engine::IDisposable {
 public:
  // After the interaction context (0), so timed locks count down before the mechanics run.
  static constexpr std::int32_t kOrder = 1;

  // The mechanics are sorted once by OrderExecute (stable: equal places keep binding order);
  // the busy components are asked in binding order.
  MechanicController(std::vector<IMechanic*> mechanics, std::vector<IStateContextMechanic*> stateContextMechanics,
                     IInteractionContext& interactionContext, IStateMechanicController& stateMechanicController);

  std::int32_t Order() const override { return kOrder; }
  void CustomFixedUpdate(float deltaTime) override;
  // Drops every lock and the state without events, and switches the loop off.
  void OnLevelLoadingStart() override;
  void OnLevelLoadingEnd() override { _start = true; }
  void Dispose() override { _start = false; }

 private:
  bool IsBusy() const;

  std::vector<IMechanic*> _mechanics;
  std::vector<IStateContextMechanic*> _stateContextMechanics;
  IInteractionContext& _interactionContext;
  IStateMechanicController& _stateMechanicController;
  bool _start = false;
};

}  // namespace board
