#pragma once
// PLACEHOLDER until the editor's own drawing (editor/drawing/) is bound: the playable
// cells and the chips and specials of the edited level as plain sprites, one world unit
// per cell, so the editor can be worked with the mouse before its drawers exist.

#include <vector>

#include "editor/drawing/level_drawing.h"
#include "engine/scene/scene.h"

namespace editor {

class ILevelEditorModel;

class PlaceholderLevelDrawingController : public ILevelDrawingController {
 public:
  // The drawing's root stands at `origin`, away from the played board.
  PlaceholderLevelDrawingController(engine::Scene& scene, ILevelEditorModel& model, engine::Vec3 origin);

  engine::GameObject& ViewRoot() override { return *_root.Get(); }
  engine::Vec3 PositionForTilemap() const override;
  engine::Vec3 TransformPosition(board::Vector2Int cell) const override;
  board::Vector2Int InverseTransformPosition(engine::Vec3 world) const override;
  void AttachChild(engine::GameObject& child) override { child.SetParent(_root.Get(), false); }
  void Redraw() override;

 private:
  // Half the board's extent: the offset of cell (0, 0)'s centre from the root.
  engine::Vec3 Offset() const;

  ILevelEditorModel& _model;
  engine::Vec3 _origin;
  engine::WeakRef<engine::GameObject> _root;
  engine::WeakRef<engine::GameObject> _cells;
};

}  // namespace editor
