#pragma once
// What the movement rules ask of the spawners: whether the spawner of a cell is switched
// off (an off spawner feeds nothing, so a diagonal slide may fill the cell below it).

#include "board/model/vector2_int.h"

namespace board {

class IStateSpawnersController {
 public:
  virtual ~IStateSpawnersController() = default;
  virtual bool GetIsDisable(Vector2Int cell) const = 0;
};

}  // namespace board
