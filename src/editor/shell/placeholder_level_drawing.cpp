/*
 * Draws the edited level as plain sprites under one root object and converts between cells and
 * world positions. The conversions share one offset that centres the board on the origin, so
 * clicks land on the cells that are drawn. Redraw rebuilds the whole picture from the model's
 * current level and has to run again after the level changes, since no sprite follows its data.
 */
#include "editor/shell/placeholder_level_drawing.h"

#include <cmath>
#include <string>

#include "board/model/chip/chip_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "editor/model/level_editor_model.h"
#include "engine/render/sprite_renderer.h"

namespace editor {

namespace {

const char* ChipSprite(board::EChipType chip) {
  switch (chip) {
    case board::EChipType::BLUE: return "sprites/board/chip_blue";
    case board::EChipType::CYAN: return "sprites/board/chip_cyan";
    case board::EChipType::GREEN: return "sprites/board/chip_green";
    case board::EChipType::ORANGE: return "sprites/board/chip_orange";
    case board::EChipType::PURPLE: return "sprites/board/chip_purple";
    case board::EChipType::RED: return "sprites/board/chip_red";
    case board::EChipType::YELLOW: return "sprites/board/chip_yellow";
    // An empty name makes Redraw skip the entry, so a colour without a sprite leaves its cell
    // bare.
    default: return "";
  }
}

const char* BombSprite(board::EBombType bomb) {
  switch (bomb) {
    case board::EBombType::VERTICAL: return "sprites/board/rocket_vertical";
    case board::EBombType::HORIZONTAL: return "sprites/board/rocket_horizontal";
    case board::EBombType::SMALL: return "sprites/board/bomb_small";
    case board::EBombType::BIG: return "sprites/board/bomb_big";
    case board::EBombType::AIRPLANE: return "sprites/board/airplane";
    default: return "";
  }
}

}  // namespace

PlaceholderLevelDrawingController::PlaceholderLevelDrawingController(engine::Scene& scene, ILevelEditorModel& model,
                                                                     engine::Vec3 origin)
    : _model(model), _origin(origin) {
  auto& root = scene.CreateObject("PlaceholderLevelDrawing");
  root.GetTransform().localPosition = origin;
  _root = root.Weak();
}

engine::Vec3 PlaceholderLevelDrawingController::Offset() const {
  const auto* level = _model.LevelData().get();
  const float w = level ? static_cast<float>(level->Width) : 0.0f;
  const float h = level ? static_cast<float>(level->Height) : 0.0f;
  // Measured between cell centres, hence the minus one: a board 9 wide gives 4, so cells 0 to 8
  // have their centres at -4 to 4 around the origin.
  return {(w - 1.0f) * 0.5f, (h - 1.0f) * 0.5f, 0.0f};
}

engine::Vec3 PlaceholderLevelDrawingController::PositionForTilemap() const {
  const engine::Vec3 o = Offset();
  // The extra half cell moves from the centre of cell (0, 0) to its lower corner: -4.5 for a width
  // of 9 and an origin of 0.
  return {_origin.x - o.x - 0.5f, _origin.y - o.y - 0.5f, _origin.z};
}

engine::Vec3 PlaceholderLevelDrawingController::TransformPosition(board::Vector2Int cell) const {
  const engine::Vec3 o = Offset();
  return {_origin.x + static_cast<float>(cell.x) - o.x, _origin.y + static_cast<float>(cell.y) - o.y, _origin.z};
}

board::Vector2Int PlaceholderLevelDrawingController::InverseTransformPosition(engine::Vec3 world) const {
  const engine::Vec3 o = Offset();
  // Adding 0.5 makes a cell reach half a unit to each side of its centre. Floor keeps points left
  // of the board outside it: with width 9 and origin 0, x = -4.3 gives cell 0 and x = -4.6 gives
  // -1, where a plain cast would give 0.
  return {static_cast<std::int32_t>(std::floor(world.x - _origin.x + o.x + 0.5f)),
          static_cast<std::int32_t>(std::floor(world.y - _origin.y + o.y + 0.5f))};
}

void PlaceholderLevelDrawingController::Redraw() {
  engine::GameObject* root = _root.Get();
  if (!root) return;
  // The old cells go before the level is checked, so a model without a level shows an empty board.
  if (engine::GameObject* old = _cells.Get()) old->Destroy();
  auto& cells = root->CreateChild("Cells");
  _cells = cells.Weak();
  const auto* level = _model.LevelData().get();
  if (!level) return;
  int order = 0;
  auto put = [&](board::Vector2Int cell, const std::string& sprite, int layer) {
    if (sprite.empty()) return;
    auto& object = cells.CreateChild(sprite);
    const engine::Vec3 p = TransformPosition(cell);
    // Local to the root, which already stands at the origin; without the subtraction the origin
    // would count twice.
    object.GetTransform().localPosition = {p.x - _origin.x, p.y - _origin.y, 0.0f};
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSize({layer == 0 ? 1.0f : 0.86f, layer == 0 ? 1.0f : 0.86f});
    // The layer outweighs the running count, so chips and bombs lie above the frame while it has
    // fewer than 10000 cells: after 81 frame cells the first chip gets 10081.
    renderer.SetSortingOrder(layer * 10000 + order++);
  };
  for (const board::Vector2Int cell : level->Frame) put(cell, "sprites/board/frame_cell", 0);
  for (const auto& chip : level->Of<board::ChipLevelData>().Chips) put(chip.Position, ChipSprite(chip.Color), 1);
  const auto& specials = level->Of<board::SpecialsLevelData>();
  for (const auto& bomb : specials.Bombs) put(bomb.Position, BombSprite(bomb.Type), 1);
  for (const board::Vector2Int cell : specials.Rainbows) put(cell, "sprites/board/rainbow", 1);
}

}  // namespace editor
