#include "editor/tools/frame_edit_tool.h"

#include "editor/model/level_cells.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/cell_removers.h"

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
  // A path or a ticket cut at one cell is no longer whole: it goes as a whole.
  namespace remove = cell_removers;
  for (const remove::Remover what : {remove::Jelly, remove::Carpet, remove::Honey, remove::Spawner, remove::Despawner,
                                     remove::DespawnerUP, remove::Conveyor, remove::Ticket, remove::Portal})
    what(level, cell);
}

}  // namespace editor
