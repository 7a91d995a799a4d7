#pragma once
// The plaid's views, as its rules hold them.

#include "board/ports/goal_panel.h"

namespace engine {
class GameObject;
}

namespace board {

class IGoalIconProvider;
class ILevelViewTransform;
class IPlaidModel;
class ITileMapLayerFactory;
class ITilemapTileProvider;

class IPlaidView : public IGoalPanel {
 public:
  virtual engine::GameObject& Transform() const = 0;
  virtual void Initialize(IPlaidModel& plaid, IGoalIconProvider& goalIconProvider, ILevelViewTransform& viewTransform,
                          ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) = 0;
};

// Declares nothing: it makes a view for every plaid put.
class IPlaidViewController {
 public:
  virtual ~IPlaidViewController() = default;
};

}  // namespace board
