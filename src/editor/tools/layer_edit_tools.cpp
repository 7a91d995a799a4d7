/*
 * Edits the floor layers of a level one touched cell at a time. Carpet, honey and jam share one
 * stroke routine and supply only the cell list it paints, with jam adding a veto of its own; jelly
 * has a separate routine because its records carry hit points. The press picks the stroke's mode,
 * which stays in the tool for the touches that follow.
 */
#include "editor/tools/layer_edit_tools.h"

#include <algorithm>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/hp_block_edit_tools.h"

namespace editor {

void CellLayerEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  if (mouse.Button != EMouseButtonType::LEFT || !ContainsCell(level.Frame, cell)) return;
  auto& cells = List(level);
  const bool laid = ContainsCell(cells, cell);
  // Judged before the list changes. While laying, cells that already hold the layer are skipped,
  // so a drag that crosses itself adds no duplicates.
  if (mouse.FirstTouch) _isDrawing = !laid;
  if (!_isDrawing)
    EraseFirstCell(cells, cell);
  else if (!laid && MayLay(level, cell))
    cells.push_back(cell);
}

std::vector<board::Vector2Int>& CarpetEditTool::List(board::LevelData& level) const {
  return level.Of<board::CarpetLevelData>().Carpet;
}

std::vector<board::Vector2Int>& HoneyEditTool::List(board::LevelData& level) const {
  // The Turtles list in the same data belongs to PancakesEditTool.
  return level.Of<board::HoneyLevelData>().TurtleDough;
}

std::vector<board::Vector2Int>& JamEditTool::List(board::LevelData& level) const {
  return level.Of<board::JamLevelData>().Foam;
}

bool JamEditTool::MayLay(const board::LevelData& level, board::Vector2Int cell) const {
  return !_helper.CheckAnySolidBlockAt(level, cell);
}

void JellyEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  auto& jelly = level.Of<board::JellyLevelData>().Jelly;
  board::HpBlockData* own = FirstAt(jelly, cell);
  // Comes before the board test, so jelly off the board can be removed too.
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (own) EraseRecord(jelly, own);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT || !ContainsCell(level.Frame, cell)) return;
  const auto& generators = level.Of<board::MarkGeneratorLevelData>().MarkGenerators;
  const bool covered = std::any_of(level.Conveyors.begin(), level.Conveyors.end(),
                                   [&](const board::ConveyorData& c) { return ContainsCell(c.Segments, cell); }) ||
                       std::any_of(generators.begin(), generators.end(),
                                   [&](const board::MarkGeneratorData& g) { return ContainsCell(g.Parts, cell); });
  // Leaving here also keeps the old stroke mode, since the press has not set it yet.
  if (covered) return;
  if (mouse.FirstTouch) _isDrawing = !own;
  if (!own && _isDrawing) {
    jelly.push_back({cell, _lastHP});
  } else if (own && !_isDrawing) {
    own->Hp = NextHp(own->Hp, MaxLive);
    // Remembered for laying: after a flip from 1 to 2, the next new jelly starts with 2.
    _lastHP = own->Hp;
  }
}

}  // namespace editor
