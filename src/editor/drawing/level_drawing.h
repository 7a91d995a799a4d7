#pragma once
// The editor's own drawing of the edited level: drawers paint straight from the level
// file's lists (no board model), each repainting everything it owns on every Redraw. The
// drawing root maps cells to world points and back for the drawers, the mouse picking
// and the portal tool's markers.

#include <cstdint>

#include "board/model/level_data.h"
#include "board/model/vector2_int.h"
#include "board/ports/level_view.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace editor {

enum class ELevelDrawerType : std::int32_t {
  None = 0,
  Frame = 1,
  Carpet = 2,
  Jelly = 3,
  Jam = 4,
  Block = 5,
  Ice = 6,
  Chain = 7,
  BoxWithItem = 8,
  Spawner = 9,
  Despawner = 10,
  Salver = 11,
  RibbonChain = 12,
  Conveyor = 13,
  Ticket = 14,
  Plaid = 15,
  Portal = 16,
  MarkGenerator = 17,
  Mark = 18,
  Hole = 19,
  MoveTime = 20,
  Field = 21,
  TurtleDough = 22,
  Curtain = 23,
  SpecialSpawner = 24,
  BoosterSpawner = 25,
};

// The board's own cell-to-world contract, so the board's views the drawers reuse place
// themselves on the editor's board. Cell centres are one world unit apart, centred on the
// root; y grows upwards; InverseTransformPosition is not clamped. The editor scene also
// holds the played board, which binds this contract for itself: the drawing's transform
// is resolved as ILevelDrawingRoot (or ILevelDrawingController).
using ILevelViewTransform = board::ILevelViewTransform;

class ILevelDrawingRoot : public ILevelViewTransform {
 public:
  // Keeps the child's local placement.
  virtual void AttachChild(engine::GameObject& child) = 0;
};

class ILevelDrawingController : public ILevelDrawingRoot {
 public:
  // Every drawer in the configured order repaints the current level.
  virtual void Redraw() = 0;
};

class ILevelDrawer {
 public:
  virtual ~ILevelDrawer() = default;
  virtual ELevelDrawerType DrawerType() const = 0;
  virtual void Initialize(ILevelDrawingRoot& root) = 0;
  virtual void Redraw(const board::LevelData& level) = 0;
  // Hidden drawers are still repainted.
  virtual void SetVisible(bool isVisible) = 0;
};

}  // namespace editor
