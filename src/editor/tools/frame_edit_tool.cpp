#include "editor/tools/frame_edit_tool.h"

#include <algorithm>
#include <vector>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/portal_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/tools/block_edit_helper.h"

namespace editor {

FrameEditTool::FrameEditTool(IBlockEditHelper& helper) : _helper(helper) {}

void FrameEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (!ContainsCell(level.Frame, cell)) level.Frame.push_back(cell);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT) return;
  _helper.RemoveSolidBlocksAt(level, cell);
  EraseFirstCell(level.Frame, cell);
  EraseFirstWhere(level.Of<board::JellyLevelData>().Jelly,
                  [&](const board::HpBlockData& j) { return j.Position == cell; });
  EraseFirstCell(level.Of<board::CarpetLevelData>().Carpet, cell);
  EraseFirstCell(level.Of<board::HoneyLevelData>().TurtleDough, cell);
  EraseFirstWhere(level.Spawners, [&](const board::SpawnerData& s) { return s.Position == cell; });
  EraseFirstCell(level.Despawners, cell);
  EraseFirstCell(level.DespawnersUP, cell);
  // A path or a ticket cut at one cell is no longer whole: it goes as a whole.
  EraseFirstWhere(level.Conveyors, [&](const board::ConveyorData& c) { return ContainsCell(c.Segments, cell); });
  EraseFirstWhere(level.Of<board::TicketsLevelData>().Tickets,
                  [&](const board::TicketData& t) { return ContainsCell(t.Parts, cell); });
  EraseFirstWhere(level.Of<board::PortalLevelData>().Portals,
                  [&](const board::BlockPortalData& p) { return p.PositionIn == cell || p.PositionOut == cell; });
}

}  // namespace editor
