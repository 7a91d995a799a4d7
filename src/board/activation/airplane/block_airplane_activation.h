#pragma once
// The airplane: it explodes where it stands, then its airplanes take off, each flies to the
// best target cell and explodes there. Single activation fires a lone airplane through it;
// the combinations pass their own counts, settings and carried block.

#include <cstdint>
#include <vector>

#include "board/model/vector2_int.h"

namespace board {

class IBlockModel;
struct ExplosionData;

class IBlockAirplaneActivationController {
 public:
  virtual ~IBlockAirplaneActivationController() = default;
  // On for the rest of the level once a chosen pre-level booster holds an airplane.
  virtual void EnablePreboost(bool enable) = 0;
  // One airplane with the settings of its own kind.
  virtual void Activate(IBlockModel& airBomb) = 0;
  // `count` airplanes from airBomb's cell; endBomb is the carried special (none: the airplane
  // itself), enddata the first airplane's arrival settings (none: the plain arrival),
  // lockPostions extra cells held with airBomb's (none: no extra cells).
  virtual void ActivateTarget(IBlockModel& airBomb, std::int32_t count, const ExplosionData& startdata,
                              IBlockModel* endBomb, const ExplosionData* enddata,
                              const std::vector<Vector2Int>* lockPostions) = 0;
};

}  // namespace board
