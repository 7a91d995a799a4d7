#pragma once
// Drives a level scope cut down for a test the way the level scene does: Load() runs the
// loader's hooks in their order and switches the move loop on; Step() is one fixed step
// (0.02 s) of every fixed-step listener, one frame of every per-frame listener, and one
// frame of the scene's objects and routines; Move() plays a counted move (or an input that
// is no move) as the input makes one and lets the board settle.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/loop/mechanic_controller.h"
#include "board/model/level_loading.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/di/container.h"

namespace board_test {

class BoardLoopDriver {
 public:
  static constexpr float kStep = 0.02f;
  // Off every test board: it stands for the cells a move holds.
  static constexpr board::Vector2Int kHeld{40, 40};

  BoardLoopDriver(engine::di::Scope& scope, presentation_test::World& world) : _scope(scope), _world(world) {}

  // The routines, fixed-step timers, cell locks and the move loop itself, as the level
  // scene binds them; the scope must hold the engine::Scene.
  static void BindLoop(engine::di::Scope& scope) {
    using namespace board;
    scope.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    scope.Bind<StateMechanicController>().As<IStateMechanicController>();
    scope.Bind<InteractionContext>()
        .As<IInteractionContext, IStateContextMechanic, app::IOrderUpdatable, ILevelLoaderClearData>();
    scope.Bind<MechanicController>()
        .As<app::IOrderUpdatable, ILevelLoadingStart, ILevelLoadingEnd>()
        .With<engine::di::Own<IMechanic>, engine::di::Own<IStateContextMechanic>, IInteractionContext,
              IStateMechanicController>();
  }

  void Load(const board::LevelData& data) {
    using namespace board;
    for (auto* h : _scope.ResolveAll<ILevelLoadingStart>()) h->OnLevelLoadingStart();
    for (auto* h : _scope.ResolveAll<ILevelLoaderClearData>()) h->Clear();
    auto steps = _scope.ResolveAll<ILevelLoaderInitializationOrder>();
    std::stable_sort(steps.begin(), steps.end(), [](auto* a, auto* b) {
      return a->LevelLoaderInitializationOrder() < b->LevelLoaderInitializationOrder();
    });
    for (auto* s : steps) s->InitializeLevel(data);
    for (auto* h : _scope.ResolveAll<ILevelLoadingEnd>()) h->OnLevelLoadingEnd();
  }
  void StartLoop() { _scope.Resolve<board::IStateMechanicController>().SetStateMechanicController(true, false); }

  void Step() {
    auto fixed = _scope.ResolveAll<app::IOrderUpdatable>();
    std::stable_sort(fixed.begin(), fixed.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    for (auto* f : fixed) f->CustomFixedUpdate(kStep);
    if (onTime) onTime(kStep);
    for (auto* u : _scope.ResolveAll<app::IUpdatable>()) u->CustomUpdate(kStep);
    auto& clock = _world.clock;
    clock.frame++;
    clock.deltaTime = clock.unscaledDeltaTime = kStep;
    clock.time += kStep;
    clock.unscaledTime += kStep;
    _world.scene.Update(kStep);
    _world.scene.TickRoutines();
    _world.scene.LateUpdate(kStep);
    _world.scene.FlushDestroyed();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) Step();
  }
  // Steps until the board is quiet again (at most ten seconds).
  void Settle() {
    for (int i = 0; i < 500; ++i) {
      Step();
      if (Context().StateMechanic() == board::EStateMechanic::Not) return;
    }
    ADD_FAILURE() << "the board never settled";
  }
  // The player's cells are held for a step, during which `during` does what the move does
  // to the board; then the board settles.
  template <typename F>
  void Move(F&& during, bool counted = true) {
    Context().SetActionInput(counted);
    Context().SetFrameState(kHeld, board::EModelState::Lock, nullptr);
    Step();
    during();
    Context().SetFrameState(kHeld, board::EModelState::Free, nullptr);
    Settle();
  }
  void Move(bool counted = true) {
    Move([] {}, counted);
  }

  board::IInteractionContext& Context() { return _scope.Resolve<board::IInteractionContext>(); }

  // Called with the step's length in every step, before the per-frame listeners (a test's
  // game clock).
  std::function<void(float)> onTime;

 private:
  engine::di::Scope& _scope;
  presentation_test::World& _world;
};

}  // namespace board_test
