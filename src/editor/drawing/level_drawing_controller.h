#pragma once
// The frame that holds the drawers together: the drawing root "_LevelView" under which
// every drawer hangs its output, the cell <-> world mapping over the edited level's
// current Width and Height, the drawers in their configured order, and the storage that
// finds a drawer by its type.

#include <map>
#include <vector>

#include "editor/drawing/level_drawing.h"
#include "engine/scene/scene.h"

namespace editor {

class ILevelEditorModel;

class ILevelDrawerStorage {
 public:
  virtual ~ILevelDrawerStorage() = default;
  // None when no drawer of that type was bound.
  virtual ILevelDrawer* Get(ELevelDrawerType drawerType) const = 0;
};

class LevelDrawerStorage : public ILevelDrawerStorage {
 public:
  // Every drawer of the scope in binding order; a later drawer of a type replaces an earlier one.
  explicit LevelDrawerStorage(const std::vector<ILevelDrawer*>& data);
  ILevelDrawer* Get(ELevelDrawerType drawerType) const override;

 private:
  std::map<ELevelDrawerType, ILevelDrawer*> _drawers;
};

class LevelDrawingController : public ILevelDrawingController {
 public:
  static constexpr engine::Vec3 kRootPosition{40.0f, -20.0f, 0.0f};

  // Initialises the drawers of `drawers` in list order; a type without a drawer (None) is
  // skipped, a type listed twice is drawn twice.
  LevelDrawingController(ILevelEditorModel& editor, ILevelDrawerStorage& drawerStorage,
                         const std::vector<ELevelDrawerType>& drawers, engine::Scene& scene);

  engine::GameObject& ViewRoot() const override { return *_root; }
  engine::Vec3 PositionForTilemap() const override;
  engine::Vec3 TransformPosition(board::Vector2Int position) const override;
  board::Vector2Int InverseTransformPosition(engine::Vec3 position) const override;
  void AttachChild(engine::GameObject& child) override { child.SetParent(_root, false); }
  void Redraw() override;

  const std::vector<ILevelDrawer*>& Drawers() const { return _drawers; }

 private:
  engine::Vec3 ToWorld(float x, float y) const;

  ILevelEditorModel& _editor;
  engine::GameObject* _root = nullptr;
  std::vector<ILevelDrawer*> _drawers;
};

// Puts a view's node at a world point (its z as a local value): the drawing root never
// moves, but a drawer's own root may sit under it.
void PlaceAtWorld(engine::GameObject& node, engine::Vec3 world);

}  // namespace editor
