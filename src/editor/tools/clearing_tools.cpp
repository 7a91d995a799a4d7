/*
 * Erases what other tools placed, with three tools that differ in how much one touch takes. The
 * first peels a cell from the top and stops at the first thing found, the second clears blocks or
 * a set of layers by button, and the third sweeps the whole board.
 */
#include "editor/tools/clearing_tools.h"

#include "editor/tools/block_edit_helper.h"
#include "editor/tools/cell_removers.h"

namespace editor {

namespace remove = cell_removers;

void LayerClearingTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  // Without the FirstTouch test, a press that reports further touches could peel several layers at
  // once.
  if (!mouse.FirstTouch || mouse.Button != EMouseButtonType::LEFT) return;
  const board::Vector2Int cell = mouse.Index;
  // The order decides what goes first: a chip under both ice and a chain takes three touches, for
  // chain, ice and chip.
  for (const remove::Remover above : {remove::Plaid, remove::BoxWithItem, remove::Mark, remove::Chain, remove::Ice})
    if (above(level, cell)) return;
  // The block is next, also where the remover leaves it (a roulette, a hole's own cell):
  // the layers under such a block are not reached.
  if (_helper.CheckAnySolidBlockAt(level, cell)) {
    _helper.RemoveSolidBlocksAt(level, cell);
    return;
  }
  for (const remove::Remover below : {remove::Jelly, remove::Ticket, remove::Carpet, remove::Honey, remove::Conveyor,
                                      remove::Portal, remove::Despawner, remove::DespawnerUP, remove::Spawner})
    if (below(level, cell)) return;
}

void SolidBlockClearingTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  if (mouse.Button == EMouseButtonType::LEFT) {
    _helper.RemoveSolidBlocksAt(level, cell);
  } else if (mouse.Button == EMouseButtonType::RIGHT) {
    // Unlike the peeling above, this ignores each remover's answer and runs them all, so one touch
    // can take a jelly, a carpet and a portal together.
    for (const remove::Remover what :
         {remove::Plaid, remove::Jelly, remove::Ticket, remove::Carpet, remove::Conveyor, remove::Portal,
          remove::Despawner, remove::DespawnerUP, remove::Spawner, remove::Hole})
      what(level, cell);
  }
}

// The touch is left unnamed because neither its button nor its cell matters.
void AllSolidBlockClearingTool::HandleTouch(board::LevelData& level, const MouseTouchData&) {
  for (const board::Vector2Int cell : level.IteratePositions()) _helper.RemoveSolidBlocksAt(level, cell);
}

}  // namespace editor
