#pragma once
// The board's presence in the scene: cells to world positions and back (one cell is one
// world unit, z 0, centred on the frame's bounding rectangle), the registry from block to
// view, and the hook every board view controller implements.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace board {

class IBlockModel;
class IBlockView;
class ILevelModel;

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

  virtual const std::unordered_map<const IBlockModel*, IBlockView*>& BlockViewCache() const = 0;
  // None when the block has no view.
  virtual IBlockView* GetBlockView(const IBlockModel& model) const = 0;
  virtual void SetVisible(bool visible) = 0;
};

// The box around a board object's cells, for a picture drawn over all of them: the world
// point midway between the centres of its corner cells, and its size in cells.
struct CellsBox {
  engine::Vec3 centre;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t LongerSide() const { return width > height ? width : height; }
};
// None for no cells.
std::optional<CellsBox> BoxOfCells(const std::vector<Vector2Int>& cells, const ILevelViewTransform& transform);

// Every board view controller: InitView once when the scene initialises, StartDraw after
// each level load.
class ILevelViewInitialize {
 public:
  virtual ~ILevelViewInitialize() = default;
  virtual void InitView(ILevelViewTransform& root) = 0;
  virtual void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) = 0;
};

// Shown and hidden with the field.
class IAnimatedViewController {
 public:
  virtual ~IAnimatedViewController() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace board
