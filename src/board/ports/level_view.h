#pragma once
// Where the board stands in the scene, as the rules ask it: cells to world positions and
// back (one cell is one world unit, z 0, centred on the frame's bounding rectangle), and
// which view shows a block, announced as each view arrives.

#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace board {

class IBlockModel;
class IBlockView;

class ILevelViewTransform {
 public:
  virtual ~ILevelViewTransform() = default;
  // "_LevelView": never moved, so positions under it are world positions.
  virtual engine::GameObject& ViewRoot() const = 0;
  // Where a tile layer goes so that its cell (x, y) lies on board cell (x, y).
  virtual engine::Vec3 PositionForTilemap() const = 0;
  // The world centre of a cell.
  virtual engine::Vec3 TransformPosition(Vector2Int position) const = 0;
  // The cell under a world point (may lie outside the board).
  virtual Vector2Int InverseTransformPosition(engine::Vec3 worldPoint) const = 0;
};

class ILevelViewController : public ILevelViewTransform {
 public:
  engine::Event<IBlockModel&, IBlockView&> OnBlockViewAdd;

  // None when the block has no view.
  virtual IBlockView* GetBlockView(const IBlockModel& model) const = 0;
};

}  // namespace board
