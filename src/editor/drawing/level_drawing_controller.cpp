/*
 * Centres the edited level's cells on a root object, converts between cells and world points, and
 * passes redraws to the configured drawers. The constructor creates the root, then finds each
 * listed drawer in the storage and initialises it. Each conversion reads the level's size afresh,
 * so a new Width or Height counts from the next call.
 */
#include "editor/drawing/level_drawing_controller.h"

#include <cmath>

#include "editor/model/level_editor_model.h"

namespace editor {

LevelDrawerStorage::LevelDrawerStorage(const std::vector<ILevelDrawer*>& data) {
  for (ILevelDrawer* drawer : data)
    if (drawer) _drawers[drawer->DrawerType()] = drawer;
}

ILevelDrawer* LevelDrawerStorage::Get(ELevelDrawerType drawerType) const {
  const auto it = _drawers.find(drawerType);
  return it == _drawers.end() ? nullptr : it->second;
}

LevelDrawingController::LevelDrawingController(ILevelEditorModel& editor, ILevelDrawerStorage& drawerStorage,
                                               const std::vector<ELevelDrawerType>& drawers, engine::Scene& scene)
    : _editor(editor) {
  // The root must exist before the loop below, because Initialize hands this controller to
  // drawers, and ViewRoot dereferences _root.
  _root = &scene.CreateObject("_LevelView");
  _root->GetTransform().localPosition = kRootPosition;
  for (const ELevelDrawerType type : drawers) {
    ILevelDrawer* drawer = drawerStorage.Get(type);
    if (!drawer) continue;
    _drawers.push_back(drawer);
    drawer->Initialize(*this);
  }
}

namespace {
struct Size {
  float w = 0.0f;
  float h = 0.0f;
};
// Zero without a level, so the mappings still answer: cell 0 then lies at local 0.5.
Size SizeOf(const ILevelEditorModel& editor) {
  const auto& level = editor.LevelData();
  if (!level) return {};
  return {static_cast<float>(level->Width), static_cast<float>(level->Height)};
}
}  // namespace

engine::Vec3 LevelDrawingController::ToWorld(float x, float y) const {
  const engine::Vec2 p = _root->WorldMatrix().Apply({x, y});
  return {p.x, p.y, _root->GetTransform().localPosition.z};
}

// The tilemap's corner is half a unit before the centre of cell 0: -4.5 against -4 for a Width of
// 9.
engine::Vec3 LevelDrawingController::PositionForTilemap() const {
  const Size s = SizeOf(_editor);
  return ToWorld(-s.w / 2.0f, -s.h / 2.0f);
}

engine::Vec3 LevelDrawingController::TransformPosition(board::Vector2Int position) const {
  const Size s = SizeOf(_editor);
  // With a Width of 9, x = 0 gives local -4 and x = 8 gives 4; with 8, x = 0 gives -3.5.
  return ToWorld((1.0f - s.w) / 2.0f + static_cast<float>(position.x),
                 (1.0f - s.h) / 2.0f + static_cast<float>(position.y));
}

// Not clamped: a point outside the level gives a cell outside it.
board::Vector2Int LevelDrawingController::InverseTransformPosition(engine::Vec3 position) const {
  const Size s = SizeOf(_editor);
  const engine::Vec2 local = _root->WorldMatrix().Inverse().Apply({position.x, position.y});
  // nearbyint: an exact half goes to the even cell.
  return {static_cast<std::int32_t>(std::nearbyint(local.x + (s.w - 1.0f) / 2.0f)),
          static_cast<std::int32_t>(std::nearbyint(local.y + (s.h - 1.0f) / 2.0f))};
}

void LevelDrawingController::Redraw() {
  const auto& level = _editor.LevelData();
  if (!level) return;
  for (ILevelDrawer* drawer : _drawers) drawer->Redraw(*level);
}

void PlaceAtWorld(engine::GameObject& node, engine::Vec3 world) {
  node.SetWorldPosition({world.x, world.y});
  node.GetTransform().localPosition.z = world.z;
}

}  // namespace editor
