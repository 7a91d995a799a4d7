#pragma once
// The per-cell working state of the board's spawner cells, shared by the spawners, the
// board generators, the diagonal gravity rule and the generators' views, and the drop-in
// animators of newly spawned blocks.

#include <functional>
#include <unordered_map>

#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;

// A cell without an entry reads as neither working nor disabled.
class IStateSpawnersController {
 public:
  virtual ~IStateSpawnersController() = default;
  // A block was spawned at the cell (the generator view there plays its spawn feedback).
  engine::Event<Vector2Int> OnSpawnPostion;

  // Creates the cell's entry or overwrites both of its flags.
  virtual void SetStateWork(Vector2Int postion, bool work, bool disable) = 0;
  // The spawner of the cell may spawn.
  virtual bool GetStateWork(Vector2Int postion) const = 0;
  // The cell is closed to spawning for good (an off spawner feeds nothing, so a diagonal
  // slide may fill the cell below it).
  virtual bool GetIsDisable(Vector2Int cell) const = 0;
  virtual void Clear() = 0;
  // Raises OnSpawnPostion; changes nothing.
  virtual void SpawnPostion(Vector2Int postion) = 0;
};

struct SpawnerState {
  Vector2Int Position;
  bool IsWorkDefault = false;
  bool IsDisable = false;
};

class StateSpawnersController : public IStateSpawnersController, public engine::IDisposable {
 public:
  void SetStateWork(Vector2Int postion, bool work, bool disable) override;
  bool GetStateWork(Vector2Int postion) const override;
  bool GetIsDisable(Vector2Int cell) const override;
  void Clear() override { _states.clear(); }
  void SpawnPostion(Vector2Int postion) override { OnSpawnPostion.Raise(postion); }
  void Dispose() override { OnSpawnPostion.Clear(); }

 private:
  std::unordered_map<Vector2Int, SpawnerState> _states;
};

// Drops a new block's view in from one cell outside its cell (above it, below it for an
// upward spawner) and reports the arrival, in the fixed step, with the block.
class IBlockSpawnAnimator {
 public:
  virtual ~IBlockSpawnAnimator() = default;
  virtual void AnimateMovement(IBlockModel& block, bool gravitationUP, std::function<void(IBlockModel&)> action) = 0;
};

// The same drop for the board generators' blocks.
class IBlockSpecialSpawningAnimator {
 public:
  virtual ~IBlockSpecialSpawningAnimator() = default;
  virtual void AnimateMovement(IBlockModel& block, bool gravitationUP, std::function<void(IBlockModel&)> action) = 0;
};

}  // namespace board
