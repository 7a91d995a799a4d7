#pragma once
// The airplane: it explodes where it stands, then its airplanes take off, each flies to the
// best target and explodes there. The single activation and the combinations hand airplanes
// over through this contract; a scene without an airplane service leaves airplanes alone.

#include <cstdint>
#include <vector>

#include "board/model/vector2_int.h"

namespace board {

class IBlockModel;
struct ExplosionData;

class IBlockAirplaneActivationController {
 public:
  virtual ~IBlockAirplaneActivationController() = default;
  // A chosen pre-level booster holds an airplane: every later launch of the level carries
  // extra airplanes.
  virtual void EnablePreboost(bool enable) = 0;
  // One airplane with the settings of the block's own kind, nothing carried.
  virtual void Activate(IBlockModel& airBomb) = 0;
  // Fires `airBomb` with `count` airplanes. `startdata` is the start explosion's settings
  // (none when the table has none); `endBomb` the special carried to the target, or none;
  // `enddata` the first airplane's arrival settings, or none; `lockPositions` further cells
  // held while the start explosion waits, or none.
  virtual void ActivateTarget(IBlockModel& airBomb, std::int32_t count, const ExplosionData* startdata,
                              IBlockModel* endBomb, const ExplosionData* enddata,
                              const std::vector<Vector2Int>* lockPositions) = 0;
};

}  // namespace board
