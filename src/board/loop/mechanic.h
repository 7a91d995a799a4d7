#pragma once
// The contract of a board mechanic: a component that the mechanic loop calls once per fixed
// step in one fixed order, and the components that can keep the board busy. The board states
// the loop moves through, and the switches the level's sequences turn it on and off with.

#include <cstdint>
#include <limits>

namespace board {

// The place of a mechanic in the step; lower runs first. Every place has its name here; the
// mechanic of an object or layer kind picks its place with its kind.
enum class OrderExecuteMechanic : std::int32_t {
  SpawnBlocks = 0,
  SpecialSpawnBlocks = 1,
  BlockDespawnMechanic = 2,
  GravitationDown = 3,
  GravitationUp = 4,
  PortalBlocksMechanic = 5,
  MatchBlock = 6,
  CoffeeMechanic = 7,
  Collector = 8,
  Roulette = 9,
  Conveyor = 10,
  OnInputHandler = 11,
  MarkGeneratorMechanic = 12,
  TurtleDoughSpreaderMechanic = 13,
  BlockJamMechanic = 14,
  // No mechanic takes this place.
  CocosMechanic = 15,
  IceBombMechanic = 16,
  // Always last in the step.
  BlockMovementData = std::numeric_limits<std::int32_t>::max(),
};

// The board state.
enum class EStateMechanic : std::int32_t {
  // Quiet: nothing works and no settling is pending.
  Not = 0,
  // Something works: a lock is held, a mechanic has pending work, an activation runs.
  RunContext = 1,
  // The work has stopped once; the after-move mechanics get their turn.
  FreeContext = 2,
  // Settled: announced and left again in the same step.
  FreeMechanics = 3,
};

class IMechanic {
 public:
  virtual ~IMechanic() = default;
  virtual OrderExecuteMechanic OrderExecute() const = 0;
  // Called in every step the loop runs; returns at once when there is nothing to do.
  virtual void Execute() = 0;
};

// Anything whose queued or running work must end before the board may be called settled.
class IStateContextMechanic {
 public:
  virtual ~IStateContextMechanic() = default;
  virtual bool IsWorkContext() const = 0;
};

// The owner of a cell lock; it has no operations.
class IContextClient {
 public:
  virtual ~IContextClient() = default;
};

class IStateMechanicController {
 public:
  virtual ~IStateMechanicController() = default;
  // The loop may run.
  virtual bool IsRun() const = 0;
  // Settling skips the after-move phase (the end-of-level completion).
  virtual bool IsFreeContextDisable() const = 0;
  virtual void SetStateMechanicController(bool run, bool freeContextDisable) = 0;
};

class StateMechanicController : public IStateMechanicController {
 public:
  bool IsRun() const override { return _isRun; }
  bool IsFreeContextDisable() const override { return _isFreeContextDisable; }
  void SetStateMechanicController(bool run, bool freeContextDisable) override {
    _isRun = run;
    _isFreeContextDisable = freeContextDisable;
  }

 private:
  bool _isRun = false;
  bool _isFreeContextDisable = false;
};

}  // namespace board
