#pragma once
// Rocket lines: straight sweeps of the board, one cell per wave, that stop after the first
// explosion blocker (a cup). Several lines run side by side as one sequence of waves. Cups
// carry a rocket obstacle in the scene so that a rocket's flight can end where its line does;
// the scene keeps them (activation/presentation/rocket_obstacles.h), the rules only switch one
// off for a while.

#include <optional>
#include <vector>

#include "board/activation/explosion/explosion_pattern.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"

namespace board {

class RocketExplosionPatternController;

// One line, advanced one step at a time. Its first step gives no cell, so every line's first
// cell comes one wave after the line was started; each cell's block is read at its step.
class RocketLine {
 public:
  RocketLine(const RocketExplosionPatternController& lines, Vector2Int start, Vector2Int direction, bool checkBlockers)
      : _lines(&lines), _start(start), _direction(direction), _checkBlockers(checkBlockers) {}

  // False once the line has ended.
  bool MoveNext();
  // The entry of the last step; none for the first step.
  const std::optional<BlockExplosionData>& Current() const { return _current; }

 private:
  const RocketExplosionPatternController* _lines;
  Vector2Int _start;
  Vector2Int _direction;
  bool _checkBlockers;
  bool _started = false;
  std::int32_t _index = -1;
  bool _lastWasBlocker = false;
  std::optional<BlockExplosionData> _current;
};

class IRocketExplosionPatternController {
 public:
  virtual ~IRocketExplosionPatternController() = default;
  // The lines side by side: each wave advances every running line once, the last line
  // first. The first wave is empty, and so is the wave in which the last line ends.
  virtual ExplosionWaves IterateLines(std::vector<RocketLine> lines) const = 0;
  // A line that stops after a blocker.
  virtual RocketLine CreateLine(Vector2Int start, Vector2Int direction) const = 0;
  // A line that ends only at the edge of the board.
  virtual RocketLine CreateLineIgnoringBlockers(Vector2Int start, Vector2Int direction) const = 0;
};

class RocketExplosionPatternController : public IRocketExplosionPatternController {
 public:
  RocketExplosionPatternController(ILevelModel& level, std::vector<EBlockType> explosionBlockers,
                                   IBlockStateDamageController& blockStateDamageController)
      : _level(level),
        _explosionBlockers(std::move(explosionBlockers)),
        _blockStateDamageController(blockStateDamageController) {}

  ExplosionWaves IterateLines(std::vector<RocketLine> lines) const override;
  RocketLine CreateLine(Vector2Int start, Vector2Int direction) const override;
  RocketLine CreateLineIgnoringBlockers(Vector2Int start, Vector2Int direction) const override;

  const ILevelModel& Level() const { return _level; }
  const std::vector<EBlockType>& ExplosionBlockers() const { return _explosionBlockers; }
  // A blocker-type block stops lines unless it is held under another type (a layer above it
  // was the one hit).
  bool IsBlocker(const IBlockModel& block) const;

 private:
  ILevelModel& _level;
  std::vector<EBlockType> _explosionBlockers;
  IBlockStateDamageController& _blockStateDamageController;
};

class IRocketExplosionObstacleController {
 public:
  virtual ~IRocketExplosionObstacleController() = default;
  // Switches the block's obstacle off for DISABLE_DELAY; a block without one is ignored.
  virtual void DisableTime(IBlockModel& block) = 0;
};

}  // namespace board
