#pragma once
// The level view's port with no views: cell (x, y) stands at world (x, y), no block has a
// view, so a move lands at the next fixed step and nothing waits for a clip. Rules run on
// it in benchmarks and tests; its root lies in a scene of its own that nothing draws.

#include <cmath>

#include "board/ports/level_view.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace board {

class NullLevelView : public ILevelViewController {
 public:
  NullLevelView() : _scene(_clock), _root(_scene.CreateObject("_LevelView")) {}

  engine::GameObject& ViewRoot() const override { return _root; }
  engine::Vec3 PositionForTilemap() const override { return {}; }
  engine::Vec3 TransformPosition(Vector2Int p) const override {
    return {static_cast<float>(p.x), static_cast<float>(p.y), 0.0f};
  }
  Vector2Int InverseTransformPosition(engine::Vec3 w) const override {
    return {static_cast<std::int32_t>(std::lround(w.x)), static_cast<std::int32_t>(std::lround(w.y))};
  }
  IBlockView* GetBlockView(const IBlockModel&) const override { return nullptr; }

 private:
  engine::FrameClock _clock;
  engine::Scene _scene;
  engine::GameObject& _root;
};

}  // namespace board
