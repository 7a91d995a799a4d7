#pragma once
// The hooks of the board's view controllers, over the level view's port: the box of a
// board object's cells, and the calls every view controller takes at scene start and
// level load.

#include <cstdint>
#include <optional>
#include <vector>

#include "board/model/vector2_int.h"
#include "board/ports/level_view.h"
#include "engine/scene/math.h"

namespace board {

class ILevelModel;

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
