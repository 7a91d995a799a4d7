#include "editor/tools/frame_edit_tool.h"

#include <algorithm>
#include <vector>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/portal_level_data.h"
#include "editor/tools/block_edit_helper.h"

namespace editor {

namespace {

using board::Vector2Int;

bool Contains(const std::vector<Vector2Int>& cells, Vector2Int cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void EraseFirstCell(std::vector<Vector2Int>& cells, Vector2Int cell) {
  const auto it = std::find(cells.begin(), cells.end(), cell);
  if (it != cells.end()) cells.erase(it);
}

template <typename T, typename Pred>
void EraseFirst(std::vector<T>& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  if (it != list.end()) list.erase(it);
}

}  // namespace

FrameEditTool::FrameEditTool(IBlockEditHelper& helper) : _helper(helper) {}

void FrameEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const Vector2Int cell = mouse.Index;
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (!Contains(level.Frame, cell)) level.Frame.push_back(cell);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT) return;
  _helper.RemoveSolidBlocksAt(level, cell);
  EraseFirstCell(level.Frame, cell);
  EraseFirst(level.Of<board::JellyLevelData>().Jelly, [&](const board::HpBlockData& j) { return j.Position == cell; });
  EraseFirstCell(level.Of<board::CarpetLevelData>().Carpet, cell);
  EraseFirstCell(level.Of<board::HoneyLevelData>().TurtleDough, cell);
  EraseFirst(level.Spawners, [&](const board::SpawnerData& s) { return s.Position == cell; });
  EraseFirstCell(level.Despawners, cell);
  EraseFirstCell(level.DespawnersUP, cell);
  // A path or a ticket cut at one cell is no longer whole: it goes as a whole.
  EraseFirst(level.Conveyors, [&](const board::ConveyorData& c) { return Contains(c.Segments, cell); });
  EraseFirst(level.Of<board::TicketsLevelData>().Tickets,
             [&](const board::TicketData& t) { return Contains(t.Parts, cell); });
  EraseFirst(level.Of<board::PortalLevelData>().Portals,
             [&](const board::BlockPortalData& p) { return p.PositionIn == cell || p.PositionOut == cell; });
}

}  // namespace editor
